#pragma once

#include <CLucene.h>

#include <span>
#include <string_view>
#include <unordered_set>

namespace lucene::analysis::vesk {

// The stop list of the analysis chain: punctuation, Persian and English
// function words, 828 entries as stored (one Persian word is listed twice).
// Entries are compared exactly; those holding a blank, a mark, U+007F or a
// letter the tokenizer folds can never match a token, and are kept anyway so
// that the set stays the one the index was built with.
std::span<const TCHAR* const> StopWords();

using StopWordSet = std::unordered_set<std::wstring_view>;
// The stop words as one set, built on first use and shared by every chain.
const StopWordSet& StopSet();
// The length of the longest stop word: a longer token is never one.
size_t LongestStopWord();

} // namespace lucene::analysis::vesk
