#include "search/VeskCharClasses.h"

#include "search/UthmaniFolding.h"

#include <vector>

// The search library's Unicode tables; exported by it but not declared in its
// installed headers.
bool cl_isletter(unsigned long c);
bool cl_isdigit(unsigned long c);
bool cl_isalnum(unsigned long c);
bool cl_isspace(unsigned long c);

namespace lucene::analysis::vesk {

bool IsLetter(char32_t c)
{
    return cl_isletter(c);
}

bool IsDigit(char32_t c)
{
    return cl_isdigit(c);
}

bool IsAlnum(char32_t c)
{
    // Asked for every character the analysis reads: the answers for the
    // Basic Multilingual Plane are looked up, made once.
    static const std::vector<bool> plane = [] {
        std::vector<bool> answers(0x10000);
        for (char32_t i = 0; i < 0x10000; ++i)
            answers[i] = cl_isalnum(i);
        return answers;
    }();
    return c < 0x10000 ? plane[c] : cl_isalnum(c);
}

bool IsSpace(char32_t c)
{
    return c != 0x000B && cl_isspace(c);
}

bool IsCjk(char32_t c)
{
    return (c >= 0x3040 && c <= 0x318F) || (c >= 0x3300 && c <= 0x337F) || (c >= 0x3400 && c <= 0x3D2D)
        || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xAC00 && c <= 0xD7AF);
}

bool IsWordMark(char32_t c)
{
    return (c >= 0x064B && c <= 0x0655) || ::vesk::IsUthmaniMark(c);
}

bool IsWordStart(char32_t c)
{
    return IsLetter(c) && !IsWordMark(c);
}

bool IsWordChar(char32_t c)
{
    return IsAlnum(c) || c == U'_' || IsWordMark(c) || c == 0x200C || c == 0x200F;
}

bool IsApostropheWordChar(char32_t c)
{
    return IsLetter(c) || IsWordMark(c);
}

char32_t NormaliseChar(char32_t c)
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
