#include "search/HighlightHits.h"

#include "search/MarkupText.h"
#include "search/QueryClauses.h"
#include "search/TextAnalysis.h"
#include "search/VeskAnalyzer.h"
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
    if (const CL_NS(search)::BooleanQuery* boolean = AsBooleanQuery(query)) {
        for (const CL_NS(search)::BooleanClause* clause : ClausesOf(*boolean)) {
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

// Appends html[from, to) with every stretch of text between tags wrapped in
// the hit span, so that a word with formatting inside it is marked without
// breaking the nesting of the elements.
void AppendMarked(QString& result, QStringView html, qsizetype from, qsizetype to)
{
    qsizetype i = from;
    while (i < to) {
        qsizetype tag = html.indexOf(u'<', i);
        if (tag < 0 || tag > to)
            tag = to;
        if (tag > i) {
            result += QStringView(kHitOpenTag);
            result += html.sliced(i, tag - i);
            result += QStringView(kHitCloseTag);
        }
        if (tag >= to)
            break;
        qsizetype close = html.indexOf(u'>', tag);
        close = close < 0 ? to : std::min(close + 1, to);
        result += html.sliced(tag, close - tag);
        i = close;
    }
}

// The query's words in the html marked (see HighlightHits); the html itself
// when none is there.
QString MarkTerms(const QString& html, const QSet<QString>& terms, lucene::analysis::vesk::VeskAnalyzer& analyzer)
{
    // The words are those of the text as the index sees it; each marked
    // word covers the markup from its first to its last character.
    const MarkupText plain = ProjectMarkup(html);
    QString result;
    qsizetype copied = 0;
    int markedEnd = 0;
    for (const AnalyzedToken& token : AnalyzeText(plain.text, analyzer)) {
        if (token.start < markedEnd || token.end <= token.start || !terms.contains(token.text))
            continue;
        const qsizetype from = plain.start[static_cast<size_t>(token.start)];
        const qsizetype to = plain.end[static_cast<size_t>(token.end - 1)];
        if (from < copied)
            continue;
        result += QStringView(html).sliced(copied, from - copied);
        AppendMarked(result, html, from, to);
        copied = to;
        markedEnd = token.end;
    }
    if (copied == 0 && result.isEmpty())
        return html;
    result += QStringView(html).sliced(copied);
    return result;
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
    return MarkTerms(html, terms, lucene::analysis::vesk::VeskAnalyzer::Shared(lucene::analysis::vesk::AnalysisMode::Index));
}

QString FirstMarkedStretch(QStringView markup, const CL_NS(search)::Query* query, qsizetype window, qsizetype limit)
{
    if (!query)
        return QString();
    QSet<QString> terms;
    CollectTerms(query, terms);
    if (terms.isEmpty())
        return QString();
    auto& analyzer = lucene::analysis::vesk::VeskAnalyzer::Shared(lucene::analysis::vesk::AnalysisMode::Index);
    const QString open = QString::fromUtf16(kHitOpenTag);
    for (qsizetype from = 0; from < std::min(markup.size(), limit);) {
        QStringView stretch = markup.sliced(from, std::min(window, markup.size() - from));
        if (from + stretch.size() < markup.size()) {
            // End between words, and never inside a tag.
            const qsizetype lastOpen = stretch.lastIndexOf(u'<');
            const qsizetype lastClose = stretch.lastIndexOf(u'>');
            qsizetype cut = lastOpen > lastClose ? lastOpen : stretch.size();
            for (qsizetype i = cut - 1; i > std::max<qsizetype>(lastClose, 0); --i) {
                if (stretch[i].isSpace()) {
                    cut = i;
                    break;
                }
            }
            stretch = stretch.first(std::max<qsizetype>(cut, 1));
        }
        const QString marked = MarkTerms(MarkupPlainText(stretch).simplified(), terms, analyzer);
        if (marked.contains(open))
            return marked;
        from += stretch.size();
    }
    return QString();
}

} // namespace vesk
