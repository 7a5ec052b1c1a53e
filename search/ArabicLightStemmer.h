#pragma once

#include <string>
#include <string_view>

// Word forms of Arabic and Persian: a light stemmer that removes the
// particles, the article and the pronouns and endings written joined to a
// word, so that كتاب finds الكتاب, بالكتاب, كتابه, كتابا. It works on words
// as the analysis chain leaves them (letters folded, marks removed), never
// cuts a word below three letters (رب and حق excepted), and keeps whole the
// words whose own letters look like particles or endings (فرعون, واحد, ذلك).
// It was made against the whole Quran, where it keeps precision (قال does
// not meet قل, a short word does not meet most of the book) and finds more
// than the well-known light stemmers. The stem of a word is indexed beside
// the word as a term of its own, marked so that it never equals a word.
namespace vesk {

// The first character of every stem term.
inline constexpr wchar_t kStemMark = 0x5C3F;

// True for a word of Arabic-script letters only, the words that have stems.
bool HasStem(std::wstring_view word);

// The stem of a word (the word itself when nothing is removed).
std::wstring LightStem(std::wstring_view word);

// What the written word ended in, beyond its folded letters: a tanween's
// alef, or a yeh (ي, not the alef maksura ى that folds alike).
enum class WordEnd { Letters, TanweenAlef, Yeh };

// The stem term of a word given its two plain readings (the same word twice
// outside Uthmani spelling): kStemMark followed by the stem of the full
// reading; of the dropped reading for the words plain spelling writes that
// way (StemsDroppedReading); of the word after a joined particle
// (يَٰمُوسَىٰ: موسى, هَٰٓأَنتُمۡ: انتم). Empty for a word without a stem.
// After a tanween's alef the last alef goes before the rules run:
// مِسۡكِينٗا is مسکین with its tanween and meets مسکین, where a bare مسکینا
// reads as مسکی + نا "our", like اتینا. After a yeh the pronoun ی may go
// from a noun of three letters (أرضي: ارض), which a final ی that may be an
// alef maksura never does (موسی عیسی).
std::wstring StemTerm(std::wstring_view dropped, std::wstring_view full, WordEnd end = WordEnd::Letters);
// The same into term, whose memory is reused (term must hold neither word).
void StemTerm(std::wstring_view dropped, std::wstring_view full, std::wstring& term, WordEnd end = WordEnd::Letters);

// For a word whose dropped reading (the superscript alef left out) differs
// from its full reading: true when plain spelling writes the word that way
// (ذلك, هذا, لكن, الرحمن, إله and their particles). For other words the
// dropped reading is no plain word, and its stem would meet unrelated words
// (ٱلۡعَٰلَمِينَ: العلمین, whose stem is that of علم).
bool StemsDroppedReading(std::wstring_view dropped);

} // namespace vesk
