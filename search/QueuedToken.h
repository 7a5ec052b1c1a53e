#pragma once

#include "search/TokenText.h"

#include <CLucene.h>

#include <string>

namespace lucene::analysis::vesk {

// A token kept by a filter to be handed out by a later call: its text,
// offsets, type and position increment.
struct QueuedToken {
    std::wstring text;
    int32_t start = 0;
    int32_t end = 0;
    const TCHAR* type = nullptr;
    int32_t increment = 1;

    // Copies the token's offsets, type and position increment; the text is
    // put in by the caller, into the memory kept before.
    void KeepPlace(CL_NS(analysis)::Token& token)
    {
        start = token.startOffset();
        end = token.endOffset();
        type = token.type();
        increment = token.getPositionIncrement();
    }

    CL_NS(analysis)::Token* Into(CL_NS(analysis)::Token* token) const
    {
        ::vesk::SetTermText(*token, text.data(), text.size());
        token->setStartOffset(start);
        token->setEndOffset(end);
        token->setType(type);
        token->setPositionIncrement(increment);
        return token;
    }
};

} // namespace lucene::analysis::vesk
