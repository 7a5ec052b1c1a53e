#pragma once

// Character classes of the text analysis, over the Unicode tables of the
// search library (not the C library's locale-dependent classification).
namespace lucene::analysis::vesk {

bool IsLetter(char32_t c);
bool IsDigit(char32_t c);
bool IsAlnum(char32_t c);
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

// The letter folding applied to every character the tokenizer reads: one
// character for one, so offsets stay those of the text.
char32_t NormaliseChar(char32_t c);

} // namespace lucene::analysis::vesk
