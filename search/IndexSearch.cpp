#include "search/IndexSearch.h"

#include "base/DataPaths.h"
#include "base/LanguageDigits.h"
#include "base/PrintfText.h"
#include "base/Reporter.h"
#include "base/StringTable.h"
#include "search/AnalysisVersion.h"
#include "search/BestHits.h"
#include "search/CCDomain.h"
#include "search/ExpandingWordQuery.h"
#include "search/ArabicLightStemmer.h"
#include "search/IndexLayout.h"
#include "search/VeskAnalyzer.h"
#include "search/LuceneError.h"
#include "search/QueryClauses.h"
#include "search/VeskQueryParser.h"
#include "search/WideText.h"
#include "search/WordSetQuery.h"

#include <CLucene/search/QueryFilter.h>

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

namespace vesk {

namespace {

constexpr int kStringSearchError = 122;
constexpr int kStringSearchFinished = 123;
constexpr int kStringSearchFinishedCapped = 183;
constexpr int kStringTooManyWords = 9400;
constexpr int kStringTooDeep = 9401;
constexpr int kStringSyntaxError = 9402;
constexpr int kStringSearchStopped = 9403;
constexpr int kStringEndsEarly = 9404;
constexpr int kStringTooManyExpanding = 9408;
constexpr int kStringIndexUnreadable = 9410;
constexpr size_t kLibraryClauseLimit = 1 << 20;

// Why a search failed, for the message shown to the user.
enum class Failure { None, General, TooManyWords, Query };

// Errors of the search library that say the query cannot be run, not that
// the index cannot be read.
bool IsQueryError(const CLuceneError& error)
{
    switch (error.number()) {
    case CL_ERR_IllegalArgument:
    case CL_ERR_Parse:
    case CL_ERR_UnsupportedOperation:
    case CL_ERR_UnknownOperator:
        return true;
    default:
        return false;
    }
}

bool IsEmptyBooleanQuery(const CL_NS(search)::Query* query)
{
    const CL_NS(search)::BooleanQuery* boolean = AsBooleanQuery(query);
    return boolean && boolean->getClauseCount() == 0;
}

std::unique_ptr<CL_NS(search)::Query> ParseOverFields(const QString& queryText, const QStringList& fields,
                                                      CL_NS(analysis)::Analyzer& analyzer, bool exact)
{
    auto combined = std::make_unique<CL_NS(search)::BooleanQuery>();
    const std::wstring text = ToWide(queryText);
    for (const QString& field : fields.mid(0, SearchState::kMaxFields)) {
        const std::wstring name = ToWide(field);
        VeskQueryParser parser(name.c_str(), &analyzer, exact);
        CL_NS(search)::Query* query = parser.parse(text.c_str());
        if (!query)
            continue;
        if (IsEmptyBooleanQuery(query)) {
            delete query;
            continue;
        }
        combined->add(query, true, CL_NS(search)::BooleanClause::SHOULD);
    }
    return combined;
}

// The sum of `count` over the query's leaves (the queries inside its
// boolean clauses, at any depth).
size_t SumOverLeaves(const CL_NS(search)::Query* query, size_t (*count)(const CL_NS(search)::Query*))
{
    const CL_NS(search)::BooleanQuery* boolean = AsBooleanQuery(query);
    if (!boolean)
        return count(query);
    size_t sum = 0;
    for (const CL_NS(search)::BooleanClause* clause : ClausesOf(*boolean))
        sum += SumOverLeaves(clause->getQuery(), count);
    return sum;
}

// The number of term clauses of a rewritten query: a prefix or wildcard
// term counts as the words it matches.
size_t ClauseCount(const CL_NS(search)::Query* query)
{
    return SumOverLeaves(query, [](const CL_NS(search)::Query* leaf) -> size_t {
        return leaf->instanceOf(WordSetQuery::getClassName()) ? static_cast<const WordSetQuery*>(leaf)->Words().size() : 1;
    });
}

// The filter to the books of the named domain; null for "All". The domain's
// ids become one optional term each on the book field, as its id text would
// parse.
std::unique_ptr<CL_NS(search)::Filter> DomainFilter(const std::set<long>& bookIds)
{
    if (bookIds.empty())
        return nullptr;
    auto query = new CL_NS(search)::BooleanQuery();
    for (const long id : bookIds) {
        const std::wstring text = ToWide(QString::number(id));
        auto* term = new CL_NS(index)::Term(index::kFieldBookGuid, text.c_str());
        query->add(new CL_NS(search)::TermQuery(term), true, CL_NS(search)::BooleanClause::SHOULD);
        _CLDECDELETE(term);
    }
    return std::make_unique<CL_NS(search)::QueryFilter>(query, true);
}

// What the parser found wrong, and where: its own message names the column
// (after the query text, which the user has in front of them).
QString SyntaxErrorText(CLuceneError& error, const QString& queryText)
{
    QString message = FromWide(error.twhat()).section(u'\n', 0, 0).trimmed();
    const QString echo = QStringLiteral("Cannot parse '%1': ").arg(queryText);
    if (message.startsWith(echo))
        message.remove(0, echo.size());
    static const QRegularExpression column(QStringLiteral(" at line \\d+, column (\\d+)"));
    const QRegularExpressionMatch match = column.match(message);
    // The parser counts columns from 0; the place is said once, as a
    // character. Its words for a query that stops too early say little to
    // a reader.
    QString detail = message.contains(QStringLiteral("<EOF>")) ? LoadString(kStringEndsEarly) : message;
    if (match.hasMatch())
        detail.replace(match.captured(0), QString());
    return QString::asprintf(LoadString(kStringSyntaxError).toUtf8().constData(),
                             match.hasMatch() ? match.captured(1).toInt() + 1 : 0, detail.toUtf8().constData());
}

// The wildcard, prefix and fuzzy terms of a parsed query: each reads the
// whole word list of the index when it is expanded.
size_t ExpandingTermCount(const CL_NS(search)::Query* query)
{
    return SumOverLeaves(query, [](const CL_NS(search)::Query* leaf) -> size_t {
        return leaf->instanceOf(CL_NS(search)::FuzzyQuery::getClassName())
            || leaf->instanceOf(ExpandingWordQuery::getClassName());
    });
}

bool IsStemTermQuery(const CL_NS(search)::Query* query)
{
    return query->instanceOf(CL_NS(search)::TermQuery::getClassName())
        && static_cast<const CL_NS(search)::TermQuery*>(query)->getTerm(false)->text()[0] == kStemMark;
}

// Without word forms, the terms that fuzzy terms expand into
// must not include stem terms: a copy of the rewritten query without them.
CL_NS(search)::Query* WithoutStemTerms(const CL_NS(search)::Query* query)
{
    const CL_NS(search)::BooleanQuery* boolean = AsBooleanQuery(query);
    if (!boolean)
        return query->clone();
    auto* kept = new CL_NS(search)::BooleanQuery(const_cast<CL_NS(search)::BooleanQuery*>(boolean)->isCoordDisabled());
    kept->setBoost(boolean->getBoost());
    for (const CL_NS(search)::BooleanClause* clause : ClausesOf(*boolean)) {
        if (!IsStemTermQuery(clause->getQuery()))
            kept->add(WithoutStemTerms(clause->getQuery()), true, clause->getOccur());
    }
    return kept;
}

// The book and item numbers of the first `count` hits, in their order;
// none for a hit whose document is gone. The documents are read in the
// order of their numbers, so that the reads go forward through the
// index's files and nearby documents share what was read.
std::vector<std::optional<SearchHit>> StoredHits(CL_NS(search)::IndexSearcher& searcher,
                                                 const std::vector<CL_NS(search)::ScoreDoc>& best, int count)
{
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&best](int a, int b) { return best[a].doc < best[b].doc; });
    std::vector<std::optional<SearchHit>> hits(static_cast<size_t>(count));
    for (const int i : order) {
        CL_NS(document)::Document document;
        if (searcher.doc(best[i].doc, document)) {
            const index::StoredHit stored = index::ReadStoredHit(document);
            hits[i] = SearchHit{stored.bookId, stored.itemNo, best[i].doc};
        }
    }
    return hits;
}

