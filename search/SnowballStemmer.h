#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Word forms of the languages the Arabic stemmer does not know, by the
// Snowball stemmers (libstemmer): prayers and prayer, Мусе and Муса, the
// suffixes of Turkish.
namespace vesk {

enum class WordsLanguage { Other, English, Russian, Turkish };

// The language of a book's words from its primary language number (the
// low ten bits of a Windows language id).
WordsLanguage WordsLanguageOf(int32_t langId);

// The languages whose stemmers a query word may have been indexed with,
// by its script: Latin letters English and Turkish, Cyrillic Russian.
struct QueryLanguages {
    WordsLanguage first = WordsLanguage::Other;
    WordsLanguage second = WordsLanguage::Other;
};
QueryLanguages QueryLanguagesOf(std::wstring_view word);

// The Snowball stem of a word in lower case; empty for a word of another
// script than the language's, or for WordsLanguage::Other. Safe from any
// thread (each thread has stemmers of its own).
std::wstring SnowballStem(std::wstring_view word, WordsLanguage language);

} // namespace vesk
