#pragma once

#include "store/Statement.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

// The page label and the contents title at items of many books, as
// Catalogue::GetPageLabelOfItem and GetTocTitleAtItem give them. A book
// asked about many items, compared with the size of its page list or
// contents, has them read once, one query each, and looked up in memory;
// the others are asked item by item, with two statements kept for them,
// each row found by the catalogue's item indexes in one descent.
class ItemPlaces {
public:
    // lookups: how many items of each book will be asked about.
    explicit ItemPlaces(const QHash<int32_t, int>& lookups);

    QString PageLabel(int32_t bookId, int32_t itemNo);
    QString TocTitle(int32_t bookId, int32_t itemNo);

    // One row of a book's page list or contents: its ItemNo and its label
    // or title.
    struct Place {
        int32_t itemNo = 0;
        QString text;
    };

private:
    struct BookPlaces {
        bool pagesRead = false;
        std::vector<Place> pages;
        bool tocRead = false;
        std::vector<Place> toc;
    };

    QHash<int32_t, BookPlaces> m_books;
    Statement m_pageAt;
    Statement m_tocAt;
};
