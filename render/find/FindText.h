#pragma once

#include <QList>
#include <QString>

// Text matching of find-in-book. The item text and the search text are both
// prepared the same way (marks removed, letters folded unless case
// matters, reversed for a backward search) and then compared; positions are
// mapped back to the text as shown.
namespace FindFlags {
constexpr int Forward = 1;
constexpr int WholeWord = 2;
constexpr int MatchCase = 4;
}

struct PreparedFindText {
    QString text;
    // origin[i]: index in the original text of prepared character i, counted
    // in reading order (before any reversal).
    QList<int> origin;
};

// Diacritics, Quranic annotation marks and direction/joiner controls that
// find ignores. A tatweel that directly carries a superscript alef goes with
// the mark. `text[i]` is the character to classify.
bool IsIgnoredByFind(const QString& text, qsizetype i);

// The letter folding of a search that ignores case: hamza seats, alef
// wasla, teh marbuta, Farsi yeh and keheh folded to the plain letters, then
// lower case.
QChar FoldForFind(QChar c);

PreparedFindText PrepareFindText(const QString& text, int flags);

// Position in `itemText` of the first match of `preparedSearch` (already
// prepared with the same flags), or -1. For a backward search the last match
// is found. `matchLength` receives the length of the match in `itemText`.
int FindInText(const QString& itemText, const QString& preparedSearch, int flags, int& matchLength);

// The same, accepting only a match that lies inside characters
// [begin, end) of `itemText`; the characters around the range still decide
// whether a match is a whole word.
int FindInTextRange(const QString& itemText, qsizetype begin, qsizetype end, const QString& preparedSearch,
    int flags, int& matchLength);
