#pragma once

#include <string_view>

// Which words a one-letter preposition (ب ل ك) may be taken from. The
// letters also begin many words of their own (بلد, كتاب, لسان), so the
// stemmer asks these lists, made from the words of the sample Quran
// (tools/search-eval/prefix_guards.py lists the candidates) and reviewed.
namespace vesk {

// True for a stem (as the stemmer leaves it, letters folded) whose first
// letter ب, ل or ک is its own: the Quran writes it with the article
// (البلد, الكتاب), or it was found cut wrongly on the whole Quran.
bool IsRadicalInitialStem(std::wstring_view stem);

// True for a stem that ک "like" stands before (كمثل, كالعصف is the
// article's): ک begins far more words than it is a preposition, so it goes
// only from these.
bool TakesKafPreposition(std::wstring_view stem);

} // namespace vesk
