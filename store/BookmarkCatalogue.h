#pragma once

#include "store/Bookmark.h"
#include "store/ICBookDP.h"

#include <QString>

#include <cstdint>

// Where a bookmark leads in the open catalogue, with the texts the bookmarks
// pane shows for it.
struct BookmarkPlace {
    // The BookId the bookmark's book has now; -1 when the catalogue has no
    // book with the bookmark's GUID.
    int32_t bookId = -1;
    QString bookTitle;
    QString sectionTitle;
    QString pageLabel;

    bool IsMissing() const { return bookId < 0; }
};

// Bookmarks against the catalogue: books are found by GUID, so a bookmark
// still opens its book after a re-import gave the book another BookId.
class BookmarkCatalogue {
public:
    // A bookmark of item itemNo of the catalogue's book bookId, ready for
    // BookmarkStore::Add: its GUID and copies of its book title, section
    // title and page label (in the book's own language) filled in. When the
    // catalogue has no such book or item, or no GUID for the book, bookGuid
    // stays empty and problem (when given) says why.
    static Bookmark NewBookmark(int32_t bookId, int32_t itemNo, const QString& note, QString* problem = nullptr);

    // The catalogue's book with the bookmark's GUID and the titles and page
    // label of the item there, in language langId (0: the book's own); for a
    // book the catalogue no longer has, bookId -1 and the copies kept with
    // the bookmark.
    static BookmarkPlace Locate(const Bookmark& bookmark, int32_t langId);

    // The catalogue's copy of a book opened from a file, which a bookmark of
    // the file names: the book with the file's GUID, the same number of items
    // and the same item ids in the same order. 0 when there is none, as for
    // another edition under the same GUID, whose item numbers would point
    // elsewhere.
    static int32_t CatalogueCopyOf(ICBookDP& book);
};