void ReportOutcome(int status, Failure failure, int hitCount, int delivered, const QString& indexError,
                   const QString& queryError, bool reportCount)
{
    if (status == SearchStopped) {
        ReportMessage(QString::asprintf(LoadString(kStringSearchStopped).toUtf8().constData(), delivered, hitCount),
                      MessageKind::Information);
    } else if (status == SearchDone || status == SearchEmptyDomain) {
        if (reportCount)
            ReportMessage(SearchCountText(hitCount), MessageKind::Information);
    } else if (status == SearchError) {
        if (failure == Failure::TooManyWords) {
            ReportMessage(QString::asprintf(LoadString(kStringTooManyWords).toUtf8().constData(), kMaxQueryClauses),
                          MessageKind::Warning);
        } else if (failure == Failure::Query) {
            ReportMessage(LoadString(kStringSearchError) + u'\n' + queryError, MessageKind::Warning);
        } else if (!indexError.isEmpty()) {
            ReportMessage(LoadString(kStringSearchError) + u'\n'
                              + QString::asprintf(LoadString(kStringIndexUnreadable).toUtf8().constData(),
                                                  indexError.toUtf8().constData()),
                          MessageKind::Warning);
        } else {
            ReportMessage(LoadString(kStringSearchError), MessageKind::Warning);
        }
    }
}

} // namespace

