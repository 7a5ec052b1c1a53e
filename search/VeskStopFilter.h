#pragma once

#include <CLucene.h>

namespace lucene::analysis::vesk {

// Drops the tokens that are stop words (compared exactly, as stored). A
// dropped word leaves its place: the next kept token's position increment
// grows by the dropped ones', so that phrases and the readings that follow
// at the same position keep their positions. Owns its input.
class VeskStopFilter : public CL_NS(analysis)::TokenFilter {
public:
    explicit VeskStopFilter(CL_NS(analysis)::TokenStream* input);
    CL_NS(analysis)::Token* next(CL_NS(analysis)::Token* token) override;
};

} // namespace lucene::analysis::vesk
