#pragma once

#include "search/QueuedToken.h"

#include <CLucene.h>

#include <deque>
#include <optional>

namespace lucene::analysis::vesk {

// The last stage of the chain: adds the word forms. After each word (and
// its full reading, which follows it at the same position) it hands out the
// word's stem term (::vesk::StemTerm of its two readings) at the same
// position, with the word's offsets and type. Owns its input.
class VeskStemFilter : public CL_NS(analysis)::TokenFilter {
public:
    // replacesWord: a stem would replace its word instead of following it;
    // the chain never asks for that.
    VeskStemFilter(CL_NS(analysis)::TokenStream* input, bool replacesWord);
    CL_NS(analysis)::Token* next(CL_NS(analysis)::Token* token) override;

    bool ReplacesWord() const { return m_replacesWord; }

private:
    // The next token of the input, the one read ahead first.
    bool Take(CL_NS(analysis)::Token* token);

    bool m_replacesWord;
    std::deque<QueuedToken> m_queue;
    std::optional<QueuedToken> m_ahead;
    // The token after a word, its reading or the next word; its buffer
    // serves every word.
    CL_NS(analysis)::Token m_following;
};

} // namespace lucene::analysis::vesk
