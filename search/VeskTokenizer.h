#pragma once

#include "search/VeskCharStream.h"
#include "search/VeskTokenTypes.h"

#include <CLucene.h>

#include <string>

namespace lucene::analysis::vesk {

// Splits text into words, numbers, dotted words and acronyms, apostrophe
// words, e-mail, company and host names and CJK runs, folding the letter
// variants of Arabic and Persian as it reads. Token texts hold at most 255
// characters.
class VeskTokenizer : public CL_NS(analysis)::Tokenizer {
public:
    static constexpr size_t kMaxTokenLength = 255;

    // The reader is not owned.
    explicit VeskTokenizer(CL_NS(util)::Reader* reader);

    CL_NS(analysis)::Token* next(CL_NS(analysis)::Token* token) override;
    void reset(CL_NS(util)::Reader* reader) override;

private:
    // Each scan fills the token and returns it, or returns nullptr when it
    // produced nothing.
    using Token = CL_NS(analysis)::Token;

    int Read();
    Token* Emit(Token* token, VeskTokenType type);
    bool NothingOfValue(int mark) const;

    Token* WordScan(Token* token, char32_t first);
    Token* NumberScan(Token* token, const std::u32string* prefix, char32_t first);
    Token* DottedScan(Token* token, VeskTokenType type);
    Token* ApostropheScan(Token* token);
    Token* AtScan(Token* token);
    Token* CompanyScan(Token* token);
    Token* CjkScan(Token* token, char32_t first);

    VeskCharStream m_stream;
    std::u32string m_buffer;
    int m_start = -1;
};

} // namespace lucene::analysis::vesk
