#include "search/VeskStemFilter.h"

namespace lucene::analysis::vesk {

VeskStemFilter::VeskStemFilter(CL_NS(analysis)::TokenStream* input, bool replacesWord)
    : TokenFilter(input, true)
    , m_replacesWord(replacesWord)
{
}

CL_NS(analysis)::Token* VeskStemFilter::next(CL_NS(analysis)::Token* token)
{
    token->setPositionIncrement(1);
    return input->next(token);
}

} // namespace lucene::analysis::vesk
