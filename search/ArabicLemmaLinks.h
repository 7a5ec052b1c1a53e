#pragma once

#include <string_view>

// Word forms beyond the stem: the plural and the dual of a noun, sound and
// broken, and a word written with an open ta, are forms of its singular
// (جنات جنتان جنة, رسل رسول, نجوم نجم, سماوات سماء, رحمت رحمة). A table of
// reviewed links between stems, not a root stemmer: only the words listed
// meet, so unrelated words of one root stay apart (كتاب, كتب "wrote").
namespace vesk {

// The stem of the singular for the stem of a plural, dual or open-ta form
// (letters folded as the stemmer leaves them); any other stem itself.
std::wstring_view LemmaOf(std::wstring_view stem);

// Whether the stem is a plural, dual or open-ta form that LemmaOf links.
bool HasLemmaLink(std::wstring_view stem);

} // namespace vesk
