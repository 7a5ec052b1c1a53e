#pragma once

#include "lists/ICList.h"
#include "store/CatalogueRecords.h"

#include <QString>

#include <memory>
#include <vector>

// Every query the program runs against the catalogue. Each call runs its
// statement afresh on the process-wide connection; values are bound as
// parameters. Failures are values, never exceptions: -1 for no row, -2 for a
// row that lacked a needed column, empty texts, empty lists, zeroed records.
//
// Numbering is the catalogue's own: ItemNo counts from 0; PageNo, TOCNo,
// SectionNo and FootnoteNo are used exactly as stored, so whoever writes a
// catalogue decides them. Rows must be written in reading order: a page,
// section or contents entry with a higher number never starts at a lower
// ItemNo, and a page with a higher PageNo never has a lower first FootnoteNo.
// The lookups by item and by page rely on it to use their indexes.
class Catalogue {
public:
    // Books, groups and libraries. LangId is a primary language number; 0
    // means the book's original language.
    static BookInfo GetBookInfo(int32_t bookId, int32_t langId);
    static QString GetBookViewTitle(int32_t bookId, int32_t langId);
    static QString GetGroupViewTitle(int32_t groupId, int32_t langId);
    // Books in their original languages (all books for library 0); false
    // when a row lacked a column (the list then holds the rows before it).
    static bool ListBooks(int32_t libraryId, std::vector<BookInfo>& books);
    static std::vector<NamedId> ListLibraryGroups(int32_t libraryId, int32_t langId);
    static std::vector<NamedId> ListGroupBooks(int32_t libraryId, int32_t langId, int32_t groupId);
    static int32_t GetLibraryOriginalLang(int32_t libraryId);
    static QString GetLibraryName(int32_t libraryId, int32_t langId);
    static std::vector<int32_t> ListLibraryIds();
    static bool IsBookInLibrary(int32_t libraryId, int32_t bookId);
    // The libraries that hold the book, in number order.
    static std::vector<int32_t> ListLibrariesOfBook(int32_t bookId);
    // Whether the catalogue has a Bks_Books row for the book.
    static bool HasBook(int32_t bookId);
    // Whether ListBooks(0) would list any book.
    static bool HasAnyBook();

    // Table of contents.
    static bool ListTocChildren(int32_t bookId, int32_t parentTocNo, std::vector<int32_t>& children);
    static TocRow GetTocRow(int32_t bookId, int32_t tocNo);
    // (TOCTitle, ItemNo) in TOCNo order as a shared writable list; null when a
    // row lacked a column.
    static std::shared_ptr<ICList<NamedId>> ListToc(int32_t bookId);
    // The title of the last entry at or before the item; of several entries at
    // one item the last in reading order, so a chapter that continues under a
    // new part titles its items.
    static QString GetTocTitleAtItem(int32_t bookId, int32_t itemNo);

    // Pages.
    static int32_t GetMaxPageNo(int32_t bookId);
    static QString GetPageNumber(int32_t bookId, int32_t pageNo);
    static int32_t GetPageItemNo(int32_t bookId, int32_t pageNo);
    static std::vector<int32_t> FindPagesByNumber(int32_t bookId, const QString& label);
    static int32_t GetPageOfItem(int32_t bookId, int32_t itemNo);
    // The printed label of that page; empty when the item is before the first page.
    static QString GetPageLabelOfItem(int32_t bookId, int32_t itemNo);
    static std::vector<PageRow> ListPages(int32_t bookId);

    // Items.
    static int32_t GetItemCount(int32_t bookId);
    static XmlRange GetItemAddress(int32_t bookId, int32_t itemNo);
    // The item's XML text, kept in the book's copy (or, in catalogues from
    // before, in the row); empty when the item is missing or the copy cannot
    // be read, which the user is told once per book.
    static QString GetItemText(int32_t bookId, int32_t itemNo);
    // GetItemText, false with the reason when the copy cannot be read.
    static bool ReadItemText(int32_t bookId, int32_t itemNo, QString& text, QString* error = nullptr);
    // The item's XML text cut from the book's XML file; reports string 145
    // when the file cannot be opened, once until the book is read again (a
    // window reads many items).
    static bool ReadItemXml(int32_t bookId, int32_t itemNo, QString& xml);
    // (1, ItemNo) for an item link, (2, FootnoteNo) for a footnote link,
    // (2, -1) when neither exists, (2, -2) for a footnote row lacking the column.
    static std::pair<int32_t, int32_t> ResolveLinkId(int32_t bookId, int32_t linkId);

    // Sections.
    static SectionRow GetSectionRow(int32_t bookId, int32_t sectionNo);
    static int32_t GetSectionItemNo(int32_t bookId, int32_t sectionNo);
    static int32_t GetSectionOfItem(int32_t bookId, int32_t itemNo);
    static std::vector<SectionRow> ListSections(int32_t bookId);

    // Footnotes.
    static int32_t GetMaxFootnoteNo(int32_t bookId);
    // The first footnote of the page (and its last, when `last` is given);
    // -1 no row, -2 a row lacked a column, -3 the page has no footnotes of its own.
    static int32_t GetPageFootnotes(int32_t bookId, int32_t pageNo, int32_t* last = nullptr);
    static int32_t GetFootnotePage(int32_t bookId, int32_t footnoteNo);
    // Leaves text as it was when there is no such footnote; false when the
    // row lacked the column. A copy that cannot be read gives an empty text,
    // and the user is told once per book; with `error`, it is false instead,
    // with the reason there.
    static bool GetFootnoteText(int32_t bookId, int32_t footnoteNo, QString& text, QString* error = nullptr);
    static XmlRange GetFootnoteAddress(int32_t bookId, int32_t footnoteNo);

    // Identity, style and creators.
    static QString GetBookGuid(int32_t bookId);
    // The GUID a group was imported with; empty when it has none.
    static QString GetGroupGuid(int32_t groupId);
    // BookId and Type of the book with that GUID; both -1 when none.
    static std::pair<int32_t, int32_t> FindBookByGuid(const QString& guid, int32_t type);
    // A GUID as the catalogue keeps it: without blanks and braces. Lookups
    // compare without letter case, so GUIDs that differ only in letter case,
    // braces or blanks name one book.
    static QString NormalizedGuid(const QString& guid);
    // The BookId of the GUID, registering it under a new BookId when it is
    // unknown (inserted tells which); 0 for an empty GUID, -1 when the GUID
    // is stored under another type and cannot be registered again.
    static int32_t RegisterBookGuid(const QString& guid, int32_t type, bool* inserted = nullptr);
    // The BookId RegisterBookGuid gives the next GUID it has not met.
    static int32_t NextBookId();
    static bool UpdateBookStyle(int32_t bookId, const QString& style);
    static CreatorRecord GetMainCreator(int32_t roleId, int32_t bookId);
};
