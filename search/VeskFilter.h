#pragma once

#include <CLucene.h>

namespace lucene::analysis::vesk {

// Cleans the tokens of the tokenizer by type: cuts a trailing "'s" from
// apostrophe words, drops the dots of acronyms and reduces plain words to
// their alphanumeric characters, which removes the harakat, the Uthmani marks,
// U+005F, U+200C and U+200F that the word scan let in. Owns its input.
class VeskFilter : public CL_NS(analysis)::TokenFilter {
public:
    explicit VeskFilter(CL_NS(analysis)::TokenStream* input);
    CL_NS(analysis)::Token* next(CL_NS(analysis)::Token* token) override;
};

} // namespace lucene::analysis::vesk
