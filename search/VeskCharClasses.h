#pragma once

// Character classes of the text analysis, over the Unicode tables of the
// search library (not the C library's locale-dependent classification).
#include <array>
#include <atomic>
#include <memory>

namespace lucene::analysis::vesk {

// The answers of a character function for the Basic Multilingual Plane,
// looked up: each block of 256 characters is asked of the function when a
// character of it is first looked up (a text touches a few blocks, and a
// short-lived program such as one search should not ask for 65,536 answers).
// Safe from any thread: a block two threads make at once is kept once. A
// table is made once and never destroyed, as analysis may run until the
// program ends.
template <typename T, T (*Answer)(char32_t)>
class PlaneTable {
public:
    PlaneTable() = default;
    PlaneTable(const PlaneTable&) = delete;
    PlaneTable& operator=(const PlaneTable&) = delete;

    T operator()(char32_t c)
    {
        const Block* block = m_blocks[c >> 8].load(std::memory_order_acquire);
        return (block ? *block : Make(c >> 8))[c & 0xFF];
    }

private:
    using Block = std::array<T, 256>;

    const Block& Make(char32_t index)
    {
        auto block = std::make_unique<Block>();
        for (char32_t i = 0; i < 256; ++i)
            (*block)[i] = Answer(index << 8 | i);
        const Block* made = nullptr;
        if (m_blocks[index].compare_exchange_strong(made, block.get(), std::memory_order_acq_rel))
            return *block.release();
        return *made;
    }

    std::array<std::atomic<const Block*>, 256> m_blocks{};
};

bool IsAlnumAsked(char32_t c);

bool IsLetter(char32_t c);
bool IsDigit(char32_t c);

// Asked for every character the analysis reads: inline, looked up; the
// search library is asked beyond the plane.
inline bool IsAlnum(char32_t c)
{
    static PlaneTable<bool, IsAlnumAsked>& plane = *new PlaneTable<bool, IsAlnumAsked>();
    return c < 0x10000 ? plane(c) : IsAlnumAsked(c);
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
// makes it, looked up for the Basic Multilingual Plane and asked of the
// library beyond it.
char32_t LowerAsked(char32_t c);

inline char32_t ToLower(char32_t c)
{
    static PlaneTable<char32_t, LowerAsked>& plane = *new PlaneTable<char32_t, LowerAsked>();
    return c < 0x10000 ? plane(c) : LowerAsked(c);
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
