/*
 * Keeps bookmarks in an SQLite file and guards that file's condition. Open sorts the file into
 * ready, damaged or unusable; only a damaged one is moved aside and replaced, while an unusable
 * one is left where it is. After that, changes run inside a transaction and reads go through one
 * shared query. Public operations clear the last error when they start, so an empty result with an
 * empty error means that nothing was found.
 */
#include "store/BookmarkStore.h"

#include "base/Reporter.h"
#include "base/UserSettings.h"
#include "store/Cursor.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// Stored as the file's user_version; a file of a higher version is left alone.
constexpr int kSchemaVersion = 1;

// AUTOINCREMENT keeps the id of a removed bookmark from being given out again, and UNIQUE holds
// the one bookmark per item rule in the file itself. The version number at the end has to match
// kSchemaVersion, or the next Open would take the file for a foreign one.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS Bookmarks ("
    "  Id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  BookGuid TEXT NOT NULL,"
    "  BookId INTEGER NOT NULL,"
    "  ItemNo INTEGER NOT NULL,"
    "  Note TEXT NOT NULL DEFAULT '',"
    "  Created TEXT NOT NULL,"
    "  BookTitle TEXT NOT NULL DEFAULT '',"
    "  SectionTitle TEXT NOT NULL DEFAULT '',"
    "  PageLabel TEXT NOT NULL DEFAULT '',"
    "  UNIQUE (BookGuid, ItemNo));"
    "PRAGMA user_version = 1;";

// ReadBookmark reads these columns by position, so the order here and the indexes there must
// change together.
const QString kColumns = QStringLiteral("Id, BookGuid, BookId, ItemNo, Note, Created, BookTitle, SectionTitle, PageLabel");

bool ReadBookmark(const Cursor& row, Bookmark& bookmark)
{
    QString created;
    const bool read = row.ReadInt(0, bookmark.id) && row.ReadText(1, bookmark.bookGuid) && row.ReadInt(2, bookmark.bookId)
        && row.ReadInt(3, bookmark.itemNo) && row.ReadText(4, bookmark.note) && row.ReadText(5, created)
        && row.ReadText(6, bookmark.bookTitle) && row.ReadText(7, bookmark.sectionTitle) && row.ReadText(8, bookmark.pageLabel);
    // A time that cannot be parsed gives an invalid QDateTime but does not make the row fail.
    bookmark.created = QDateTime::fromString(created, Qt::ISODateWithMs);
    return read;
}

// Result codes that say the file is no database, or a damaged one.
bool IsDamage(int code)
{
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

} // namespace

QString BookmarkStore::DefaultPath()
{
    return QFileInfo(OpenUserSettings()->fileName()).dir().filePath(QStringLiteral("bookmarks.db"));
}

BookmarkStore::BookmarkStore(const QString& path) : m_path(path) {}

// Returns false so that a caller can record the reason and leave in one statement.
bool BookmarkStore::Fail(const QString& message)
{
    m_lastError = message;
    return false;
}

// The engine keeps only the outcome of its latest call on the connection, so this must be called
// before anything else uses the database.
bool BookmarkStore::FailWithEngine(const QString& message)
{
    return Fail(QStringLiteral("%1: %2").arg(message, QString::fromUtf8(sqlite3_errmsg(m_database.Handle()))));
}

bool BookmarkStore::CheckOpen()
{
    m_lastError.clear();
    return IsOpen() || Fail(QStringLiteral("the bookmarks file %1 is not open").arg(m_path));
}

bool BookmarkStore::Open()
{
    m_movedAside.clear();
    m_lastError.clear();
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return Fail(QStringLiteral("cannot create the folder %1").arg(folder));
    FileState state = OpenFile();
    if (state == FileState::Damaged) {
        const QString damage = m_lastError;
        // The connection is closed before the rename, so it does not go on using the file under
        // its new name.
        m_database.Close();
        if (!MoveAside())
            return false;
        ReportMessage(QStringLiteral("The bookmarks file %1 %2. It was moved to %3 and an empty bookmarks file was started.")
                          .arg(m_path, damage, m_movedAside),
                      MessageKind::Warning);
        m_lastError.clear();
        // The replacement is tried only once: a second damaged result ends in failure and does not
        // move files in a loop.
        state = OpenFile();
    }
    if (state == FileState::Ready)
        return true;
    // The reasons recorded for a damaged file are phrases such as "is not a bookmarks file", so
    // the subject is put in front here. The reasons for an unusable file already name it.
    if (state == FileState::Damaged)
        m_lastError = QStringLiteral("the bookmarks file %1 %2").arg(m_path, m_lastError);
    m_database.Close();
    return false;
}

