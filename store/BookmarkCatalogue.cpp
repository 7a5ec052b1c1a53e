/*
 * Ties bookmarks to the catalogue in both directions. A new bookmark is checked first and then
 * filled with the GUID and display texts; a stored one is looked up by GUID and falls back to its
 * kept texts. Both ways take the titles and page label from the same helper, so they agree on how
 * a place is described.
 */
#include "store/BookmarkCatalogue.h"

#include "store/Catalogue.h"

namespace {

BookmarkPlace PlaceInBook(int32_t bookId, int32_t itemNo, int32_t langId)
{
    BookmarkPlace place;
    place.bookId = bookId;
    place.bookTitle = Catalogue::GetBookViewTitle(bookId, langId);
    const int32_t section = Catalogue::GetSectionOfItem(bookId, itemNo);
    if (section >= 0)
        place.sectionTitle = Catalogue::GetSectionRow(bookId, section).SectionTitle;
    place.pageLabel = Catalogue::GetPageLabelOfItem(bookId, itemNo);
    return place;
}

QString NewBookmarkProblem(int32_t bookId, int32_t itemNo)
{
    // The order matters: the book must exist before its GUID and item count are asked for, and the
    // count must be positive for the range in the last message to make sense.
    if (!Catalogue::HasBook(bookId))
        return QStringLiteral("no book %1 in the catalogue").arg(bookId);
    if (Catalogue::GetBookGuid(bookId).isEmpty())
        return QStringLiteral("book %1 has no GUID in the catalogue, so it cannot be bookmarked").arg(bookId);
    const int32_t items = Catalogue::GetItemCount(bookId);
    if (items <= 0)
        return QStringLiteral("book %1 has no items").arg(bookId);
    if (itemNo < 0 || itemNo >= items)
        return QStringLiteral("book %1 has no item %2 (items 0 to %3)").arg(bookId).arg(itemNo).arg(items - 1);
    return QString();
}

} // namespace

Bookmark BookmarkCatalogue::NewBookmark(int32_t bookId, int32_t itemNo, const QString& note, QString* problem)
{
    Bookmark bookmark;
    bookmark.bookId = bookId;
    bookmark.itemNo = itemNo;
    bookmark.note = note;
    const QString why = NewBookmarkProblem(bookId, itemNo);
    if (problem)
        *problem = why;
    // The bookmark goes back with an empty bookGuid, which BookmarkStore::Add refuses to store.
    if (!why.isEmpty())
        return bookmark;
    bookmark.bookGuid = Catalogue::GetBookGuid(bookId);
    const BookmarkPlace place = PlaceInBook(bookId, itemNo, 0);
    bookmark.bookTitle = place.bookTitle;
    bookmark.sectionTitle = place.sectionTitle;
    bookmark.pageLabel = place.pageLabel;
    return bookmark;
}

BookmarkPlace BookmarkCatalogue::Locate(const Bookmark& bookmark, int32_t langId)
{
    const int32_t bookId = Catalogue::FindBookByGuid(bookmark.bookGuid, kBookGuidType).first;
    if (bookId >= 0 && Catalogue::HasBook(bookId))
        return PlaceInBook(bookId, bookmark.itemNo, langId);
    BookmarkPlace kept;
    kept.bookTitle = bookmark.bookTitle;
    kept.sectionTitle = bookmark.sectionTitle;
    kept.pageLabel = bookmark.pageLabel;
    return kept;
}

int32_t BookmarkCatalogue::CatalogueCopyOf(ICBookDP& book)
{
    const QString guid = book.GetBookProperties().Guid;
    if (guid.isEmpty())
        return 0;
    const int32_t bookId = Catalogue::FindBookByGuid(guid, kBookGuidType).first;
    const int32_t items = book.GetCount(KindMain);
    // Zero is this method's answer for no copy, so a BookId of 0 is not accepted. Comparing the
    // counts first avoids resolving every id of a book that cannot match.
    if (bookId <= 0 || !Catalogue::HasBook(bookId) || Catalogue::GetItemCount(bookId) != items)
        return 0;
    // Equal counts are not enough: if the file's item 5 resolved to item 6 in the catalogue, a
    // bookmark would land on the wrong text. One mismatch rejects the whole book.
    for (int32_t item = 0; item < items; ++item) {
        if (Catalogue::ResolveLinkId(bookId, book.GetNumber(KindMain, item)) != std::pair<int32_t, int32_t>{1, item})
            return 0;
    }
    return bookId;
}
