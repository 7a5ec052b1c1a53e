/*
 * Builds the reference line for copied book text in two stages: ReadCitationParts collects titles,
 * verses and page labels from the catalogue, and FormatCitation joins them without reading the
 * catalogue again. Empty strings and a verse of 0 stand for parts that are not there, and the
 * formatting leaves those out. Digits are localised only while formatting.
 */
#include "render/send/CitationText.h"

#include "base/StringTable.h"
#include "store/Catalogue.h"
#include "store/CatalogueQuery.h"

#include <algorithm>

namespace {

constexpr int kCitationSeparator = 7300; // ", "
constexpr int kCitationPage = 7301;      // "p. %1"

constexpr QChar kEnDash(0x2013);

struct ContentsPlace {
    QString title;
    int32_t verse = 0;
};

int32_t ItemId(int32_t bookId, int32_t itemNo)
{
    CatalogueQuery query("SELECT ItemId FROM Bks_BooksItems WHERE BookId = ? AND ItemNo = ?;", {bookId, itemNo});
    return query.FirstInt(0);
}

// The nearest entry of the deepest contents level at or before the item.
// An entry that repeats the title of the one before it (a surah named again
// under the juz that begins inside it) continues that one: the verses count
// from the first.
ContentsPlace PlaceOfItem(int32_t bookId, int32_t itemNo)
{
    // The deepest level is taken over the whole book, so an item under a shallower heading still
    // gets the last deepest-level entry before it. Descending order puts the nearest entry first.
    CatalogueQuery query("SELECT TOCTitle, ItemNo FROM Bks_BooksTOC WHERE BookId = ? AND ItemNo <= ? AND LevelNo = "
                         "(SELECT MAX(LevelNo) FROM Bks_BooksTOC WHERE BookId = ? AND LevelNo > 0) "
                         "ORDER BY ItemNo DESC, TOCNo DESC;",
                         {bookId, itemNo, bookId});
    ContentsPlace place;
    int32_t entryItem = -1;
    QString title;
    int32_t item = -1;
    while (query.Step() && query.Row().ReadText(0, title) && query.Row().ReadInt(1, item)) {
        // Rows run backwards, and the entry moves to an earlier item as long as the title repeats.
        // With A at item 10 and B at 40 and 60, item 65 takes 60, then 40, and stops at A, so
        // verses count from 40.
        if (entryItem >= 0 && title != place.title)
            break;
        place.title = title;
        entryItem = item;
    }
    if (entryItem < 0)
        return {};
    const int32_t itemId = ItemId(bookId, itemNo);
    const int32_t entryId = ItemId(bookId, entryItem);
    // Ids 1262 and 1007 give verse 255; the entry's own item gives 0, which means no verse.
    place.verse = itemId > entryId && entryId >= 0 ? itemId - entryId : 0;
    return place;
}

QString Place(const QString& contents, int32_t verse, int uiLangId)
{
    if (verse <= 0)
        return contents;
    const QString number = LocalDigits(QString::number(verse), uiLangId);
    return contents.isEmpty() ? number : contents + u' ' + number;
}

QString Range(const QString& first, const QString& last)
{
    // Equal labels collapse: 42 and 42 give 42, while 42 and 45 give 42–45.
    return last.isEmpty() || last == first ? first : first + kEnDash + last;
}

} // namespace

QString LocalDigits(const QString& text, int uiLangId)
{
    // The low ten bits of a LANGID are its primary language: 0x0C01 gives 1, Arabic, and 0x0429
    // gives 41, Persian.
    const int primary = uiLangId & 0x3FF;
    const char16_t zero = primary == 1 ? u'\u0660' : primary == 41 ? u'\u06F0' : u'0';
    if (zero == u'0')
        return text;
    QString local = text;
    for (QChar& c : local) {
        if (c >= u'0' && c <= u'9')
            c = QChar(static_cast<char16_t>(zero + (c.unicode() - u'0')));
    }
    return local;
}

CitationParts ReadCitationParts(int32_t bookId, int32_t firstItem, int32_t lastItem, int uiLangId)
{
    CitationParts parts;
    parts.title = Catalogue::GetBookViewTitle(bookId, uiLangId & 0x3FF);
    const ContentsPlace first = PlaceOfItem(bookId, firstItem);
    parts.firstContents = first.title;
    parts.firstVerse = first.verse;
    parts.firstPage = Catalogue::GetPageLabelOfItem(bookId, firstItem);
    // For a single item the last fields stay empty, which FormatCitation reads as the same entry
    // and page.
    if (lastItem > firstItem) {
        const ContentsPlace last = PlaceOfItem(bookId, lastItem);
        parts.lastContents = last.title;
        parts.lastVerse = last.verse;
        parts.lastPage = Catalogue::GetPageLabelOfItem(bookId, lastItem);
    }
    return parts;
}

QString FormatCitation(const CitationParts& parts, int uiLangId)
{
    const QString separator = LoadString(kCitationSeparator);
    QStringList pieces;
    if (!parts.title.isEmpty())
        pieces.append(parts.title);
    const bool sameEntry = parts.lastContents.isEmpty() || parts.lastContents == parts.firstContents;
    QString place;
    // Within one entry its title is written once: verses 3 to 7 give 3–7, and 0 to 5 give 1–5.
    if (sameEntry && parts.lastVerse > parts.firstVerse) {
        // A copy from an entry's heading on counts from its first verse.
        place = Place(parts.firstContents, std::max(parts.firstVerse, 1), uiLangId) + kEnDash
            + LocalDigits(QString::number(parts.lastVerse), uiLangId);
    } else {
        place = Place(parts.firstContents, parts.firstVerse, uiLangId);
        if (!sameEntry)
            place += QStringLiteral(" %1 ").arg(kEnDash) + Place(parts.lastContents, parts.lastVerse, uiLangId);
    }
    if (!place.isEmpty())
        pieces.append(place);
    const QString pages = Range(parts.firstPage, parts.lastPage);
    if (!pages.isEmpty())
        pieces.append(LoadString(kCitationPage).arg(LocalDigits(pages, uiLangId)));
    return QStringLiteral("— ") + pieces.join(separator);
}
