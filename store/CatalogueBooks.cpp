/*
 * Answers the catalogue's questions about books, groups and libraries by running one SQL statement
 * per lookup and turning its rows into records, titles or lists of numbers. Columns are read by
 * position, so the SELECT lists and the column order of the tables must match the indexes used
 * here. Where a name exists in several languages, the requested one is preferred and the original
 * language is the usual fallback; single titles leave that choice to the query object, while lists
 * make it in ListInLanguage, which needs the rows of one identifier to arrive together.
 */
#include "store/Catalogue.h"

#include "store/CatalogueQuery.h"

namespace {

// Bks_Books.* followed by Bks_BooksInformation.*: columns 0-10, 12 and 14-18
// ("FIPA" and the second BookId are not read). The book's own style is read
// whole: it is the user's saved style sheet.
bool ReadBookInfo(const Cursor& row, BookInfo& info)
{
    // The chain stops at the first column that cannot be read and leaves the record partly filled,
    // so callers read into a fresh local record and drop it on failure. Bks_Books takes columns 0
    // to 12, which puts the LangId of Bks_BooksInformation at 14 and its ViewTitle at 16.
    return row.ReadInt(0, info.BookId) && row.ReadInt(1, info.GroupId) && row.ReadInt16(2, info.VolumeNo)
        && row.ReadInt16(3, info.PagesNumber) && row.ReadInt(4, info.OriginalLangId) && row.ReadInt16(5, info.TypeId)
        && row.ReadInt16(6, info.SizeId) && row.ReadInt16(7, info.TimePeriodId)
        && row.ReadText(8, info.PublishYear, BookInfo::PublishYearCapacity)
        && row.ReadText(9, info.Resource, BookInfo::ResourceCapacity)
        && row.ReadText(10, info.Picture, BookInfo::PictureCapacity) && row.ReadText(12, info.Style)
        && row.ReadInt(14, info.LangId) && row.ReadText(15, info.Title, BookInfo::TitleCapacity)
        && row.ReadText(16, info.ViewTitle, BookInfo::TitleCapacity)
        && row.ReadText(17, info.Publisher, BookInfo::TitleCapacity)
        && row.ReadText(18, info.PublishAddress, BookInfo::PublishAddressCapacity);
}

// Rows (identifier, ViewTitle, LangId, OriginalLangId); consecutive rows with
// the same identifier form one entry. Each entry is listed once, titled in the
// requested language when it has a row in it, else in its original language,
// else by its last row read. A row that lacks a column ends the list.
std::vector<NamedId> ListInLanguage(CatalogueQuery& query, int32_t langId)
{
    std::vector<NamedId> entries;
    bool pending = false;
    bool requested = false;
    bool original = false;
    NamedId entry;
    while (query.Step()) {
        int32_t id = 0, rowLang = 0, originalLang = 0;
        QString title;
        const Cursor& row = query.Row();
        if (!row.ReadInt(0, id) || !row.ReadText(1, title) || !row.ReadInt(2, rowLang) || !row.ReadInt(3, originalLang))
            break;
        // Until the first row has been taken, entry.id means nothing, so pending is tested before
        // it.
        if (!pending || id != entry.id) {
            if (pending)
                entries.push_back(entry);
            pending = true;
            // The first row's title stands, whatever its language, until a better one comes. For
            // langId 3 and original language 1, rows in languages 5, 1, 7 give the title of 5,
            // then that of 1, and 7 is passed over; a later row in 3 would still replace it.
            entry = NamedId{title, id};
            requested = rowLang == langId;
            original = rowLang == originalLang;
            continue;
        }
        // Nothing beats the requested language, so the entry's remaining rows are only skipped.
        if (requested)
            continue;
        if (rowLang == langId) {
            entry.title = title;
            requested = true;
        } else if (rowLang == originalLang) {
            entry.title = title;
            original = true;
        } else if (!original) {
            entry.title = title;
        }
    }
    // The last entry has no following identifier to push it. This also keeps the entry in progress
    // when an unreadable row ended the loop.
    if (pending)
        entries.push_back(entry);
    return entries;
}

} // namespace

