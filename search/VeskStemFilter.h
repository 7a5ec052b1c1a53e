#pragma once

#include "search/QueuedToken.h"

#include <CLucene.h>

#include <array>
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
    VeskStemFilter(CL_NS(analysis)::TokenStream* input, bool replacesWord);
    CL_NS(analysis)::Token* next(CL_NS(analysis)::Token* token) override;

    bool ReplacesWord() const { return m_replacesWord; }

private:
    // The next token of the input, the one read ahead first.
    bool Take(CL_NS(analysis)::Token* token);

    bool m_replacesWord;
    // The tokens that follow the word handed out last: its full reading
    // and its stem term, m_queue[m_handed, m_queued) still to come. The
    // tokens are kept here and reused, word after word, with their memory.
    std::array<QueuedToken, 2> m_queue;
    size_t m_queued = 0;
    size_t m_handed = 0;
    // A token read after a word that is not its reading.
    QueuedToken m_ahead;
    bool m_hasAhead = false;
    CL_NS(analysis)::Token m_following;
};

} // namespace lucene::analysis::vesk