// Sorts the file by a fixed order of tests: can it be opened, are its pages sound, does it hold
// tables, and are they of this version. Damaged leads Open to move the file away, so any failure
// that may lie outside the file, such as a lock, has to come back as Unusable.
BookmarkStore::FileState BookmarkStore::OpenFile()
{
    const int opened = m_database.Open(m_path);
    if (opened != SQLITE_OK) {
        Fail(QStringLiteral("cannot open the bookmarks file %1: %2").arg(m_path, QString::fromUtf8(sqlite3_errstr(opened))));
        return FileState::Unusable;
    }
    // Opening succeeds on any file; reading every page shows whether it is an
    // undamaged database.
    {
        Statement check(m_database, QStringLiteral("PRAGMA quick_check;"));
        Cursor row(check);
        QString verdict;
        const bool read = row.Step() && row.ReadText(0, verdict);
        const int code = sqlite3_errcode(m_database.Handle());
        if (!read && IsDamage(code)) {
            Fail(QStringLiteral("is not a readable database (%1)").arg(QString::fromUtf8(sqlite3_errstr(code))));
            return FileState::Damaged;
        }
        if (!read) {
            FailWithEngine(QStringLiteral("cannot read the bookmarks file %1").arg(m_path));
            return FileState::Unusable;
        }
        // quick_check gives the single row "ok" for a sound database; otherwise its first row
        // describes a problem and is quoted in the message.
        if (verdict != QStringLiteral("ok")) {
            Fail(QStringLiteral("is damaged (%1)").arg(verdict));
            return FileState::Damaged;
        }
    }
    int32_t version = 0, tables = 0, bookmarkTables = 0;
    {
        Statement versionQuery(m_database, QStringLiteral("PRAGMA user_version;"));
        // SQLite's own tables, such as the sqlite_sequence that AUTOINCREMENT brings, are not
        // counted; the escape makes the underscore literal, as LIKE would match any character
        // there. SUM over no rows is NULL, hence IFNULL. A new file gives 0 and 0, one made by
        // kSchema gives 1 and 1.
        Statement tablesQuery(m_database, QStringLiteral("SELECT COUNT(*), IFNULL(SUM(name = 'Bookmarks'), 0) FROM sqlite_master "
                                                         "WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!';"));
        Cursor versionRow(versionQuery);
        Cursor tableRow(tablesQuery);
        if (!versionRow.Step() || !versionRow.ReadInt(0, version) || !tableRow.Step() || !tableRow.ReadInt(0, tables)
            || !tableRow.ReadInt(1, bookmarkTables)) {
            FailWithEngine(QStringLiteral("cannot read the bookmarks file %1").arg(m_path));
            return FileState::Unusable;
        }
    }
    // A file that was just created has no tables and version 0, so this must come before the
    // version test, which would call it damaged.
    if (tables == 0)
        return CreateSchema();
    // Tested before the table check, so a newer file is left in place even if its tables are laid
    // out differently.
    if (version > kSchemaVersion) {
        Fail(QStringLiteral("the bookmarks file %1 was written by a newer version of the program").arg(m_path));
        return FileState::Unusable;
    }
    // A sound database of another program ends here too: with version 0 and three tables it is
    // moved aside like a damaged one.
    if (version != kSchemaVersion || bookmarkTables != 1) {
        Fail(QStringLiteral("is not a bookmarks file"));
        return FileState::Damaged;
    }
    return FileState::Ready;
}

BookmarkStore::FileState BookmarkStore::CreateSchema()
{
    Transaction transaction(m_database);
    // The table and the version number are committed together, so a file with the table but
    // without its version is not left behind.
    if (!transaction.Begin() || m_database.Execute(kSchema) != SQLITE_OK || !transaction.Commit()) {
        FailWithEngine(QStringLiteral("cannot create the bookmarks file %1").arg(m_path));
        return FileState::Unusable;
    }
    return FileState::Ready;
}

bool BookmarkStore::MoveAside()
{
    const QString base = m_path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = base;
    // Two moves within the same second would share a name, so a number is added from 2 on: the
    // base name, then base-2, then base-3. QFile::rename does not replace an existing file.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QStringLiteral("%1-%2").arg(base).arg(n);
    QFile file(m_path);
    if (!file.rename(target))
        return Fail(QStringLiteral("cannot move the damaged bookmarks file %1 aside: %2").arg(m_path, file.errorString()));
    m_movedAside = target;
    return true;
}

int32_t BookmarkStore::Add(const Bookmark& bookmark)
{
    int32_t id = 0;
    // Insert sets the id before it commits, so the id counts only when Insert returns true.
    return Insert(bookmark, id) ? id : 0;
}

