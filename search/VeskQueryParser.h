#pragma once

#include <CLucene.h>

namespace vesk {

// The query parser of the search library with OR as the default operator.
// Wildcard, prefix and fuzzy terms bypass the analyzer in the library's
// parser, so a term typed with U+0643 kaf or with harakat would never meet the
// folded words of the index; this parser folds those terms the way the
// analysis chain folds words before expanding them.
class VeskQueryParser : public CL_NS(queryParser)::QueryParser {
public:
    VeskQueryParser(const TCHAR* field, CL_NS(analysis)::Analyzer* analyzer);

protected:
    CL_NS(search)::Query* getWildcardQuery(const TCHAR* field, TCHAR* termStr) override;
    CL_NS(search)::Query* getPrefixQuery(const TCHAR* field, TCHAR* termStr) override;
    CL_NS(search)::Query* getFuzzyQuery(const TCHAR* field, TCHAR* termStr, const float_t minSimilarity) override;
};

// Folds a raw query term in place: the tokenizer's letter folding, without
// the marks and joiners that plain words lose.
void FoldQueryTerm(TCHAR* term);

} // namespace vesk
