#pragma once

#include "search/IndexSearcherCache.h"

#include <CLucene.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vesk {

// One delivered hit: an item (or footnote) of a book, and the number of
// its document in the index the search read (-1 when not known).
struct SearchHit {
    int bookId = 0;
    int itemNo = 0;
    int document = -1;
};

// Receives the results of a search, synchronously and in this order: one
// clear (a new hit count; empty the list), one add per delivered hit, one
// update (delivery is over; build and show the list). A non-zero answer to
// clear means the results could not be shown; a non-zero answer to add stops
// delivery. Progress is reported between the start and the end of a search.
class ISearchResultSink {
public:
    virtual ~ISearchResultSink() = default;
    virtual int OnResultClear(int hitCount) = 0;
    virtual int OnResultAdd(const SearchHit& hit) = 0;
    virtual int OnResultUpdate() = 0;
    virtual void OnProgressStart() {}
    virtual void OnProgress(int /*percent*/) {}
    virtual void OnProgressEnd() {}
};

// Keeps the hits a search delivers, in their order.
class CollectingResultSink : public ISearchResultSink {
public:
    int OnResultClear(int) override
    {
        hits.clear();
        return 0;
    }
    int OnResultAdd(const SearchHit& hit) override
    {
        hits.push_back(hit);
        return 0;
    }
    int OnResultUpdate() override { return 0; }

    std::vector<SearchHit> hits;
};

// SearchIndexOutdated: the index was made by another version of the text
// analysis and must be rebuilt before it can be searched; nothing was
// searched and nothing was reported. SearchStopped: the answer of a sink
// that stops the delivery at the user's request; the hits delivered so far
// stay.
enum SearchStatus {
    SearchDone = 0,
    SearchError = 1,
    SearchEmptyDomain = 2,
    SearchIndexOutdated = 3,
    SearchStopped = 4,
};

// The state of searching, one per process: what the caller fills in before a
// search (domain, fields, the sink), and what the search leaves behind (the
// hit count, the hit being delivered, and the last query, which marks the
// hits in the text). A query that cannot be parsed leaves the last query of
// the previous search in place, like its results.
struct SearchState {
    static constexpr int kMaxDomainNameLength = 99;
    static constexpr int kMaxFields = 3;

    QString domainName;
    int selectedDomain = 0; // 0 is "All"
    // "Title", "Text" and "Footnote", in any selection.
    QStringList fields;
    // Only the words as typed match; otherwise their word forms match too.
    bool exact = false;
    ISearchResultSink* target = nullptr;
    // Whether a finished search reports its count (SearchCountText); a caller
    // that shows the count itself turns it off.
    bool reportCount = true;

    int hitCount = 0;
    SearchHit currentHit;
    // Why the index failed the last search (missing, unreadable, damaged);
    // empty when it did not.
    QString indexError;

    std::unique_ptr<CL_NS(search)::Query> lastQuery;
    std::unique_ptr<CL_NS(search)::Query> lastRewrittenQuery;

    // The library's index, open between searches.
    IndexSearcherCache index;
};

} // namespace vesk
