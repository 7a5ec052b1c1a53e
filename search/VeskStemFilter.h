#pragma once

#include <CLucene.h>

namespace lucene::analysis::vesk {

// The last stage of the chain, where word roots would be added. The program
// has no roots store, so no word has a root: the stage only resets each
// token's position increment to 1 and passes it on. Owns its input.
class VeskStemFilter : public CL_NS(analysis)::TokenFilter {
public:
    // replacesWord: a root would replace its word instead of following it.
    VeskStemFilter(CL_NS(analysis)::TokenStream* input, bool replacesWord);
    CL_NS(analysis)::Token* next(CL_NS(analysis)::Token* token) override;

    bool ReplacesWord() const { return m_replacesWord; }

private:
    bool m_replacesWord;
};

} // namespace lucene::analysis::vesk
