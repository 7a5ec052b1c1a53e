#pragma once

#include <CLucene.h>

#include <cwchar>

namespace vesk {

// Puts the text into the token as Token::setText does (the term buffer
// grown when short, the text copied and ended with a null), without the
// character-by-character copy and the length scan setText makes.
template <typename Char>
void SetTermText(CL_NS(analysis)::Token& token, const Char* text, size_t length)
{
    TCHAR* buffer = token.resizeTermBuffer(length + 1);
    if constexpr (sizeof(Char) == sizeof(TCHAR)) {
        std::wmemcpy(buffer, reinterpret_cast<const TCHAR*>(text), length);
    } else {
        for (size_t i = 0; i < length; ++i)
            buffer[i] = static_cast<TCHAR>(text[i]);
    }
    buffer[length] = 0;
    token.setTermLength(static_cast<int32_t>(length));
}

// Copies the token's text, offsets, type and position increment into
// another token.
inline void CopyToken(CL_NS(analysis)::Token& from, CL_NS(analysis)::Token& to)
{
    SetTermText(to, from.termBuffer(), from.termLength());
    to.setStartOffset(from.startOffset());
    to.setEndOffset(from.endOffset());
    to.setType(from.type());
    to.setPositionIncrement(from.getPositionIncrement());
}

} // namespace vesk
