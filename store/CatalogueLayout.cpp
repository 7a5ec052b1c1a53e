#include "store/CatalogueLayout.h"

#include "base/DataPaths.h"
#include "store/Database.h"
#include "store/LibraryWriteLock.h"
#include "store/Transaction.h"

#include <QFile>

#include <cstring>
#include <memory>

#include <sqlite3.h>

namespace CatalogueLayout {

namespace {

// Indexes for the queries that look up a book's pages, sections, contents
// entries, footnote pages and link targets by item or footnote number; without
// them each such lookup would scan the whole book. An item's link id is
// almost always its number + 1, which the primary key finds; only the other
// ids are indexed.
constexpr const char* kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS [IX_BooksPages_Item] ON [Bks_BooksPages] (\"BookId\", \"ItemNo\", \"PageNo\")",
    "CREATE INDEX IF NOT EXISTS [IX_BooksSections_Item] ON [Bks_BooksSections] (\"BookId\", \"ItemNo\")",
    "CREATE INDEX IF NOT EXISTS [IX_BooksTOC_Item] ON [Bks_BooksTOC] (\"BookId\", \"ItemNo\")",
    "CREATE INDEX IF NOT EXISTS [IX_BooksTOC_Parent] ON [Bks_BooksTOC] (\"BookId\", \"ParentTOCNo\", \"TOCNo\")",
    "CREATE INDEX IF NOT EXISTS [IX_FootnotesPages_Footnote] ON [Bks_FootnotesPages] (\"BookId\", \"FootnoteNo\")",
    "CREATE INDEX IF NOT EXISTS [IX_BooksItems_OtherItemId] ON [Bks_BooksItems] (\"BookId\", \"ItemId\") "
    "WHERE \"ItemId\" IS NOT \"ItemNo\" + 1",
    "CREATE INDEX IF NOT EXISTS [IX_FootnotesItems_FootnoteId] ON [Bks_FootnotesItems] (\"BookId\", \"FootnoteId\")",
};

// A table whose rows name their texts in the book's copy: the first five
// columns are copied as they are, then come ParagText and ParagSize.
struct TextTable {
    const char* name;
    const char* numberColumn;
    int addressColumn;
};

constexpr TextTable kTextTables[] = {
    {"Bks_BooksItems", "ItemNo", 3},
    {"Bks_FootnotesItems", "FootnoteNo", 4},
};

constexpr int kCopiedColumns = 5, kTextColumn = 5, kSizeColumn = 6;

// Tables keyed by their composite key alone, whose rows are copied as they
// are; earlier catalogues gave them a row id and a second tree for the key.
constexpr const char* kKeyedTables[] = {"Bks_BooksPages", "Bks_BooksSections", "Bks_BooksTOC", "Bks_FootnotesPages"};

// The index of every item's link id that earlier catalogues kept.
constexpr const char* kEarlierLinkIndex = "IX_BooksItems_ItemId";

// The engine's statement, finalized when it goes.
using EngineStatement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

EngineStatement Prepare(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr);
    return EngineStatement(statement, &sqlite3_finalize);
}

bool Fail(sqlite3* db, const QString& what, QString* error)
{
    if (error)
        *error = QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db)));
    return false;
}

bool Run(sqlite3* db, const QByteArray& sql, QString* error)
{
    return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
        || Fail(db, QStringLiteral("cannot change the catalogue's layout (%1)").arg(QString::fromUtf8(sql).section(u' ', 0, 2)), error);
}

// Whether the table has a row id, or (when `column` is given) lacks that
// column; false for a table the catalogue does not have.
bool TableIsOutdated(sqlite3* db, const char* table, const char* column = nullptr)
{
    EngineStatement statement = Prepare(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?;");
    sqlite3_bind_text(statement.get(), 1, table, -1, SQLITE_STATIC);
    if (sqlite3_step(statement.get()) != SQLITE_ROW)
        return false;
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    return !sql.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive)
        || (column && !sql.contains(QStringLiteral("\"%1\"").arg(QLatin1String(column)), Qt::CaseInsensitive));
}

bool TextTableIsOutdated(sqlite3* db, const char* table)
{
    return TableIsOutdated(db, table, "ParagSize");
}

bool HasIndex(sqlite3* db, const char* index)
{
    EngineStatement statement = Prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?;");
    sqlite3_bind_text(statement.get(), 1, index, -1, SQLITE_STATIC);
    return sqlite3_step(statement.get()) == SQLITE_ROW;
}

QString CreateStatementOf(const char* table)
{
    const QString start = QStringLiteral("CREATE TABLE [%1]").arg(QLatin1String(table));
    for (const QString& statement : SchemaStatements()) {
        if (statement.trimmed().startsWith(start))
            return statement;
    }
    return QString();
}

// The book's copy, read whole (empty when there is none).
QByteArray CopyOf(int bookId)
{
    QFile file(DataPaths::BookXmlFile(bookId));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the row's text (column kTextColumn) is the copy's bytes at the
// row's address.
bool TextIsInCopy(sqlite3_stmt* row, int addressColumn, const QByteArray& copy)
{
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, kTextColumn));
    const qint64 size = sqlite3_column_bytes(row, kTextColumn);
    const qint64 address = sqlite3_column_int64(row, addressColumn);
    return text && address >= 0 && address <= copy.size() && size <= copy.size() - address
        && QByteArrayView(copy).sliced(address, size) == QByteArrayView(text, size);
}

