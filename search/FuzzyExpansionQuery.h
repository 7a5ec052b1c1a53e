#pragma once

#include <CLucene.h>

namespace vesk {

// A fuzzy term whose rewrite gives the search library's own fuzzy query's
// expansion (the same terms, boosts, clause limit and clause order), found
// faster: a term is compared with a two-row edit distance that stops as soon
// as the term can no longer reach the similarity threshold, rather than with
// the library's full matrix allocated and cleared for each term of the field.
class FuzzyExpansionQuery : public CL_NS(search)::FuzzyQuery {
public:
    FuzzyExpansionQuery(CL_NS(index)::Term* term, float_t minimumSimilarity, size_t prefixLength);

    CL_NS(search)::Query* rewrite(CL_NS(index)::IndexReader* reader) override;
    CL_NS(search)::Query* clone() const override;

private:
    FuzzyExpansionQuery(const FuzzyExpansionQuery& other) = default;
};

} // namespace vesk
