#include "store/Catalogue.h"

#include "store/CatalogueQuery.h"
#include "store/CopyText.h"

namespace {

// Bks_FootnotesItems: Address, ParagText, ParagSize.
constexpr TextColumns kFootnoteText{4, 5, 6};

} // namespace

int32_t Catalogue::GetMaxFootnoteNo(int32_t bookId)
{
    CatalogueQuery query("SELECT MAX(FootnoteNo) FROM Bks_FootnotesItems WHERE BookId=?;", {bookId});
    int32_t max = 0;
    if (!query.Step())
        return -1;
    if (!query.Row().ReadInt(0, max))
        return -2;
    return query.Row().IsNull(0) ? -1 : max;
}

int32_t Catalogue::GetPageFootnotes(int32_t bookId, int32_t pageNo, int32_t* last)
{
    // Footnote pages are stored in reading order (FootnoteNo grows with
    // PageNo), so ordering by PageNo gives the rows in footnote order while
    // the primary key finds them directly.
    CatalogueQuery query("SELECT * FROM Bks_FootnotesPages WHERE BookId=? And PageNo>=? ORDER BY PageNo;", {bookId, pageNo});
    if (!query.Step())
        return -1;
    int32_t firstPage = 0, first = 0;
    if (!query.Row().ReadInt(1, firstPage) || !query.Row().ReadInt(2, first))
        return -2;
    if (firstPage != pageNo)
        return -3;
    if (last) {
        // The page's footnotes end just before the first footnote of the next
        // page that has any; the last page's run to the book's last footnote.
        *last = GetMaxFootnoteNo(bookId);
        while (query.Step()) {
            int32_t page = 0, footnote = 0;
            if (!query.Row().ReadInt(1, page) || !query.Row().ReadInt(2, footnote))
                break;
            if (page > pageNo) {
                *last = footnote - 1;
                break;
            }
        }
    }
    return first;
}

int32_t Catalogue::GetFootnotePage(int32_t bookId, int32_t footnoteNo)
{
    CatalogueQuery query("SELECT * FROM Bks_FootnotesPages WHERE BookId=? And FootnoteNo>=? ORDER BY FootnoteNo;",
                         {bookId, footnoteNo});
    return query.FirstInt(1);
}

bool Catalogue::GetFootnoteText(int32_t bookId, int32_t footnoteNo, QString& text, QString* error)
{
    CatalogueQuery query("SELECT * FROM Bks_FootnotesItems WHERE (BookId=?) AND (FootnoteNo=?);", {bookId, footnoteNo});
    if (!query.Step())
        return true;
    if (query.ColumnCount() <= kFootnoteText.text) {
        if (error)
            *error = QStringLiteral("its row has no text column");
        return false;
    }
    if (error)
        return ReadRowText(query.Row(), bookId, kFootnoteText, text, error);
    text = RowTextOrReport(query.Row(), bookId, kFootnoteText);
    return true;
}

XmlRange Catalogue::GetFootnoteAddress(int32_t bookId, int32_t footnoteNo)
{
    CatalogueQuery query("SELECT * FROM Bks_FootnotesItems WHERE BookId=? AND FootnoteNo IN (?, ?) ORDER BY FootnoteNo DESC;",
                         {bookId, footnoteNo, int64_t(footnoteNo) + 1});
    return query.ReadXmlRange(footnoteNo, 1, 4, 5);
}
