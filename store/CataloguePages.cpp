#include "store/Catalogue.h"

#include "store/CatalogueQuery.h"

int32_t Catalogue::GetMaxPageNo(int32_t bookId)
{
    CatalogueQuery query("SELECT MAX(PageNo) FROM Bks_BooksPages WHERE BookId=?;", {bookId});
    int32_t max = 0;
    if (!query.Step() || !query.Row().ReadInt(0, max))
        return 0;
    return max > 0 ? max : 0;
}

QString Catalogue::GetPageNumber(int32_t bookId, int32_t pageNo)
{
    CatalogueQuery query("SELECT * FROM Bks_BooksPages WHERE BookId=? And PageNo=?;", {bookId, pageNo});
    QString label;
    if (query.Step() && !query.Row().ReadText(2, label, PageRow::LabelCapacity))
        label.clear();
    return label;
}

int32_t Catalogue::GetPageItemNo(int32_t bookId, int32_t pageNo)
{
    CatalogueQuery query("SELECT * FROM Bks_BooksPages WHERE BookId=? And PageNo=?;", {bookId, pageNo});
    return query.FirstInt(3);
}

std::vector<int32_t> Catalogue::FindPagesByNumber(int32_t bookId, const QString& label)
{
    // The comparison takes the column's NOCASE collation.
    CatalogueQuery query("SELECT * FROM Bks_BooksPages WHERE BookId=? And PageNumber=?;", {bookId, label});
    std::vector<int32_t> pages;
    while (query.Step()) {
        int32_t pageNo = 0;
        if (!query.Row().ReadInt(1, pageNo))
            break;
        pages.push_back(pageNo);
    }
    return pages;
}

namespace {

// The page row an item is on. Pages are stored in reading order (ItemNo
// never decreases as PageNo grows), so the page starting last at or before
// the item is the one with the highest PageNo among them; ordering by ItemNo
// lets the index find it without scanning the book's pages.
constexpr const char* kPageOfItem =
    "SELECT * FROM Bks_BooksPages WHERE BookId=? And ItemNo<=? ORDER BY ItemNo DESC, PageNo DESC;";

} // namespace

int32_t Catalogue::GetPageOfItem(int32_t bookId, int32_t itemNo)
{
    CatalogueQuery query(kPageOfItem, {bookId, itemNo});
    return query.FirstInt(1);
}

QString Catalogue::GetPageLabelOfItem(int32_t bookId, int32_t itemNo)
{
    CatalogueQuery query(kPageOfItem, {bookId, itemNo});
    QString label;
    if (query.Step() && !query.Row().ReadText(2, label, PageRow::LabelCapacity))
        label.clear();
    return label;
}

std::vector<PageRow> Catalogue::ListPages(int32_t bookId)
{
    CatalogueQuery query("SELECT PageNo, PageNumber, ItemNo FROM Bks_BooksPages WHERE BookId=? ORDER BY PageNo;", {bookId});
    std::vector<PageRow> pages;
    while (query.Step()) {
        PageRow page;
        if (!query.Row().ReadInt(0, page.PageNo) || !query.Row().ReadText(1, page.PageNumber) || !query.Row().ReadInt(2, page.ItemNo))
            break;
        pages.push_back(page);
    }
    return pages;
}
