#include "search/VeskStemFilter.h"

#include "search/ArabicLightStemmer.h"
#include "search/TokenText.h"
#include "search/VeskTokenTypes.h"

#include <string>

namespace lucene::analysis::vesk {

VeskStemFilter::VeskStemFilter(CL_NS(analysis)::TokenStream* input, bool replacesWord, ::vesk::WordsLanguage language)
    : TokenFilter(input, true)
    , m_replacesWord(replacesWord)
    , m_language(language)
{
}

CL_NS(analysis)::Token* VeskStemFilter::next(CL_NS(analysis)::Token* token)
{
    if (m_readingWaits) {
        m_readingWaits = false;
        ::vesk::CopyToken(m_following, *token);
        return token;
    }
    if (m_stemWaits) {
        m_stemWaits = false;
        return m_stem.Into(token);
    }
    if (m_aheadWaits) {
        m_aheadWaits = false;
        ::vesk::CopyToken(m_following, *token);
    } else if (!input->next(token)) {
        return nullptr;
    }
    const std::wstring_view word(token->termBuffer(), token->termLength());

    // A following token at the same position is the word's full reading;
    // either way it waits in m_following.
    std::wstring_view reading = word;
    if (input->next(&m_following)) {
        if (m_following.getPositionIncrement() == 0) {
            reading = std::wstring_view(m_following.termBuffer(), m_following.termLength());
            m_readingWaits = true;
        } else {
            m_aheadWaits = true;
        }
    }

    ::vesk::StemTerm(word, reading, m_stem.text, WordEndOfType(token->type()));
    // A Snowball stem that is the word itself adds no term: the query looks
    // for a stem as a word too.
    if (m_stem.text.empty() && m_language != ::vesk::WordsLanguage::Other) {
        const std::wstring stem = ::vesk::SnowballStem(word, m_language);
        if (!stem.empty() && stem != word)
            m_stem.text.assign(1, ::vesk::kStemMark).append(stem);
    }
    if (!m_stem.text.empty()) {
        m_stem.KeepPlace(*token);
        m_stem.increment = 0;
        m_stemWaits = true;
    }
    return token;
}

} // namespace lucene::analysis::vesk
