#pragma once

#include <CLucene.h>

namespace lucene::analysis::vesk {

// Puts every character of the tokens in lower case, the very characters
// the search library's LowerCaseFilter makes, with the answers looked up
// instead of asked of the library's tables character by character. Owns
// its input.
class VeskLowerCaseFilter : public CL_NS(analysis)::TokenFilter {
public:
    explicit VeskLowerCaseFilter(CL_NS(analysis)::TokenStream* input);
    CL_NS(analysis)::Token* next(CL_NS(analysis)::Token* token) override;
};

} // namespace lucene::analysis::vesk
