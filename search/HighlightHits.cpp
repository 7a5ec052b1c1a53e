#include "search/HighlightHits.h"

#include "search/TextAnalysis.h"
#include "search/WideText.h"

#include <CLucene/highlighter/QueryTermExtractor.h>
#include <CLucene/highlighter/WeightedTerm.h>

#include <QSet>

#include <algorithm>

namespace vesk {

namespace {

QSet<QString> QueryTerms(const CL_NS(search)::Query* query)
{
    CL_NS2(search, highlight)::WeightedTermList terms(true);
    CL_NS2(search, highlight)::QueryTermExtractor::getTerms(query, &terms, false, nullptr);
    QSet<QString> texts;
    for (const auto* term : terms)
        texts.insert(FromWide(term->getTerm()));
    return texts;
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
    const QSet<QString> terms = QueryTerms(query);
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
