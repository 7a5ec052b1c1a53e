#pragma once

#include <CLucene.h>

#include <string>
#include <vector>

namespace lucene::analysis::vesk {

// A buffered character stream over a reader of the search library, with the
// operations the tokenizer needs: read the next character, push back the most
// recently read ones, peek without reading, and an end-of-input flag.
// Offsets are counted in UTF-16 code units, as the program's texts are.
class VeskCharStream {
public:
    static constexpr int kEnd = -1;

    explicit VeskCharStream(CL_NS(util)::Reader* reader);
    void Reset(CL_NS(util)::Reader* reader);

    // The next character, or kEnd (which sets the end flag).
    int Read();
    // Returns the most recently read character to the stream; does nothing
    // once the stream is at end.
    void PushBack();
    // The next character without reading it, or kEnd.
    int Peek();
    // True once a read has found no further character.
    bool AtEnd() const { return m_atEnd; }
    // Characters read so far (less those pushed back).
    int Count() const { return static_cast<int>(m_pos); }
    // UTF-16 offset of the most recently read character (-1 before any).
    int Position() const { return m_pos == 0 ? -1 : m_offsets[m_pos - 1]; }
    // The most recently read character (0 before any).
    char32_t LastRead() const { return m_pos == 0 ? 0 : m_chars[m_pos - 1]; }

private:
    bool Fill();

    CL_NS(util)::Reader* m_reader;
    std::u32string m_chars;
    std::vector<int> m_offsets;
    int m_nextOffset = 0;
    size_t m_pos = 0;
    bool m_atEnd = false;
    bool m_readerDone = false;
};

} // namespace lucene::analysis::vesk
