#pragma once

#include <CLucene.h>

#include <span>
#include <string_view>

namespace lucene::analysis::vesk {

// Function words, by the language of the text. Every word is indexed; a
// query leaves a stop word out only from a bag of words that holds other
// words, where it would only add hits (a word alone or in a phrase is
// always searched).
enum class StopList { Persian, Arabic, English };

// The entries of a list as written (the Persian list with its punctuation).
std::span<const TCHAR* const> StopWords(StopList list);

// Whether a word, as the analysis chain leaves it (letters folded, lower
// case), is a stop word of the list. Entries of several words never are.
bool IsStopWord(std::wstring_view word, StopList list);

} // namespace lucene::analysis::vesk
