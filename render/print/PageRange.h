#pragma once

#include <QString>

#include <cstdint>

class ICBookDP;

// The page range a print command asks for. Pages are counted from 1 here,
// as the reader counts them; the provider numbers them from 0.
struct PageRangeChoice {
    bool allPages = false;
    int from = 1;
    int to = 0; // 0: to the end of the book
};

// What the page range dialog makes of its fields: with "From:" chosen, the
// from page must lie in 1 ... highest and a non-empty to page in from ...
// highest (an empty one means the from page alone). On a refusal `field`
// names the offending edit (1148 from, 1149 to) and `message` says why.
struct PageRangeCheck {
    bool ok = false;
    PageRangeChoice choice;
    int field = 0;
    QString message;
};
PageRangeCheck CheckPageRange(bool allPages, const QString& fromText, const QString& toText, int highestPage);

// Maps a checked range to the items to print: `first` is the item in which
// the from page begins; `last` the item in which the page after the to page
// begins (so the to page is complete), or -1 for the end of the book. A
// book without pages (`pageCount` <= 1) prints whole. False when the range
// maps to no item or ends before it starts.
bool MapPageRange(ICBookDP& provider, int32_t pageCount, const PageRangeChoice& choice, int32_t& first, int32_t& last);

// The pages a book's items hold (the page of its last item, plus one): the
// highest page a range may name. A book file may declare more pages than
// it holds; those cannot be printed.
int32_t PrintablePageCount(ICBookDP& provider);

// Percentage of a fill from `first` to `last` that `current` has reached.
int PrintProgressPercent(int current, int first, int last);