QString SearchCountText(int hitCount)
{
    // The texts come from the language modules: filled safely, in the interface's digits.
    if (hitCount > kMaxDeliveredHits)
        return FormatPrintf(LoadString(kStringSearchFinishedCapped),
                            {LanguageDigits::Interface(hitCount), LanguageDigits::Interface(kMaxDeliveredHits)});
    return FormatPrintf(LoadString(kStringSearchFinished), {LanguageDigits::Interface(hitCount)});
}

SearchState& ProgramSearchState()
{
    static SearchState state;
    return state;
}

const CL_NS(search)::Query* LastRewrittenQuery(const SearchState& state)
{
    return state.lastRewrittenQuery.get();
}

int Search(SearchState& state, const QString& queryText)
{
    ISearchResultSink* target = state.target;
    auto clear = [&](int hitCount) { return target ? target->OnResultClear(hitCount) : SearchError; };

    // What can be checked before the index is read. A query that fails here
    // leaves the previous search's results and query in place.
    if (ScanQueryGroups(ToWide(queryText)).deepest > kMaxQueryNesting) {
        ReportMessage(LoadString(kStringSearchError) + u'\n'
                          + QString::asprintf(LoadString(kStringTooDeep).toUtf8().constData(), kMaxQueryNesting),
                      MessageKind::Warning);
        return SearchError;
    }
    const QString indexPath = DataPaths::IndexPath();
    if (!state.index.IsCurrent(indexPath) && IsIndexOutdated(indexPath))
        return SearchIndexOutdated;
    // The library's own clause limit throws from inside its rewrite, which
    // then leaks the half-built query, so it is set far above the limit that
    // is checked here; its fuzzy rewrite allocates a queue of that size.
    CL_NS(search)::BooleanQuery::setMaxClauseCount(kLibraryClauseLimit);
    std::unique_ptr<CL_NS(search)::Query> parsed;
    try {
        parsed = ParseOverFields(queryText, state.fields,
                                 lucene::analysis::vesk::VeskAnalyzer::Shared(lucene::analysis::vesk::AnalysisMode::Query),
                                 state.exact);
    } catch (CLuceneError& error) {
        ReportMessage(LoadString(kStringSearchError) + u'\n'
                          + (error.number() == CL_ERR_Parse ? SyntaxErrorText(error, queryText) : LuceneErrorText(error)),
                      MessageKind::Warning);
        return SearchError;
    }
    if (ExpandingTermCount(parsed.get()) > static_cast<size_t>(kMaxExpandingTerms)) {
        ReportMessage(LoadString(kStringSearchError) + u'\n'
                          + QString::asprintf(LoadString(kStringTooManyExpanding).toUtf8().constData(), kMaxExpandingTerms),
                      MessageKind::Warning);
        return SearchError;
    }

    int status = SearchDone;
    Failure failure = Failure::None;
    bool progressShown = false;
    int delivered = 0;
    QString queryError;
    state.hitCount = 0;
    state.indexError.clear();
    state.lastQuery = std::move(parsed);
    state.lastRewrittenQuery.reset();

    try {
        CL_NS(search)::IndexSearcher& searcher = state.index.Searcher(indexPath);
        // The fields' queries, each left out when it was empty: none means
        // the query has no word to search.
        if (IsEmptyBooleanQuery(state.lastQuery.get())) {
            status = clear(0);
        } else {
            if (target) {
                target->OnProgressStart();
                progressShown = true;
            }
            CL_NS(search)::Query* rewritten = state.lastQuery->rewrite(searcher.getReader());
            if (rewritten == state.lastQuery.get())
                rewritten = rewritten->clone();
            state.lastRewrittenQuery.reset(rewritten);
            if (state.exact)
                state.lastRewrittenQuery.reset(WithoutStemTerms(rewritten));
            if (ClauseCount(state.lastRewrittenQuery.get()) > static_cast<size_t>(kMaxQueryClauses)) {
                state.lastRewrittenQuery.reset();
                failure = Failure::TooManyWords;
                _CLTHROWA(CL_ERR_TooManyClauses, "too many clauses");
            }

            // "All" needs no domains.
            std::set<long> bookIds;
            if (state.selectedDomain != 0) {
                CCDomain<long> domains;
                domains.Load(1);
                bookIds = domains.CopyIds(state.domainName.left(SearchState::kMaxDomainNameLength));
            }
            if (bookIds.empty() && state.selectedDomain != 0) {
                state.hitCount = 0;
                status = SearchEmptyDomain;
            } else {
                // The best hits at once, with the count of all: the
                // library's lazy hit list would run the query again
                // each time it has to fetch more of them.
                const auto filter = DomainFilter(bookIds);
                const BestHits top = FindBestHits(searcher, *state.lastRewrittenQuery, filter.get(), kMaxDeliveredHits);
                state.hitCount = top.totalHits;
                const int deliverable = std::min({state.hitCount, kMaxDeliveredHits, static_cast<int>(top.best.size())});
                const int answer = clear(state.hitCount);
                if (status == SearchDone)
                    status = answer;
                const std::vector<std::optional<SearchHit>> hits =
                    status == SearchDone ? StoredHits(searcher, top.best, deliverable) : std::vector<std::optional<SearchHit>>();
                int shownPercent = -1;
                for (int i = 0; status == SearchDone && i < deliverable; ++i) {
                    if (!hits[i])
                        continue;
                    state.currentHit = *hits[i];
                    status = target->OnResultAdd(state.currentHit);
                    ++delivered;
                    const int percent = i * 100 / deliverable;
                    if (percent != shownPercent) {
                        target->OnProgress(percent);
                        shownPercent = percent;
                    }
                }
            }
        }
    } catch (CLuceneError& error) {
        status = SearchError;
        if (failure == Failure::None) {
            failure = error.number() == CL_ERR_TooManyClauses ? Failure::TooManyWords
                    : IsQueryError(error)                     ? Failure::Query
                                                              : Failure::General;
        }
        if (failure == Failure::TooManyWords) {
            state.lastRewrittenQuery.reset();
        } else if (failure == Failure::Query) {
            state.lastRewrittenQuery.reset();
            queryError = LuceneErrorText(error);
        } else {
            state.indexError = LuceneErrorText(error);
            state.index.Close();
        }
    }

    if (status != SearchDone && status != SearchStopped)
        clear(0);
    if (target)
        target->OnResultUpdate();
    if (progressShown)
        target->OnProgressEnd();
    ReportOutcome(status, failure, state.hitCount, delivered, state.indexError, queryError, state.reportCount);
    return status;
}

} // namespace vesk
