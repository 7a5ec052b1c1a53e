#include "styles/CssRecovery.h"

#include "styles/CssReader.h"

namespace {

// The text split after each "}" that closes a rule, skipping comments and
// quoted strings. Text after the last rule comes last when it opens a block
// that is never closed; other text there is no rule and is left out.
QList<QByteArray> RuleTexts(const QByteArray& text)
{
    QList<QByteArray> rules;
    qsizetype start = 0;
    int depth = 0;
    char quote = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (quote) {
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '/' && text.mid(i, 2) == "/*") {
            const qsizetype end = text.indexOf("*/", i + 2);
            i = end < 0 ? text.size() : end + 1;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && depth > 0 && --depth == 0) {
            rules.append(text.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (depth > 0)
        rules.append(text.mid(start));
    return rules;
}

// What a rule's head says, for a message: its selector text on one line.
QString RuleName(const QByteArray& rule)
{
    QByteArray head = rule.left(rule.indexOf('{'));
    for (qsizetype open = head.indexOf("/*"); open >= 0; open = head.indexOf("/*")) {
        const qsizetype close = head.indexOf("*/", open + 2);
        head.remove(open, close < 0 ? head.size() - open : close + 2 - open);
    }
    const QString name = QString::fromUtf8(head).simplified();
    return name.isEmpty() ? QString::fromUtf8(rule).simplified().left(40) : name;
}

bool AnyKeyIn(const CSSModel& part, const CSSModel& model)
{
    for (const auto& entry : part) {
        if (model.count(entry.first))
            return true;
    }
    return false;
}

} // namespace

QStringList LoadCssRecovering(const QByteArray& text, CSSModel& model)
{
    CSSModel whole;
    LoadCSS(text.constData(), static_cast<int>(text.size()), whole);
    QStringList dropped;
    CSSModel pieces;
    for (const QByteArray& rule : RuleTexts(text)) {
        CSSModel part;
        LoadCSS(rule.constData(), static_cast<int>(rule.size()), part);
        if (part.empty() || (!whole.empty() && !AnyKeyIn(part, whole)))
            dropped.append(RuleName(rule));
        else if (whole.empty())
            LoadCSS(rule.constData(), static_cast<int>(rule.size()), pieces);
    }
    model = whole.empty() ? std::move(pieces) : std::move(whole);
    return dropped;
}
