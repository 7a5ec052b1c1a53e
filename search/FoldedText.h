#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// Matching what a user types against text as it is shown: find in book, the
// filter of the contents panes and the filter of the results grid. Both
// sides are folded like the words of the full-text index (the letter
// folding of the analysis chain, marks and joiners dropped), and the shown
// text keeps both plain readings of Uthmani spelling (::vesk::PlainReadings),
// so that ذلك finds ذَٰلِكَ, العالمين finds ٱلۡعَٰلَمِينَ, and a phrase may mix
// the two.
namespace vesk {

// One character of a folded text: what it stands for in the dropped and in
// the full reading (0 for nothing, never both), and where it is in the
// original text.
struct FoldedChar {
    char16_t dropped;
    char16_t full;
    qsizetype origin;

    friend bool operator==(const FoldedChar&, const FoldedChar&) = default;
};

using FoldedText = std::vector<FoldedChar>;

// foldLetters: fold letter variants and case (off: the letters must match
// as written; marks and joiners are still ignored).
FoldedText FoldText(QStringView text, bool foldLetters);

// What the user typed, folded the same way (one reading: as typed).
QString FoldTyped(QStringView typed, bool foldLetters);

// A match: the first and the last folded character it covers.
struct FoldedMatch {
    qsizetype first = -1;
    qsizetype last = -1;
    bool Found() const { return first >= 0; }
};

// The first match of the folded typed text that starts at folded character
// `from` or later; backward, the last one that ends before folded character
// `to`. Whole word: the characters around the match are no letters or digits.
FoldedMatch FindFolded(const FoldedText& text, QStringView typed, qsizetype from, bool wholeWord);
FoldedMatch FindFoldedBackward(const FoldedText& text, QStringView typed, qsizetype to, bool wholeWord);

// Whether the text holds what the user typed (folded with FoldTyped).
bool FoldedContains(QStringView text, QStringView typed);

} // namespace vesk
