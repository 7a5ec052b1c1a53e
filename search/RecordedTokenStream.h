#pragma once

#include <CLucene.h>

#include <cstddef>

#include <string>
#include <vector>

namespace vesk {

class WordTokenCache;

// One token as an analyzer made it: its text (at and length in a buffer of
// texts), offsets, position increment and type.
struct RecordedToken {
    size_t at = 0;
    size_t length = 0;
    int32_t start = 0;
    int32_t end = 0;
    int32_t increment = 1;
    const TCHAR* type = nullptr;
};

// The tokens an analyzer made of one field's text, kept so that the index
// writer can take them later, on another thread: it reads them in order,
// each with its text, offsets, type and position increment, exactly as the
// analyzer handed them out.
class RecordedTokenStream : public CL_NS(analysis)::TokenStream {
public:
    // Runs the analyzer's reusable chain over the text the way the index
    // writer does (reset, every token, close); token is the scratch token
    // the chain fills.
    RecordedTokenStream(CL_NS(analysis)::Analyzer& analyzer, const TCHAR* field, const TCHAR* text,
                        CL_NS(analysis)::Token& token);
    // The same tokens, made through the cache of analysed words.
    RecordedTokenStream(WordTokenCache& cache, const TCHAR* text);

    // Adds a token after those kept.
    void Append(const TCHAR* text, size_t length, int32_t start, int32_t end, int32_t increment, const TCHAR* type)
    {
        m_tokens.push_back({m_texts.size(), length, start, end, increment, type});
        m_texts.append(text, length);
    }

    CL_NS(analysis)::Token* next(CL_NS(analysis)::Token* token) override;
    void close() override {}
    void reset() override { m_next = 0; }

private:
    void Reserve(size_t textLength);

    // The texts of all tokens one after the other.
    std::wstring m_texts;
    std::vector<RecordedToken> m_tokens;
    size_t m_next = 0;
};

} // namespace vesk
