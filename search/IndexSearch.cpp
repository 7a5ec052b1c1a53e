#include "search/IndexSearch.h"

#include "app/core/DataPaths.h"
#include "app/core/Reporter.h"
#include "app/core/StringTable.h"
#include "search/CCDomain.h"
#include "search/IndexLayout.h"
#include "search/VeskAnalyzer.h"
#include "search/VeskQueryParser.h"
#include "search/WideText.h"

#include <CLucene/search/QueryFilter.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace vesk {

namespace {

constexpr int kStringSearchError = 122;
constexpr int kStringSearchFinished = 123;
constexpr int kStringSearchFinishedCapped = 183;
constexpr int kStringTooManyWords = 9400;
constexpr size_t kLibraryClauseLimit = 1 << 20;

// Why a search failed, for the message shown to the user.
enum class Failure { None, General, TooManyWords };

bool IsEmptyBooleanQuery(CL_NS(search)::Query* query)
{
    if (!query->instanceOf(CL_NS(search)::BooleanQuery::getClassName()))
        return false;
    return static_cast<CL_NS(search)::BooleanQuery*>(query)->getClauseCount() == 0;
}

std::unique_ptr<CL_NS(search)::Query> ParseOverFields(const QString& queryText, const QStringList& fields,
                                                      CL_NS(analysis)::Analyzer& analyzer)
{
    auto combined = std::make_unique<CL_NS(search)::BooleanQuery>();
    const std::wstring text = ToWide(queryText);
    for (const QString& field : fields.mid(0, SearchState::kMaxFields)) {
        const std::wstring name = ToWide(field);
        VeskQueryParser parser(name.c_str(), &analyzer);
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

// The number of term clauses of a rewritten query.
size_t ClauseCount(const CL_NS(search)::Query* query)
{
    if (!query->instanceOf(CL_NS(search)::BooleanQuery::getClassName()))
        return 1;
    const auto* boolean = static_cast<const CL_NS(search)::BooleanQuery*>(query);
    std::vector<CL_NS(search)::BooleanClause*> clauses(boolean->getClauseCount());
    boolean->getClauses(clauses.data());
    size_t count = 0;
    for (const CL_NS(search)::BooleanClause* clause : clauses)
        count += ClauseCount(clause->getQuery());
    return count;
}

bool IsEmptyQueryText(const CL_NS(search)::Query& query)
{
    // The library allocates its strings with the C allocator.
    const std::unique_ptr<TCHAR, decltype(&std::free)> text(query.toString(), &std::free);
    return !text || *text == 0;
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

QString IndexPath()
{
    return QDir::cleanPath(DataPaths::IndexFolder());
}

void ReportOutcome(int status, Failure failure, int hitCount)
{
    if (status == SearchDone || status == SearchEmptyDomain) {
        if (hitCount > kMaxDeliveredHits) {
            ReportMessage(QString::asprintf(LoadString(kStringSearchFinishedCapped).toUtf8().constData(), hitCount,
                                            kMaxDeliveredHits),
                          MessageKind::Information);
        } else {
            ReportMessage(QString::asprintf(LoadString(kStringSearchFinished).toUtf8().constData(), hitCount),
                          MessageKind::Information);
        }
    } else if (status == SearchError) {
        if (failure == Failure::TooManyWords) {
            ReportMessage(QString::asprintf(LoadString(kStringTooManyWords).toUtf8().constData(), kMaxQueryClauses),
                          MessageKind::Warning);
        } else {
            ReportMessage(LoadString(kStringSearchError), MessageKind::Warning);
        }
    }
}

} // namespace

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

    int status = SearchDone;
    Failure failure = Failure::None;
    bool progressShown = false;
    state.hitCount = 0;
    state.lastQuery.reset();
    state.lastRewrittenQuery.reset();
    // The library's own clause limit throws from inside its rewrite, which
    // then leaks the half-built query, so it is set far above the limit that
    // is checked here; its fuzzy rewrite allocates a queue of that size.
    CL_NS(search)::BooleanQuery::setMaxClauseCount(kLibraryClauseLimit);

    const QByteArray path = QFile::encodeName(IndexPath());
    try {
        lucene::analysis::vesk::VeskAnalyzer analyzer;
        CL_NS(search)::IndexSearcher searcher(path.constData());
        try {
            state.lastQuery = ParseOverFields(queryText, state.fields, analyzer);
            if (IsEmptyQueryText(*state.lastQuery)) {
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
                if (ClauseCount(rewritten) > static_cast<size_t>(kMaxQueryClauses)) {
                    state.lastRewrittenQuery.reset();
                    failure = Failure::TooManyWords;
                    _CLTHROWA(CL_ERR_TooManyClauses, "too many clauses");
                }

                CCDomain<long> domains;
                domains.Load(1);
                const std::set<long> bookIds = domains.CopyIds(state.domainName.left(SearchState::kMaxDomainNameLength));
                if (bookIds.empty() && state.selectedDomain != 0) {
                    state.hitCount = 0;
                    status = SearchEmptyDomain;
                } else {
                    const auto filter = DomainFilter(bookIds);
                    const std::unique_ptr<CL_NS(search)::Hits> hits(
                        searcher.search(state.lastRewrittenQuery.get(), filter.get()));
                    state.hitCount = static_cast<int>(hits->length());
                    const int delivered = std::min(state.hitCount, kMaxDeliveredHits);
                    const int answer = clear(state.hitCount);
                    if (status == SearchDone)
                        status = answer;
                    int shownPercent = -1;
                    for (int i = 0; status == SearchDone && i < delivered; ++i) {
                        CL_NS(document)::Document& document = hits->doc(i);
                        state.currentHit = {index::StoredNumber(document, index::kFieldBookGuid),
                                            index::StoredNumber(document, index::kFieldItemNo)};
                        status = target->OnResultAdd(state.currentHit);
                        const int percent = i * 100 / delivered;
                        if (percent != shownPercent) {
                            target->OnProgress(percent);
                            shownPercent = percent;
                        }
                    }
                }
            }
        } catch (CLuceneError&) {
            searcher.close();
            throw;
        }
        searcher.close();
    } catch (CLuceneError& error) {
        status = SearchError;
        if (failure == Failure::None)
            failure = error.number() == CL_ERR_TooManyClauses ? Failure::TooManyWords : Failure::General;
        if (error.number() == CL_ERR_Parse)
            state.lastQuery.reset();
        if (failure == Failure::TooManyWords || error.number() == CL_ERR_Parse)
            state.lastRewrittenQuery.reset();
    }

    if (status != SearchDone)
        clear(0);
    if (target)
        target->OnResultUpdate();
    if (progressShown)
        target->OnProgressEnd();
    ReportOutcome(status, failure, state.hitCount);
    return status;
}

} // namespace vesk
