#include "store/ItemPlaces.h"

#include "store/Catalogue.h"
#include "store/CatalogueQuery.h"

#include <algorithm>
#include <limits>

namespace {

// Below this many lookups in a book, reading its lists costs more than
// they save.
constexpr int kMinLookups = 64;
// A list is read whole when it has at most this many rows per lookup.
constexpr int32_t kRowsPerLookup = 8;

// The rows of one book's list up to the largest ItemNo, in the order the
// query gives. False when a row's ItemNo is no 32-bit integer: such rows
// compare as stored, which the list in memory does not follow.
bool ReadPlaces(const char* sql, int32_t bookId, int capacity, std::vector<ItemPlaces::Place>& places)
{
    CatalogueQuery query(sql, {bookId, int64_t(std::numeric_limits<int32_t>::max())});
    while (query.Step()) {
        ItemPlaces::Place place;
        int32_t integers = 0;
        if (!query.Row().ReadInt(0, place.itemNo) || !query.Row().ReadInt(2, integers) || integers != 1)
            return false;
        if (!query.Row().ReadText(1, place.text, capacity))
            place.text.clear();
        places.push_back(std::move(place));
    }
    return true;
}

// Whether a book's list of at most `largestNumber` rows is worth reading
// whole for `lookups` items.
bool WorthReading(int lookups, int32_t largestNumber)
{
    return lookups >= kMinLookups && largestNumber >= 0 && largestNumber / kRowsPerLookup <= lookups;
}

// The last place at or before the item, or null when there is none.
const ItemPlaces::Place* PlaceAt(const std::vector<ItemPlaces::Place>& places, int32_t itemNo)
{
    auto after = std::upper_bound(places.begin(), places.end(), itemNo,
                                  [](int32_t item, const ItemPlaces::Place& place) { return item < place.itemNo; });
    return after == places.begin() ? nullptr : &*std::prev(after);
}

} // namespace

ItemPlaces::ItemPlaces(const QHash<int32_t, int>& lookups)
{
    for (auto book = lookups.cbegin(); book != lookups.cend(); ++book) {
        if (book.value() < kMinLookups)
            continue;
        BookPlaces& places = m_books[book.key()];
        if (WorthReading(book.value(), CatalogueQuery("SELECT MAX(PageNo) FROM Bks_BooksPages WHERE BookId=?;", {book.key()}).FirstInt(0))) {
            places.pagesRead = ReadPlaces("SELECT ItemNo, PageNumber, typeof(ItemNo)='integer' AND ItemNo>=-2147483648 "
                                          "FROM Bks_BooksPages WHERE BookId=? And ItemNo<=? ORDER BY ItemNo, PageNo;",
                                          book.key(), PageRow::LabelCapacity, places.pages);
        }
        if (WorthReading(book.value(), CatalogueQuery("SELECT MAX(TOCNo) FROM Bks_BooksTOC WHERE BookId=?;", {book.key()}).FirstInt(0))) {
            places.tocRead = ReadPlaces("SELECT ItemNo, TOCTitle, typeof(ItemNo)='integer' AND ItemNo>=-2147483648 "
                                        "FROM Bks_BooksTOC WHERE BookId=? And ItemNo<=? ORDER BY ItemNo, TOCNo;",
                                        book.key(), TocRow::TitleCapacity, places.toc);
        }
    }
}

QString ItemPlaces::PageLabel(int32_t bookId, int32_t itemNo)
{
    const auto book = m_books.constFind(bookId);
    if (book == m_books.cend() || !book->pagesRead)
        return Catalogue::GetPageLabelOfItem(bookId, itemNo);
    // Pages of one ItemNo follow their PageNo, and the catalogue answers the last.
    const Place* page = PlaceAt(book->pages, itemNo);
    return page ? page->text : QString();
}

QString ItemPlaces::TocTitle(int32_t bookId, int32_t itemNo)
{
    const auto book = m_books.constFind(bookId);
    if (book == m_books.cend() || !book->tocRead)
        return Catalogue::GetTocTitleAtItem(bookId, itemNo);
    const Place* entry = PlaceAt(book->toc, itemNo);
    return entry ? entry->text : QString();
}
