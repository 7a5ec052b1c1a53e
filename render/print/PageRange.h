#pragma once

#include <QString>

#include <cstdint>

// The page range a print command asks for, in the numbers of the book's
// printed page labels (see CPrintedPages).
struct PageRangeChoice {
    bool allPages = false;
    int from = 1;
    int to = 0; // 0: to the end of the book
};

// What the page range dialog makes of its fields: with "From:" chosen, the
// from page must lie in lowest ... highest and a non-empty to page in from
// ... highest (an empty one means the from page alone). On a refusal `field`
// names the offending edit (1148 from, 1149 to) and `message` says why.
struct PageRangeCheck {
    bool ok = false;
    PageRangeChoice choice;
    int field = 0;
    QString message;
};
PageRangeCheck CheckPageRange(bool allPages, const QString& fromText, const QString& toText, int lowestPage,
                              int highestPage);

// Percentage of a fill from `first` to `last` that `current` has reached.
int PrintProgressPercent(int current, int first, int last);
