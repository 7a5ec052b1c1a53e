/*
 * Turns style-sheet text into model entries: ParseCssText() builds a list of selector nodes, and
 * each one becomes a key whose declarations are copied into that key's rule map. The nodes live in
 * the local context, so whatever the model keeps is copied out of them before LoadCSS() returns.
 */
#include "styles/CssReader.h"

#include "styles/CssParse.h"
#include "styles/CssParseTree.h"

#include <algorithm>

namespace {

QByteArray LowerCopy(const QByteArray* text)
{
    return text ? text->toLower() : QByteArray();
}

// The selector in model form: the subject first, the rest in reverse source order.
CSSSelector ToSelector(const CssSimpleSelectorNode* first)
{
    CSSSelector selector;
    for (const CssSimpleSelectorNode* node = first; node; node = node->next)
        selector.push_back({LowerCopy(node->element), LowerCopy(node->id), LowerCopy(node->cls),
                            node->pseudoClass, node->pseudoElement});
    // For "div p" the nodes come as div, p and the key becomes p, div.
    std::reverse(selector.begin(), selector.end());
    return selector;
}

} // namespace

bool LoadCSS(const char* text, int length, CSSModel& model)
{
    CssParseContext context;
    // A negative length reads as empty text.
    for (const CssSelectorListNode* entry = ParseCssText(text, std::max(length, 0), context); entry;
         entry = entry->next) {
        CSSRuleMap& rules = model[ToSelector(entry->selector)];
        for (const CssDeclarationNode* declaration = entry->selector->declarations; declaration;
             declaration = declaration->next)
            rules[*declaration->property] = CSSValue{*declaration->value, declaration->important};
    }
    return true;
}
