#pragma once

#include "base/DataPaths.h"
#include "store/CatalogueLayout.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <memory>

#include <gtest/gtest.h>

#include <sqlite3.h>

// A catalogue as earlier versions wrote it: the items and footnotes tables
// with a row id beside their key and every text in its row (as well as in
// the book's copy), and an index of every item's link id. Made in the
// library folder of DataPaths, not opened.
namespace earlier_catalogue {

inline const char* const kItemsTable =
    "CREATE TABLE [Bks_BooksItems] (\"BookId\" integer NOT NULL, \"ItemNo\" integer NOT NULL, \"TypeId\" smallint NOT NULL, "
    "\"Address\" integer, \"ItemId\" integer, \"ParagText\" nvarchar, PRIMARY KEY (\"BookId\", \"ItemNo\"))";
inline const char* const kFootnotesTable =
    "CREATE TABLE [Bks_FootnotesItems] (\"BookId\" integer NOT NULL, \"FootnoteNo\" integer NOT NULL, \"FootnoteId\" integer "
    "NOT NULL, \"FootnoteText\" nvarchar(20) NOT NULL COLLATE NOCASE, \"Address\" integer NOT NULL, \"ParagText\" nvarchar "
    "COLLATE NOCASE, PRIMARY KEY (\"BookId\", \"FootnoteNo\"))";

// The index of every item's link id that earlier versions made.
inline const char* const kFullLinkIndex = "CREATE INDEX [IX_BooksItems_ItemId] ON [Bks_BooksItems] (\"BookId\", \"ItemId\")";

// Either layout gives the tables of pages, sections, contents entries and
// footnote pages a row id.
enum class Layout {
    TextsInRows,   // the two tables above, with the full link index
    FullLinkIndex, // the present items and footnotes tables, with the full link index
};

// Runs the present schema with the tables and link index of the earlier
// layout, then `rows` (SQL text).
inline void Create(const char* rows, Layout layout = Layout::TextsInRows)
{
    ASSERT_TRUE(QDir().mkpath(DataPaths::XmlFolder()));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(DataPaths::CatalogueFile()).constData(), &db), SQLITE_OK);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closing(db, &sqlite3_close);
    for (const QString& statement : CatalogueLayout::SchemaStatements()) {
        QByteArray sql = statement.toUtf8();
        if (sql.contains("[IX_BooksItems_OtherItemId]"))
            sql = kFullLinkIndex;
        else if (!sql.contains("Items]"))
            sql.replace(" WITHOUT ROWID", "");
        else if (layout == Layout::TextsInRows && sql.contains("CREATE TABLE [Bks_BooksItems]"))
            sql = kItemsTable;
        else if (layout == Layout::TextsInRows && sql.contains("CREATE TABLE [Bks_FootnotesItems]"))
            sql = kFootnotesTable;
        ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sql.constData() << ": " << sqlite3_errmsg(db);
    }
    ASSERT_EQ(sqlite3_exec(db, rows, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
}

} // namespace earlier_catalogue
