#pragma once

#include <string_view>
#include <vector>

// Quran text is widely written in Uthmani orthography, which adds marks and
// letter forms that plain Arabic spelling does not use. Everything that
// compares text with what a user types folds these forms through the
// functions below, so that a word typed in plain spelling finds its Uthmani
// occurrences: the text analysis of the full-text index, find in book and
// the filters of the contents panes and the results grid.
//
// Plain spelling treats the superscript alef (U+0670) in two ways: it drops
// it in some words (ذَٰلِكَ ذلك, هَٰذَا هذا, ٱلرَّحۡمَٰنِ الرحمن) and writes a
// full alef in most others (ٱلۡعَٰلَمِينَ العالمين, ٱلۡكِتَٰبُ الكتاب). No rule
// tells the two apart, so every Uthmani text has two plain readings: the
// "dropped" one, where the superscript alef and the small yeh vanish, and
// the "full" one, where they are read as the letters they stand for.
namespace vesk {

// True for the Quranic annotation marks and the extended Arabic marks that are
// treated like the harakat: U+0610-U+061A, U+0656-U+065F, U+0670, U+06D6-U+06ED.
// Inline, as it is asked of every character a word is read in.
inline bool IsUthmaniMark(char32_t c)
{
    return (c >= 0x0610 && c <= 0x061A) || (c >= 0x0656 && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED);
}

// What one character of a text stands for in the two plain readings: a
// character, or 0 for nothing. Ordinary characters stand for themselves in
// both; marks stand for nothing.
struct ReadingChar {
    char32_t dropped;
    char32_t full;
};

// The plain readings of every character of the text, one entry per
// character (UTF-16 units or UTF-32 characters alike). The rules, checked
// against the whole Quran:
// - U+0671 alef wasla is an alef;
// - a superscript alef adds an alef in the full reading, except: directly
//   on a waw it makes the waw the seat of a long a (ٱلصَّلَوٰةَ الصلاة, and no
//   second alef before a written one: ٱلرِّبَوٰاْ الربا); directly on an alef
//   maksura it adds nothing at the end of a word (عَلَىٰ على) and turns the
//   maksura into an alef inside one (ٱلتَّوۡرَىٰةَ التوراة);
// - small waw (U+06E5), small yeh (U+06E6) and small high yeh (U+06E7) are
//   a waw and a yeh in the full reading (دَاوُۥدَ داوود, ٱلنَّبِيِّـۧنَ
//   النبيين), except a small waw or yeh lengthening the pronoun ه (لَهُۥ له);
// - a hamza on the line inside a word is seated, in the full reading, on a
//   yeh next to a kasra and on a waw next to a damma (إِسۡرَٰٓءِيلَ إسرائيل,
//   رَءُوفٞ رؤوف, ٱلرُّءۡيَا الرؤيا);
// - the article's lam with a shadda (one lam for two) is two lams in the
//   full reading (ٱلَّيۡلَ الليل), except in الذي التي الذين;
// - an alef with a sukun after a kasra is not pronounced: the dropped
//   reading leaves it out (مِاْئَةَ مئة, full مائة);
// - a tatweel that carries marks is only their seat; carrying a hamza
//   (U+0654) it stands for the hamza's plain seat in both readings: an alef
//   madda with a fatha before a written alef or with a superscript alef
//   (ٱلۡـَٰٔنَ الآن), else a yeh after a yeh or next to a kasra, a waw next to
//   a damma, an alef otherwise, which takes no tanween alef after it
//   (شَيۡـٔٗا شيئا, تَسۡـَٔلُونَ تسألون, خَطَـٔٗا خطأً);
// - a hamza (U+0621) with a fatha before a written alef is the alef madda of
//   plain spelling (ءَامَنُواْ آمنوا), not before the alef of a tanween
//   (سُوٓءَۢا), and so is one with a fatha and a superscript alef in the full
//   reading, whose dropped reading keeps the alef after the hamza
//   (قُرۡءَٰنًا قرءانا قرآنا); before an alef with a vowel it is the question's hamza, أأ in
//   the full reading (ءَأَنتُمۡ أأنتم); a tatweel's hamza with a fatha after a
//   yeh sits on the yeh in the full reading (سَيِّـَٔاتِ سيئات);
// - every other mark, harakat and the annotation signs, stands for nothing.
// The rules read the letter classes only, so they hold before and after the
// analyzer's letter folding.
std::vector<ReadingChar> PlainReadings(std::u16string_view text);
std::vector<ReadingChar> PlainReadings(std::wstring_view text);
// The same into readings, whose memory is reused.
void PlainReadings(std::wstring_view text, std::vector<ReadingChar>& readings);

// Whether the word ends in the alef of a tanween: a letter with a fathatan
// (or a fatha with the small meem of iqlab) before a last alef (مِسۡكِينٗا
// دِينٗا سُوٓءَۢا). Plain spelling leaves ءَاتَيۡنَا "we gave" and مِسۡكِينًا
// alike once the marks go; the stemmer needs to tell them apart.
bool EndsWithTanweenAlef(std::wstring_view word);

} // namespace vesk
