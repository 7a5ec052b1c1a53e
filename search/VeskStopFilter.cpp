#include "search/VeskStopFilter.h"

#include "search/VeskStopWords.h"

namespace lucene::analysis::vesk {

VeskStopFilter::VeskStopFilter(CL_NS(analysis)::TokenStream* input)
    : TokenFilter(input, true)
{
}

CL_NS(analysis)::Token* VeskStopFilter::next(CL_NS(analysis)::Token* token)
{
    const StopWordSet& stopWords = StopSet();
    int32_t skipped = 0;
    while (CL_NS(analysis)::Token* next = input->next(token)) {
        if (!stopWords.contains(std::wstring_view(next->termBuffer(), next->termLength()))) {
            next->setPositionIncrement(next->getPositionIncrement() + skipped);
            return next;
        }
        skipped += next->getPositionIncrement();
    }
    return nullptr;
}

} // namespace lucene::analysis::vesk
