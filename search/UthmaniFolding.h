#pragma once

#include <QString>
#include <QStringView>

// Quran text is widely written in Uthmani orthography, which adds marks and
// letter forms that plain Arabic spelling does not use. Everything that
// compares text with what a user types folds these forms through the one
// function below, so that a word typed in plain spelling finds its Uthmani
// occurrences: the text analysis of the full-text index, the filter of the
// contents panes and the find-in-book preparation.
namespace vesk {

// What one character of a text stands for in plain spelling.
struct UthmaniFold {
    char32_t ch;  // the character to use in its place (unchanged unless folded)
    bool mark;    // true when the character is a mark that plain spelling omits
};

// True for the Quranic annotation marks and the extended Arabic marks that are
// treated like the harakat: U+0610-U+061A, U+0656-U+065F, U+0670, U+06D6-U+06ED.
bool IsUthmaniMark(char32_t c);

// Folds the character c, given the character that follows it (0 at the end):
// U+0671 alef wasla becomes U+0627 alef; the marks above are marks; a tatweel
// directly carrying U+0670 (the seat of a superscript alef) goes with the mark.
UthmaniFold FoldUthmaniChar(char32_t c, char32_t next);

// The text with every mark above removed and every letter above folded.
QString FoldUthmani(QStringView text);

} // namespace vesk
