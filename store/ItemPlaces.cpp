#include "store/ItemPlaces.h"

#include "store/CatalogueQuery.h"
#include "store/Cursor.h"
#include "store/Database.h"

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

// The text in column 1 of the row of the statement for the book and item
// whose column 0 is the largest (the first of them when it is not an
// integer); empty when there is no row.
QString LastText(Statement& statement, int32_t bookId, int32_t itemNo, int capacity)
{
    QString text;
    if (!statement.Bind({bookId, itemNo}))
        return text;
    Cursor row(statement);
    bool found = false;
    int32_t largest = 0;
    while (row.Step()) {
        int32_t number = 0;
        const bool integer = row.ReadInt(0, number);
        if (found && (!integer || number <= largest))
            continue;
        found = true;
        largest = number;
        if (!row.ReadText(1, text, capacity))
            text.clear();
    }
    return text;
}

} // namespace

// The page and the contents entry at an item are those with the largest
// ItemNo at or before it, the last of them when several share it: the
// answers of Catalogue::GetPageLabelOfItem and GetTocTitleAtItem. Each is
// found among the rows of that one ItemNo, without sorting the rows before
// the item (or making a sorted copy of them).
ItemPlaces::ItemPlaces(const QHash<int32_t, int>& lookups)
    : m_pageAt(Database::Instance(),
               QStringLiteral("SELECT PageNo, PageNumber FROM Bks_BooksPages WHERE BookId=?1 AND ItemNo<=?2 "
                              "ORDER BY ItemNo DESC, PageNo DESC LIMIT 1;"))
    , m_tocAt(Database::Instance(),
              QStringLiteral("SELECT TOCNo, TOCTitle FROM Bks_BooksTOC WHERE BookId=?1 AND ItemNo=(SELECT MAX(ItemNo) FROM "
                             "Bks_BooksTOC WHERE BookId=?1 AND ItemNo<=?2);"))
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
        return LastText(m_pageAt, bookId, itemNo, PageRow::LabelCapacity);
    // Pages of one ItemNo follow their PageNo, and the catalogue answers the last.
    const Place* page = PlaceAt(book->pages, itemNo);
    return page ? page->text : QString();
}

QString ItemPlaces::TocTitle(int32_t bookId, int32_t itemNo)
{
    const auto book = m_books.constFind(bookId);
    if (book == m_books.cend() || !book->tocRead)
        return LastText(m_tocAt, bookId, itemNo, TocRow::TitleCapacity);
    const Place* entry = PlaceAt(book->toc, itemNo);
    return entry ? entry->text : QString();
}
