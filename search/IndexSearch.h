#pragma once

#include "search/SearchState.h"

#include <QString>

namespace vesk {

// At most this many hits are delivered; the rest are only counted.
inline constexpr int kMaxDeliveredHits = 1000;
// Wildcard and fuzzy terms expand into one clause per matching word; beyond
// this many the query is refused with a clear message.
inline constexpr int kMaxQueryClauses = 65536;
// Groups nested deeper than this are refused with a clear message (the
// library's parser recurses once per level).
inline constexpr int kMaxQueryNesting = 100;
// More wildcard, prefix and fuzzy terms than this are refused: each reads
// the whole word list of the index.
inline constexpr int kMaxExpandingTerms = 32;

// Searches the index in the index folder for the query text over the state's
// fields (with or without word forms), limited to the state's domain,
// delivers the hits to the state's target and reports the count (or the
// error, with what is wrong in the query and where) to the user. Returns
// the status: SearchDone, SearchError, SearchEmptyDomain,
// SearchIndexOutdated, SearchStopped or another answer of the target.
int Search(SearchState& state, const QString& queryText);

// The message of a finished search: its hit count, and how many of the best
// are shown when there are more than kMaxDeliveredHits.
QString SearchCountText(int hitCount);

// The search state of the desktop program: the search pane fills it and
// runs its searches on it, the results windows mark hits with its last query.
SearchState& ProgramSearchState();

// The last query rewritten against the index, for marking hits; null before
// the first search and after one whose query could not be parsed.
const CL_NS(search)::Query* LastRewrittenQuery(const SearchState& state);

} // namespace vesk
