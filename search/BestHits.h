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

// The same for a query that is a leaf (a term query, a word set of a prefix
// or wildcard term, or a phrase without slop), or a boolean query of two or
// more optional clauses each of that shape: the query a word or phrase
// becomes (the word or its forms, in the title, the text and the
// footnotes), and several such words. The leaves' postings are read a block
// at a time and merged in document order, with the library's weights and
// coordination factors and its order of adding the clauses' scores, so the
// scores are the library's to the last bit; its scorer instead makes calls
// per document and clause and costs several times as much. Null for a
// query of any other shape.
std::optional<BestHits> FindBestDisjunctionHits(CL_NS(search)::IndexSearcher& searcher, CL_NS(search)::Query& query,
                                                CL_NS(search)::Filter* filter, int maxHits);

} // namespace vesk
