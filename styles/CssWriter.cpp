/*
 * Turns a model back into style-sheet text. WriteCSS() goes through the model in its own order,
 * writes each key with SelectorText() and lists the declarations below it. Values are written as
 * they are stored, with no escaping or checking.
 */
#include "styles/CssWriter.h"

namespace {

void AppendSimpleSelector(QByteArray& out, const CSSSimpleSelector& simple)
{
    static const char* const kPseudoClasses[] = {"", ":link", ":visited", ":active"};
    static const char* const kPseudoElements[] = {"", ":first-letter", ":first-line"};
    out += simple.element;
    if (!simple.id.isEmpty())
        out += '#' + simple.id;
    if (!simple.cls.isEmpty())
        out += '.' + simple.cls;
    // A number outside the table, such as 0 or 4, writes nothing, so the index stays in range.
    if (simple.pseudoClass > 0 && simple.pseudoClass <= 3)
        out += kPseudoClasses[simple.pseudoClass];
    if (simple.pseudoElement > 0 && simple.pseudoElement <= 2)
        out += kPseudoElements[simple.pseudoElement];
}

} // namespace

// Every simple selector of the key in source order (the key holds the subject
// first), so that a descendant selector reads back as the same key.
QByteArray SelectorText(const CSSSelector& selector)
{
    QByteArray out;
    // The key p, div is written as "div p".
    for (auto it = selector.rbegin(); it != selector.rend(); ++it) {
        if (it != selector.rbegin())
            out += ' ';
        AppendSimpleSelector(out, *it);
    }
    return out;
}

QByteArray WriteCSS(const CSSModel& model)
{
    QByteArray out;
    for (const auto& [selector, rules] : model) {
        out += SelectorText(selector) + "\n{\n  ";
        bool first = true;
        for (const auto& [name, value] : rules) {
            // The opening brace text already indents the first declaration.
            if (!first)
                out += "  ";
            first = false;
            out += name + ": " + value.value;
            if (value.important)
                out += " !important";
            out += ";\n";
        }
        out += "}\n";
    }
    return out;
}
