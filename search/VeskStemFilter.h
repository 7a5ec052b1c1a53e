#pragma once

#include "search/QueuedToken.h"
#include "search/SnowballStemmer.h"

#include <CLucene.h>

#include <string>

namespace lucene::analysis::vesk {

// The last stage of the chain: adds the word forms. After each word (and
// its full reading, which follows it at the same position) it hands out the
// word's stem term (::vesk::StemTerm of its two readings) at the same
// position, with the word's offsets and type. Owns its input.
class VeskStemFilter : public CL_NS(analysis)::TokenFilter {
public:
    // replacesWord: a stem would replace its word instead of following it;
    // the chain never asks for that.
    // language: the Snowball stemmer of the words that have no Arabic stem.
    VeskStemFilter(CL_NS(analysis)::TokenStream* input, bool replacesWord,
                   ::vesk::WordsLanguage language = ::vesk::WordsLanguage::Other);
    CL_NS(analysis)::Token* next(CL_NS(analysis)::Token* token) override;

    bool ReplacesWord() const { return m_replacesWord; }

private:
    bool m_replacesWord;
    ::vesk::WordsLanguage m_language;
    // The token read after the word handed out last: its full reading
    // (handed out next) or the next word (taken next, after the stem).
    CL_NS(analysis)::Token m_following;
    bool m_readingWaits = false;
    bool m_aheadWaits = false;
    // The last word's stem term, still to hand out after its reading; its
    // memory is reused, word after word.
    QueuedToken m_stem;
    bool m_stemWaits = false;
};

} // namespace lucene::analysis::vesk
