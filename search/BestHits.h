#pragma once

#include <CLucene.h>

#include <optional>
#include <vector>

namespace vesk {

// The best hits of a query, best first (the higher score first, then the
// lower document number), and the count of all its hits.
struct BestHits {
    int totalHits = 0;
    std::vector<CL_NS(search)::ScoreDoc> best;
};

// The best `maxHits` hits of a rewritten query among the documents the
// filter lets through (all of them when it is null), as the search
// library's own search finds them. Throws the library's errors.
BestHits FindBestHits(CL_NS(search)::IndexSearcher& searcher, CL_NS(search)::Query& query,
                      CL_NS(search)::Filter* filter, int maxHits);

// The same for a query that is a term query or a word set (a prefix or
// wildcard term), or a boolean query of two optional clauses each of that
// shape: the query a word becomes (the word or its stem, in the title or
// the text), and two such words. The leaves' postings are
// scored one term after the other and merged in document order, with the
// library's weights and the sums and coordination factors of its boolean
// scorer, so the scores are the library's to the last bit; its scorer
// instead keeps every term's postings in a queue and costs several times as
// much. Null for a query of any other shape.
std::optional<BestHits> FindBestDisjunctionHits(CL_NS(search)::IndexSearcher& searcher, CL_NS(search)::Query& query,
                                                CL_NS(search)::Filter* filter, int maxHits);

} // namespace vesk