bool BookmarkStore::Insert(const Bookmark& bookmark, int32_t& id)
{
    if (!CheckOpen())
        return false;
    if (bookmark.bookGuid.isEmpty())
        return Fail(QStringLiteral("a bookmark needs its book's GUID"));
    if (bookmark.itemNo < 0)
        return Fail(QStringLiteral("item numbers count from 0, not %1").arg(bookmark.itemNo));
    Transaction transaction(m_database);
    if (!transaction.Begin())
        return FailWithEngine(QStringLiteral("cannot write the bookmarks file %1").arg(m_path));
    // The lookup runs inside the same transaction as the insert. It gives a message naming the
    // existing bookmark, where the UNIQUE rule alone would give a bare constraint error.
    if (const auto existing = Find(bookmark.bookGuid, bookmark.itemNo))
        return Fail(QStringLiteral("item %1 of that book already has bookmark %2").arg(bookmark.itemNo).arg(existing->id));
    // Find returns no bookmark both when there is none and when reading failed. CheckOpen cleared
    // the error at its start, so any text now means a failed read.
    if (!m_lastError.isEmpty())
        return false;
    const QString created = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    Statement insert(m_database,
                     QStringLiteral("INSERT INTO Bookmarks (BookGuid, BookId, ItemNo, Note, Created, BookTitle, SectionTitle, PageLabel) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?);"),
                     {bookmark.bookGuid, int64_t(bookmark.bookId), int64_t(bookmark.itemNo), bookmark.note, created,
                      bookmark.bookTitle, bookmark.sectionTitle, bookmark.pageLabel});
    if (insert.Execute() != SQLITE_DONE)
        return FailWithEngine(QStringLiteral("cannot add the bookmark"));
    // Id is an INTEGER PRIMARY KEY and therefore the rowid itself.
    id = static_cast<int32_t>(sqlite3_last_insert_rowid(m_database.Handle()));
    if (!transaction.Commit())
        return FailWithEngine(QStringLiteral("cannot write the bookmarks file %1").arg(m_path));
    return true;
}

bool BookmarkStore::Rename(int32_t id, const QString& note)
{
    return ChangeOne(id, QStringLiteral("UPDATE Bookmarks SET Note = ? WHERE Id = ?;"), {note, int64_t(id)});
}

bool BookmarkStore::Remove(int32_t id)
{
    return ChangeOne(id, QStringLiteral("DELETE FROM Bookmarks WHERE Id = ?;"), {int64_t(id)});
}

// Shared by Rename and Remove; the parameters must follow the order of the question marks in the
// statement.
bool BookmarkStore::ChangeOne(int32_t id, const QString& sql, const std::vector<SqlValue>& parameters)
{
    if (!CheckOpen())
        return false;
    Transaction transaction(m_database);
    if (!transaction.Begin())
        return FailWithEngine(QStringLiteral("cannot write the bookmarks file %1").arg(m_path));
    Statement change(m_database, sql, parameters);
    if (change.Execute() != SQLITE_DONE)
        return FailWithEngine(QStringLiteral("cannot change bookmark %1").arg(id));
    // An unknown id is no error to SQLite, it just matches no row. An update that writes the same
    // note again still counts its row, so it is not mistaken for an unknown id.
    if (sqlite3_changes(m_database.Handle()) == 0)
        return Fail(QStringLiteral("no bookmark %1").arg(id));
    if (!transaction.Commit())
        return FailWithEngine(QStringLiteral("cannot write the bookmarks file %1").arg(m_path));
    return true;
}

std::vector<Bookmark> BookmarkStore::List(const QString& bookGuid)
{
    if (bookGuid.isEmpty())
        return Select(QString(), {});
    return Select(QStringLiteral("WHERE BookGuid = ?"), {bookGuid});
}

std::optional<Bookmark> BookmarkStore::Find(const QString& bookGuid, int32_t itemNo)
{
    // UNIQUE on GUID and item allows at most one row, so the first is the only one.
    std::vector<Bookmark> found = Select(QStringLiteral("WHERE BookGuid = ? AND ItemNo = ?"), {bookGuid, int64_t(itemNo)});
    if (found.empty())
        return std::nullopt;
    return found.front();
}

std::vector<Bookmark> BookmarkStore::Select(const QString& condition, const std::vector<SqlValue>& parameters)
{
    if (!CheckOpen())
        return {};
    // The window gives all bookmarks of a book the smallest BookId among them. If one book was
    // marked as 7 and later as 3, and another as 5, the first book's rows all sort under 3 and
    // stay together ahead of the other. BookGuid then separates books with the same smallest
    // number.
    Statement query(m_database,
                    QStringLiteral("SELECT %1 FROM Bookmarks %2 ORDER BY MIN(BookId) OVER (PARTITION BY BookGuid), BookGuid, ItemNo, Id;")
                        .arg(kColumns, condition),
                    parameters);
    if (!query.IsValid()) {
        FailWithEngine(QStringLiteral("cannot read the bookmarks file %1").arg(m_path));
        return {};
    }
    std::vector<Bookmark> bookmarks;
    Cursor row(query);
    while (row.Step()) {
        Bookmark bookmark;
        if (!ReadBookmark(row, bookmark)) {
            Fail(QStringLiteral("cannot read the bookmarks file %1").arg(m_path));
            // One unreadable row drops the whole list, so a caller does not take a partial list
            // for a complete one.
            return {};
        }
        bookmarks.push_back(bookmark);
    }
    // Stepping stops at the end and on an error alike: the engine tells which.
    const int code = sqlite3_errcode(m_database.Handle());
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) {
        FailWithEngine(QStringLiteral("cannot read the bookmarks file %1").arg(m_path));
        return {};
    }
    return bookmarks;
}