// Renames the table to its name + "_Earlier" and makes it anew as the
// schema has it.
bool RenameAndCreate(sqlite3* db, const QByteArray& name, QString* error)
{
    const QString create = CreateStatementOf(name.constData());
    if (create.isEmpty()) {
        if (error)
            *error = QStringLiteral("the schema has no table %1").arg(QString::fromLatin1(name));
        return false;
    }
    return Run(db, "ALTER TABLE [" + name + "] RENAME TO [" + name + "_Earlier];", error) && Run(db, create.toUtf8(), error);
}

// Copies the rows of a keyed table into the table as the schema makes it.
bool MoveKeyedRows(sqlite3* db, const QByteArray& name, QString* error)
{
    return RenameAndCreate(db, name, error) && Run(db, "INSERT INTO [" + name + "] SELECT * FROM [" + name + "_Earlier];", error)
        && Run(db, "DROP TABLE [" + name + "_Earlier];", error);
}

// Moves the table's rows into the table as the schema makes it.
bool MoveRows(sqlite3* db, const TextTable& table, QString* error)
{
    const QByteArray name = table.name;
    const QByteArray earlier = name + "_Earlier";
    if (!RenameAndCreate(db, name, error))
        return false;
    EngineStatement rows = Prepare(db, "SELECT * FROM [" + earlier + "] ORDER BY BookId, " + table.numberColumn + ";");
    EngineStatement insert = Prepare(db, "INSERT INTO [" + name + "] VALUES (?, ?, ?, ?, ?, ?, ?);");
    if (!rows || !insert || sqlite3_column_count(rows.get()) <= kTextColumn)
        return Fail(db, QStringLiteral("cannot read the rows of %1").arg(QString::fromLatin1(name)), error);
    const bool hasSize = sqlite3_column_count(rows.get()) > kSizeColumn;
    int bookId = 0;
    bool first = true;
    QByteArray copy;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        if (first || sqlite3_column_int(row, 0) != bookId) {
            first = false;
            bookId = sqlite3_column_int(row, 0);
            copy = CopyOf(bookId);
        }
        for (int column = 0; column < kCopiedColumns; ++column)
            sqlite3_bind_value(insert.get(), column + 1, sqlite3_column_value(row, column));
        if (sqlite3_column_type(row, kTextColumn) == SQLITE_NULL) {
            sqlite3_bind_null(insert.get(), kTextColumn + 1);
            if (hasSize)
                sqlite3_bind_value(insert.get(), kSizeColumn + 1, sqlite3_column_value(row, kSizeColumn));
            else
                sqlite3_bind_null(insert.get(), kSizeColumn + 1);
        } else if (TextIsInCopy(row, table.addressColumn, copy)) {
            sqlite3_bind_null(insert.get(), kTextColumn + 1);
            sqlite3_bind_int64(insert.get(), kSizeColumn + 1, sqlite3_column_bytes(row, kTextColumn));
        } else {
            sqlite3_bind_value(insert.get(), kTextColumn + 1, sqlite3_column_value(row, kTextColumn));
            sqlite3_bind_null(insert.get(), kSizeColumn + 1);
        }
        const int inserted = sqlite3_step(insert.get());
        sqlite3_reset(insert.get());
        if (inserted != SQLITE_DONE)
            return Fail(db, QStringLiteral("cannot write the rows of %1").arg(QString::fromLatin1(name)), error);
    }
    if (step != SQLITE_DONE)
        return Fail(db, QStringLiteral("cannot read the rows of %1").arg(QString::fromLatin1(name)), error);
    rows.reset();
    insert.reset();
    return Run(db, "DROP TABLE [" + earlier + "];", error);
}

} // namespace

QStringList SchemaStatements()
{
    QFile file(QStringLiteral(":/vesk/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList statements;
    for (const QString& piece : QString::fromUtf8(file.readAll()).split(u';', Qt::SkipEmptyParts)) {
        if (!piece.trimmed().isEmpty())
            statements.append(piece);
    }
    for (const char* index : kIndexes)
        statements.append(QString::fromLatin1(index));
    return statements;
}

bool IsOutdated(Database& database)
{
    for (const TextTable& table : kTextTables) {
        if (TextTableIsOutdated(database.Handle(), table.name))
            return true;
    }
    for (const char* table : kKeyedTables) {
        if (TableIsOutdated(database.Handle(), table))
            return true;
    }
    return HasIndex(database.Handle(), kEarlierLinkIndex);
}

bool Update(Database& database, QString* error)
{
    if (!database.IsOpen() || !IsOutdated(database))
        return true;
    LibraryWriteLock lock(DataPaths::DataFolder());
    if (!lock.Acquire(std::chrono::milliseconds(0)))
        return true;
    return UpdateLocked(database, error);
}

bool UpdateLocked(Database& database, QString* error)
{
    sqlite3* db = database.Handle();
    if (!database.IsOpen() || !IsOutdated(database))
        return true;
    {
        Transaction transaction(database);
        if (!transaction.Begin())
            return Fail(db, QStringLiteral("cannot start a catalogue transaction"), error);
        for (const TextTable& table : kTextTables) {
            if (TextTableIsOutdated(db, table.name) && !MoveRows(db, table, error))
                return false;
        }
        for (const char* table : kKeyedTables) {
            if (TableIsOutdated(db, table) && !MoveKeyedRows(db, table, error))
                return false;
        }
        if (!Run(db, QByteArray("DROP INDEX IF EXISTS [") + kEarlierLinkIndex + "];", error))
            return false;
        for (const char* index : kIndexes) {
            if (!Run(db, index, error))
                return false;
        }
        if (!transaction.Commit())
            return Fail(db, QStringLiteral("cannot commit the catalogue's new layout"), error);
    }
    // The texts' room goes back to the disk; when there is not enough room
    // for that, it is used again by later imports.
    sqlite3_exec(db, "VACUUM;", nullptr, nullptr, nullptr);
    return true;
}

} // namespace CatalogueLayout
