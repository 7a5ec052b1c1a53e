#pragma once

// Character classes of the text analysis, over the Unicode tables of the
// search library (not the C library's locale-dependent classification).
#include <bitset>
#include <vector>

namespace lucene::analysis::vesk {

// The answers of IsAlnum for the Basic Multilingual Plane, made once, and
// the answer beyond it.
const std::bitset<0x10000>& AlnumPlane();
bool IsAlnumBeyondPlane(char32_t c);

bool IsLetter(char32_t c);
bool IsDigit(char32_t c);

// Asked for every character the analysis reads: inline, looked up.
inline bool IsAlnum(char32_t c)
{
    static const std::bitset<0x10000>& plane = AlnumPlane();
    return c < 0x10000 ? plane[c] : IsAlnumBeyondPlane(c);
}

// U+0009, U+000A, U+000C, U+000D and the categories Zs, Zl, Zp.
bool IsSpace(char32_t c);
bool IsCjk(char32_t c);
// The harakat U+064B-U+0655 and the Uthmani marks: part of a word, removed
// from plain words afterwards.
bool IsWordMark(char32_t c);
// A letter that can start a word (a letter that is not a mark).
bool IsWordStart(char32_t c);
// Alphanumerics, U+005F, the word marks, U+200C and U+200F.
bool IsWordChar(char32_t c);
// Letters and the word marks.
bool IsApostropheWordChar(char32_t c);

// The lower case of the character as the search library's lower-case filter
// makes it, looked up for the Basic Multilingual Plane (the table made once)
// and asked of the library beyond it.
const std::vector<char32_t>& LowerPlane();
char32_t LowerBeyondPlane(char32_t c);

inline char32_t ToLower(char32_t c)
{
    static const std::vector<char32_t>& plane = LowerPlane();
    return c < 0x10000 ? plane[c] : LowerBeyondPlane(c);
}

// The letter folding applied to every character the tokenizer reads: one
// character for one, so offsets stay those of the text.
inline char32_t NormaliseChar(char32_t c)
{
    switch (c) {
    case 0x0622: case 0x0623: case 0x0625: case 0x0627: case 0x0671:
        return 0x0627;
    case 0x0624:
        return 0x0648;
    case 0x0626: case 0x0649: case 0x064A: case 0x06CC:
        return 0x06CC;
    case 0x0629: case 0x06C0: case 0x06C1: case 0x06C2: case 0x06C3:
        return 0x0647;
    case 0x0643:
        return 0x06A9;
    default:
        return c;
    }
}

} // namespace lucene::analysis::vesk
