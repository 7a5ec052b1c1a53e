#pragma once

#include "search/RecordedTokenStream.h"
#include "search/SnowballStemmer.h"

#include <CLucene.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace vesk {

// The index analysis of texts, word by word, remembering what the chain
// made of each word: the filters after the tokenizer look at one word (and
// the readings they make of it) at a time, so a word and its type always
// yield the same tokens, at the word's place. A book repeats its words
// many times; each distinct word goes through the filters once, later
// occurrences are copied. Used by one thread at a time (Lease).
class WordTokenCache {
public:
    // Words remembered at most; past it the cache starts afresh.
    static constexpr size_t kMaxWords = 200000;

    explicit WordTokenCache(WordsLanguage language = WordsLanguage::Other, size_t maxWords = kMaxWords);
    ~WordTokenCache();
    WordTokenCache(const WordTokenCache&) = delete;
    WordTokenCache& operator=(const WordTokenCache&) = delete;

    // Appends the tokens the index chain of the language makes of the text
    // (the tokens of VeskAnalyzer in index mode, in order) to out.
    void Record(const TCHAR* text, size_t length, RecordedTokenStream& out);

    WordsLanguage Language() const { return m_language; }
    // Held while a thread uses the cache.
    std::unique_lock<std::mutex> Lease() { return std::unique_lock(m_use); }

private:
    class OneWord;
    struct Span {
        size_t first = 0;
        size_t count = 0;
    };

    // Runs the filters over one word of the tokenizer and remembers their tokens.
    Span Analyse(CL_NS(analysis)::Token& word);

    WordsLanguage m_language;
    size_t m_maxWords;
    std::mutex m_use;
    std::unique_ptr<CL_NS(analysis)::Tokenizer> m_tokenizer;
    OneWord* m_source = nullptr;
    std::unique_ptr<CL_NS(analysis)::TokenStream> m_filters;
    CL_NS(analysis)::Token m_word;
    CL_NS(analysis)::Token m_made;
    // The key of a word: its type's number, then its text.
    std::wstring m_key;
    std::unordered_map<std::wstring, Span> m_words;
    std::vector<RecordedToken> m_tokens;
    std::wstring m_texts;
};

// The caches of a run over many books, one for each language of their words.
class WordTokenCaches {
public:
    std::shared_ptr<WordTokenCache> Of(WordsLanguage language);

private:
    std::map<WordsLanguage, std::shared_ptr<WordTokenCache>> m_caches;
};

} // namespace vesk