// For a given language the method first calls itself with 0 to learn the book's original language;
// that inner call does not recurse again. The main query then admits rows in either language.
BookInfo Catalogue::GetBookInfo(int32_t bookId, int32_t langId)
{
    const int32_t originalLang = langId != 0 ? GetBookInfo(bookId, 0).OriginalLangId : 0;
    // The two statements take three parameters and one, so the value list below must switch on the
    // same condition.
    CatalogueQuery query(langId != 0
            ? "SELECT Bks_Books.*, Bks_BooksInformation.* FROM Bks_BooksInformation INNER JOIN Bks_Books ON "
              "Bks_BooksInformation.BookId = Bks_Books.BookId WHERE Bks_Books.BookId = ? AND "
              "Bks_BooksInformation.LangId IN (?, ?);"
            : "SELECT Bks_Books.*, Bks_BooksInformation.* FROM Bks_BooksInformation INNER JOIN Bks_Books ON "
              "Bks_BooksInformation.BookId = Bks_Books.BookId WHERE Bks_Books.BookId = ? AND "
              "Bks_BooksInformation.LangId IN (Bks_Books.OriginalLangId);",
        langId != 0 ? std::vector<SqlValue>{bookId, langId, originalLang} : std::vector<SqlValue>{bookId});
    BookInfo info;
    while (query.Step()) {
        BookInfo row;
        // An unreadable row discards a row accepted before it as well: the caller gets an empty
        // record, not the fallback.
        if (!ReadBookInfo(query.Row(), row))
            return BookInfo();
        // Each row replaces the one before until the requested language turns up. With langId 9
        // and original language 1, a row in 1 is kept as fallback and a row in 9, before or after
        // it, wins.
        info = row;
        if (row.LangId == langId)
            break;
    }
    return info;
}

QString Catalogue::GetBookViewTitle(int32_t bookId, int32_t langId)
{
    const int32_t originalLang = GetBookInfo(bookId, 0).OriginalLangId;
    CatalogueQuery query("SELECT Bks_BooksInformation.* FROM Bks_BooksInformation INNER JOIN Bks_Books ON "
                         "Bks_BooksInformation.BookId = Bks_Books.BookId WHERE Bks_Books.BookId = ? AND "
                         "Bks_BooksInformation.LangId IN (?, ?);",
                         {bookId, langId, originalLang});
    // Only Bks_BooksInformation is selected here, so LangId and ViewTitle are columns 1 and 3, not
    // 14 and 16 as in ReadBookInfo.
    return query.TitleInLanguage(1, 3, BookInfo::TitleCapacity, langId);
}

QString Catalogue::GetGroupViewTitle(int32_t groupId, int32_t langId)
{
    // Unlike the book query, this one returns the group's rows in every language.
    CatalogueQuery query("SELECT * FROM Bks_BookGroupsInfo WHERE GroupId = ?", {groupId});
    return query.TitleInLanguage(1, 3, BookInfo::TitleCapacity, langId);
}

// Appends to books without clearing it. For library 0 the join with Bks_LibrariesBooks is left
// out, so books that belong to no library are listed too, and a book held by two libraries does
// not appear twice.
bool Catalogue::ListBooks(int32_t libraryId, std::vector<BookInfo>& books)
{
    CatalogueQuery query(libraryId != 0
            ? "SELECT Bks_Books.*, Bks_BooksInformation.* FROM Bks_BooksInformation INNER JOIN Bks_Books ON "
              "Bks_BooksInformation.BookId = Bks_Books.BookId INNER JOIN Bks_LibrariesBooks ON Bks_Books.BookId = "
              "Bks_LibrariesBooks.BookId WHERE Bks_BooksInformation.LangId IN (Bks_Books.OriginalLangId) AND "
              "Bks_LibrariesBooks.LibraryId=?;"
            : "SELECT Bks_Books.*, Bks_BooksInformation.* FROM Bks_BooksInformation INNER JOIN Bks_Books ON "
              "Bks_BooksInformation.BookId = Bks_Books.BookId WHERE Bks_BooksInformation.LangId IN "
              "(Bks_Books.OriginalLangId);",
        libraryId != 0 ? std::vector<SqlValue>{libraryId} : std::vector<SqlValue>{});
    while (query.Step()) {
        BookInfo info;
        if (!ReadBookInfo(query.Row(), info))
            return false;
        // Rows with BookId 0 are passed over without ending the list; HasAnyBook leaves them out
        // in its SQL and has to stay in step.
        if (info.BookId != 0)
            books.push_back(info);
    }
    return true;
}

std::vector<NamedId> Catalogue::ListLibraryGroups(int32_t libraryId, int32_t langId)
{
    // The join yields a group's rows once for every book of it in the library; GROUP BY folds
    // these repeats. ORDER BY GroupId then brings the languages of one group together, as
    // ListInLanguage requires.
    CatalogueQuery query(
        "SELECT Bks_BookGroupsInfo.GroupId, Bks_BookGroupsInfo.ViewTitle, Bks_BookGroupsInfo.LangId, "
        "Bks_BookGroups.OriginalLangId FROM Bks_Books INNER JOIN Bks_BookGroupsInfo ON Bks_Books.GroupId = "
        "Bks_BookGroupsInfo.GroupId INNER JOIN Bks_LibrariesBooks ON Bks_Books.BookId = Bks_LibrariesBooks.BookId "
        "INNER JOIN Bks_BookGroups ON Bks_Books.GroupId = Bks_BookGroups.GroupId WHERE "
        "(Bks_LibrariesBooks.LibraryId = ?) GROUP BY Bks_BookGroupsInfo.GroupId, Bks_BookGroupsInfo.ViewTitle, "
        "Bks_BookGroupsInfo.LangId, Bks_BookGroups.OriginalLangId ORDER BY Bks_BookGroupsInfo.GroupId;",
        {libraryId});
    return ListInLanguage(query, langId);
}

