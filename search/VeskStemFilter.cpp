#include "search/VeskStemFilter.h"

#include "search/ArabicLightStemmer.h"

#include <string>
#include <string_view>

namespace lucene::analysis::vesk {

VeskStemFilter::VeskStemFilter(CL_NS(analysis)::TokenStream* input, bool replacesWord)
    : TokenFilter(input, true)
    , m_replacesWord(replacesWord)
{
}

bool VeskStemFilter::Take(CL_NS(analysis)::Token* token)
{
    if (m_ahead) {
        m_ahead->Into(token);
        m_ahead.reset();
        return true;
    }
    return input->next(token) != nullptr;
}

CL_NS(analysis)::Token* VeskStemFilter::next(CL_NS(analysis)::Token* token)
{
    if (!m_queue.empty()) {
        m_queue.front().Into(token);
        m_queue.pop_front();
        return token;
    }
    if (!Take(token))
        return nullptr;

    // A following token at the same position is the word's full reading.
    // The word stays in the caller's token, the reading in a token kept
    // for it, so that neither is copied to be stemmed.
    bool reading = false;
    if (Take(&m_following)) {
        reading = m_following.getPositionIncrement() == 0;
        if (!reading)
            m_ahead = QueuedToken::From(m_following);
    }
    const std::wstring_view word(token->termBuffer(), token->termLength());
    const std::wstring_view full = reading ? std::wstring_view(m_following.termBuffer(), m_following.termLength()) : word;
    std::wstring stem = ::vesk::StemTerm(word, full);
    if (reading)
        m_queue.push_back(QueuedToken::From(m_following));
    if (!stem.empty())
        m_queue.push_back({std::move(stem), token->startOffset(), token->endOffset(), token->type(), 0});
    return token;
}

} // namespace lucene::analysis::vesk
