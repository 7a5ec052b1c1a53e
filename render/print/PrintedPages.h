#pragma once

#include "render/print/PageRange.h"

#include <QString>

#include <cstdint>
#include <vector>

class ICBookDP;

// The pages of a book as its reader counts them: the printed page labels in
// their order, where consecutive page entries with the same label (a page
// that goes on in a new section) are one page. A page is named by its
// label's number; a book with a label that is not a number has its pages
// counted from 1 instead.
class CPrintedPages {
public:
    explicit CPrintedPages(ICBookDP& provider);

    // Fewer than two pages: the book has no page information to choose by
    // and prints whole.
    bool PrintsWhole() const { return m_pages.size() < 2; }
    // The numbers a range may name.
    int Lowest() const;
    int Highest() const;

    // The items of a checked range: `first` is the first item of the first
    // page that the from number names (the first page numbered at or after
    // it); `last` the last item that belongs to the last page the to number
    // names (an item that starts on it and runs on included, nothing of the
    // page after it), or -1 for the end of the book. False when the range
    // holds no item.
    bool Map(const PageRangeChoice& choice, int32_t& first, int32_t& last) const;

private:
    struct Page {
        int number = 0;
        int32_t lastEntry = 0; // the provider's last page entry of this page
        int32_t firstItem = -1;
    };
    ICBookDP& m_provider;
    std::vector<Page> m_pages;
};
