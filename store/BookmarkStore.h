#pragma once

#include "store/Bookmark.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The user's bookmarks, kept in a small SQLite file of their own (not in a
// library's catalogue, so they follow the user from library to library).
// Every change is one transaction: a change is written whole or not at all.
// Failures are values: 0, false, an empty list or no bookmark, with
// LastError() saying what went wrong.
class BookmarkStore {
public:
    // "bookmarks.db" in the folder of the user settings file:
    // $XDG_CONFIG_HOME/Vesk/bookmarks.db (~/.config/Vesk/bookmarks.db).
    static QString DefaultPath();

    explicit BookmarkStore(const QString& path = DefaultPath());
    BookmarkStore(const BookmarkStore&) = delete;
    BookmarkStore& operator=(const BookmarkStore&) = delete;

    // Opens the file, creating it and its folder when missing. A file that is
    // no bookmarks database, or a damaged one, is moved aside to
    // "<path>.damaged-<yyyyMMdd-hhmmss>" (never deleted), reported through
    // ReportMessage, and an empty store starts in its place. False when the
    // store cannot be used at all: the folder or file cannot be made, another
    // program holds the file, or a newer version of the program wrote it.
    bool Open();
    bool IsOpen() const { return m_database.IsOpen(); }
    const QString& Path() const { return m_path; }
    // Where the last Open moved a damaged file; empty when it moved none.
    const QString& MovedAsidePath() const { return m_movedAside; }
    const QString& LastError() const { return m_lastError; }

    // Stores a bookmark (its id and created are set here, the other fields
    // are kept as given) and returns its id, never reused; 0 when it cannot
    // be stored: no GUID, a negative item, a bookmark already at that item.
    int32_t Add(const Bookmark& bookmark);
    // Changes the note; false for an unknown id.
    bool Rename(int32_t id, const QString& note);
    // False for an unknown id.
    bool Remove(int32_t id);

    // The bookmarks of every book (or of the book with that GUID), grouped
    // by book: books in the order of the smallest BookId stored with their
    // bookmarks, each book's bookmarks by item. Empty with LastError() set
    // when they cannot be read.
    std::vector<Bookmark> List(const QString& bookGuid = QString());
    // The bookmark at that item of that book, if there is one.
    std::optional<Bookmark> Find(const QString& bookGuid, int32_t itemNo);

private:
    enum class FileState { Ready, Damaged, Unusable };

    FileState OpenFile();
    FileState CreateSchema();
    bool MoveAside();
    bool Insert(const Bookmark& bookmark, int32_t& id);
    std::vector<Bookmark> Select(const QString& condition, const std::vector<SqlValue>& parameters);
    bool ChangeOne(int32_t id, const QString& sql, const std::vector<SqlValue>& parameters);
    // Clears LastError(); false (with the reason) when the file is not open.
    bool CheckOpen();
    bool Fail(const QString& message);
    // The message followed by the engine's account of its last failure.
    bool FailWithEngine(const QString& message);

    QString m_path;
    QString m_movedAside;
    QString m_lastError;
    Database m_database;
};