// The language is not part of the WHERE clause: rows in all languages are fetched and langId only
// picks the title. The bound values are the library and then the group, which is not the order of
// the arguments.
std::vector<NamedId> Catalogue::ListGroupBooks(int32_t libraryId, int32_t langId, int32_t groupId)
{
    // BookId after VolumeNo keeps the rows of one book together when several
    // books share a volume number (as ungrouped books do).
    CatalogueQuery query(
        "SELECT Bks_Books.BookId, Bks_BooksInformation.ViewTitle, Bks_BooksInformation.LangId, "
        "Bks_Books.OriginalLangId FROM Bks_BooksInformation INNER JOIN Bks_Books ON Bks_BooksInformation.BookId = "
        "Bks_Books.BookId INNER JOIN Bks_LibrariesBooks ON Bks_LibrariesBooks.BookId = Bks_BooksInformation.BookId "
        "WHERE Bks_LibrariesBooks.libraryId= ? and Bks_Books.GroupId = ? ORDER BY Bks_Books.VolumeNo, Bks_Books.BookId;",
        {libraryId, groupId});
    return ListInLanguage(query, langId);
}

int32_t Catalogue::GetLibraryOriginalLang(int32_t libraryId)
{
    CatalogueQuery query("SELECT OriginalLangId FROM Bks_Libraries WHERE LibraryId=?;", {libraryId});
    int32_t lang = -1;
    // Step has to succeed before the row may be read; a missing library and an unreadable column
    // both give -1.
    if (!query.Step() || !query.Row().ReadInt(0, lang))
        return -1;
    return lang;
}

QString Catalogue::GetLibraryName(int32_t libraryId, int32_t langId)
{
    const int32_t originalLang = GetLibraryOriginalLang(libraryId);
    CatalogueQuery query("SELECT Bks_LibrariesInformation.* FROM Bks_LibrariesInformation INNER JOIN Bks_Libraries ON "
                         "Bks_LibrariesInformation.LibraryId = Bks_Libraries.LibraryId WHERE Bks_Libraries.LibraryId = ? "
                         "AND Bks_LibrariesInformation.LangId IN (?, ?);",
                         {libraryId, langId, originalLang});
    // The title is column 2 in this table, where the book and group tables have it in column 3.
    return query.TitleInLanguage(1, 2, BookInfo::TitleCapacity, langId);
}

std::vector<int32_t> Catalogue::ListLibraryIds()
{
    CatalogueQuery query("SELECT * FROM Bks_Libraries", {});
    std::vector<int32_t> ids;
    while (query.Step()) {
        int32_t id = 0, parent = 0, lang = 0;
        // The second and third columns are read only as a check: a row lacking either ends the
        // list, and the numbers before it are kept.
        if (!query.Row().ReadInt(0, id) || !query.Row().ReadInt(1, parent) || !query.Row().ReadInt(2, lang))
            break;
        ids.push_back(id);
    }
    return ids;
}

bool Catalogue::IsBookInLibrary(int32_t libraryId, int32_t bookId)
{
    CatalogueQuery query("SELECT BookId FROM Bks_LibrariesBooks WHERE LibraryId=? AND BookId=?;", {libraryId, bookId});
    // The first step tells whether a row exists; no column needs reading.
    return query.Step();
}

std::vector<int32_t> Catalogue::ListLibrariesOfBook(int32_t bookId)
{
    CatalogueQuery query("SELECT LibraryId FROM Bks_LibrariesBooks WHERE BookId=? ORDER BY LibraryId;", {bookId});
    std::vector<int32_t> ids;
    int32_t id = 0;
    while (query.Step() && query.Row().ReadInt(0, id))
        ids.push_back(id);
    return ids;
}

// Looks at Bks_Books alone, so a book without any Bks_BooksInformation row counts here although
// ListBooks would not list it.
bool Catalogue::HasBook(int32_t bookId)
{
    CatalogueQuery query("SELECT BookId FROM Bks_Books WHERE BookId=?;", {bookId});
    return query.Step();
}

bool Catalogue::HasAnyBook()
{
    // Uses the same join and language condition as ListBooks(0), and LIMIT 1 ends the search at
    // the first match.
    CatalogueQuery query("SELECT Bks_Books.BookId FROM Bks_BooksInformation INNER JOIN Bks_Books ON "
                         "Bks_BooksInformation.BookId = Bks_Books.BookId WHERE Bks_BooksInformation.LangId IN "
                         "(Bks_Books.OriginalLangId) AND Bks_Books.BookId <> 0 LIMIT 1;",
                         {});
    return query.Step();
}
