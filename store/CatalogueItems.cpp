#include "store/Catalogue.h"

#include "base/DataPaths.h"
#include "base/LanguageDigits.h"
#include "base/PrintfText.h"
#include "base/Reporter.h"
#include "base/StringTable.h"
#include "store/CatalogueQuery.h"
#include "store/ItemTexts.h"

#include <QFile>

#include <algorithm>

namespace {

constexpr int kCouldNotOpenBookFile = 145;
constexpr qsizetype kMaxReasonLength = 1024;

} // namespace

int32_t Catalogue::GetItemCount(int32_t bookId)
{
    CatalogueQuery query("SELECT COUNT(ItemNo) FROM Bks_BooksItems WHERE BookId=?;", {bookId});
    int32_t count = 0;
    if (!query.Step() || query.Row().IsNull(0) || !query.Row().ReadInt(0, count))
        return -1;
    return count;
}

XmlRange Catalogue::GetItemAddress(int32_t bookId, int32_t itemNo)
{
    CatalogueQuery query("SELECT * FROM Bks_BooksItems WHERE BookId=? AND ItemNo IN (?, ?) ORDER BY ItemNo DESC;",
                         {bookId, itemNo, int64_t(itemNo) + 1});
    return query.ReadXmlRange(itemNo, 1, 3, 3);
}

QString Catalogue::GetItemText(int32_t bookId, int32_t itemNo)
{
    return ItemTexts().Of(bookId, itemNo);
}

bool Catalogue::ReadItemXml(int32_t bookId, int32_t itemNo, QString& xml)
{
    QFile file(DataPaths::BookXmlFile(bookId));
    if (!file.open(QIODevice::ReadOnly)) {
        ReportMessage(FormatPrintf(LoadString(kCouldNotOpenBookFile),
                                   {LanguageDigits::Interface(bookId), file.errorString().left(kMaxReasonLength)}),
                      MessageKind::Warning);
        return false;
    }
    const XmlRange range = GetItemAddress(bookId, itemNo);
    if (range.Address < 0)
        return false;
    const bool toEnd = range.Length == -1;
    // A stored range never reaches past the end of the file.
    const qint64 length = toEnd ? file.size() - range.Address : std::min<qint64>(range.Length, file.size() - range.Address);
    if (length <= 0 || !file.seek(range.Address))
        return false;
    QByteArray bytes = file.read(length);
    if (toEnd) {
        // The footnote part of the file follows the last item.
        const qsizetype footnotes = bytes.indexOf("<footnotes>");
        if (footnotes >= 0)
            bytes.truncate(footnotes);
    }
    if (bytes.isEmpty())
        return false;
    xml = QString::fromUtf8(bytes);
    return !xml.isEmpty();
}

std::pair<int32_t, int32_t> Catalogue::ResolveLinkId(int32_t bookId, int32_t linkId)
{
    {
        CatalogueQuery items("SELECT * FROM Bks_BooksItems WHERE (BookId=?) AND (ItemId=?);", {bookId, linkId});
        int32_t itemNo = 0;
        if (items.Step() && items.Row().ReadInt(1, itemNo))
            return {1, itemNo};
    }
    CatalogueQuery footnotes("SELECT * FROM Bks_FootnotesItems WHERE (BookId=?) AND (FootnoteId=?);", {bookId, linkId});
    int32_t footnoteNo = 0;
    if (!footnotes.Step())
        return {2, -1};
    return {2, footnotes.Row().ReadInt(1, footnoteNo) ? footnoteNo : -2};
}
