#include "search/VeskStemFilter.h"

#include "search/ArabicLightStemmer.h"

#include <string>

namespace lucene::analysis::vesk {

VeskStemFilter::VeskStemFilter(CL_NS(analysis)::TokenStream* input, bool replacesWord)
    : TokenFilter(input, true)
    , m_replacesWord(replacesWord)
{
}

bool VeskStemFilter::Take(CL_NS(analysis)::Token* token)
{
    if (m_hasAhead) {
        m_ahead.Into(token);
        m_hasAhead = false;
        return true;
    }
    return input->next(token) != nullptr;
}

CL_NS(analysis)::Token* VeskStemFilter::next(CL_NS(analysis)::Token* token)
{
    if (m_handed < m_queued)
        return m_queue[m_handed++].Into(token);
    m_queued = 0;
    m_handed = 0;
    if (!Take(token))
        return nullptr;
    const std::wstring_view word(token->termBuffer(), token->termLength());

    // A following token at the same position is the word's full reading.
    const QueuedToken* reading = nullptr;
    if (Take(&m_following)) {
        if (m_following.getPositionIncrement() == 0) {
            m_queue[m_queued].Keep(m_following);
            reading = &m_queue[m_queued++];
        } else {
            m_ahead.Keep(m_following);
            m_hasAhead = true;
        }
    }

    QueuedToken& term = m_queue[m_queued];
    ::vesk::StemTerm(word, reading ? std::wstring_view(reading->text) : word, term.text);
    if (!term.text.empty()) {
        term.start = token->startOffset();
        term.end = token->endOffset();
        term.type = token->type();
        term.increment = 0;
        ++m_queued;
    }
    return token;
}

} // namespace lucene::analysis::vesk
