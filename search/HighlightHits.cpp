#include "search/HighlightHits.h"

#include "search/TextAnalysis.h"
#include "search/WideText.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace vesk {

namespace {

// The words of every field of the query, prohibited ones left out (the
// library's own term extraction keeps them).
void CollectTerms(const CL_NS(search)::Query* query, QSet<QString>& texts)
{
    if (query->instanceOf(CL_NS(search)::BooleanQuery::getClassName())) {
        const auto* boolean = static_cast<const CL_NS(search)::BooleanQuery*>(query);
        std::vector<CL_NS(search)::BooleanClause*> clauses(boolean->getClauseCount());
        boolean->getClauses(clauses.data());
        for (const CL_NS(search)::BooleanClause* clause : clauses) {
            if (!clause->isProhibited())
                CollectTerms(clause->getQuery(), texts);
        }
        return;
    }
    CL_NS(search)::TermSet terms;
    query->extractTerms(&terms);
    for (CL_NS(index)::Term* term : terms) {
        texts.insert(FromWide(term->text()));
        _CLDECDELETE(term); // the set holds counted references
    }
}

// The text with every run from "<" to the next ">" overwritten by blanks, so
// that positions still match the given text; a "<" without a later ">"
// stays.
QString BlankMarkup(const QString& html)
{
    QString text = html;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(u'<', from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u'>', open + 1);
        if (close < 0)
            break;
        for (qsizetype i = open; i <= close; ++i)
            text[i] = u' ';
        from = close + 1;
    }
    return text;
}

} // namespace

QString HighlightHits(const QString& html, const CL_NS(search)::Query* query)
{
    if (!query)
        return html;
    QSet<QString> terms;
    CollectTerms(query, terms);
    if (terms.isEmpty())
        return html;

    QString result;
    qsizetype copied = 0;
    for (const AnalyzedToken& token : AnalyzeText(BlankMarkup(html))) {
        const qsizetype end = std::min<qsizetype>(token.end, html.size());
        if (!terms.contains(token.text) || token.start < copied || token.start >= end)
            continue;
        result += QStringView(html).sliced(copied, token.start - copied);
        result += QStringView(kHitOpenTag);
        result += QStringView(html).sliced(token.start, end - token.start);
        result += QStringView(kHitCloseTag);
        copied = end;
    }
    if (copied == 0 && result.isEmpty())
        return html;
    result += QStringView(html).sliced(copied);
    return result;
}

} // namespace vesk
