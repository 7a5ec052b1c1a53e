/*
 * Checks when CompactAfterWriting rewrites the catalogue file and when it leaves it alone. The
 * caller takes PageCount before writing and passes it in afterwards, so the function can judge how
 * much of the file is new; free pages count as well. Each test fills Bks_BooksItems with rows in
 * scattered order, then compares page counts and row counts around the call.
 */
#include "store/CatalogueCompaction.h"
#include "store/Cursor.h"
#include "store/Statement.h"
#include "tests/store/CatalogueFixture.h"

#include <sqlite3.h>

namespace {

class CatalogueCompactionTest : public CatalogueFixture {
protected:
    // Rows in random key order (as replaced books leave them), filling
    // pages only in part.
    static void AddItems(int bookId, int count)
    {
        // Multiplying by 7919, a prime that does not divide the count, reaches each item number
        // once in scattered order: for 20000 rows, i = 1, 2, 3 give 7919, 15838 and 3757. A
        // multiple of 7919 as count would repeat numbers.
        Sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %2) "
                           "INSERT INTO Bks_BooksItems (BookId, ItemNo, TypeId, Address, ItemId, ParagSize) "
                           "SELECT %1, (i * 7919) % %2, 0, i * 100, i + 1, 99 FROM n;")
                .arg(bookId)
                .arg(count)
                .toUtf8()
                .constData());
    }

    static int64_t Pragma(const char* name)
    {
        Statement statement(Database::Instance(), QStringLiteral("PRAGMA %1;").arg(QLatin1String(name)));
        Cursor row(statement);
        int32_t value = -1;
        return row.Step() && row.ReadInt(0, value) ? value : -1;
    }

    static int32_t Items()
    {
        Statement statement(Database::Instance(), QStringLiteral("SELECT COUNT(*) FROM Bks_BooksItems;"));
        Cursor row(statement);
        int32_t count = -1;
        return row.Step() && row.ReadInt(0, count) ? count : -1;
    }
};

TEST_F(CatalogueCompactionTest, RewritesOnlyWhenMuchOfTheFileIsNewOrFree)
{
    Database& database = Database::Instance();
    const int64_t empty = CatalogueCompaction::PageCount(database);
    ASSERT_GT(empty, 0);
    // Nothing written since.
    EXPECT_FALSE(CatalogueCompaction::CompactAfterWriting(database, empty));

    AddItems(1, 20000);
    const int64_t written = CatalogueCompaction::PageCount(database);
    // Makes sure that more than half of the file is new, so the rewrite below is due.
    ASSERT_GT(written, empty * 2);
    EXPECT_TRUE(CatalogueCompaction::CompactAfterWriting(database, empty));
    const int64_t packed = CatalogueCompaction::PageCount(database);
    EXPECT_LT(packed, written);
    EXPECT_EQ(Items(), 20000);

    // A little more, in a file that is mostly old rows.
    AddItems(2, 100);
    const int64_t grown = CatalogueCompaction::PageCount(database);
    // `packed` is the new baseline: 100 rows on top of 20000 are too few to be worth a rewrite.
    EXPECT_FALSE(CatalogueCompaction::CompactAfterWriting(database, packed));
    EXPECT_EQ(CatalogueCompaction::PageCount(database), grown);

    // Most rows replaced by nothing: their pages are free.
    Sql("DELETE FROM Bks_BooksItems WHERE BookId = 1;");
    // Deleting does not shrink the file; the pages move to the free list. Passing `grown` as
    // baseline means nothing counts as new, so the free pages alone cause the rewrite.
    ASSERT_GT(Pragma("freelist_count"), grown / 2);
    EXPECT_TRUE(CatalogueCompaction::CompactAfterWriting(database, grown));
    EXPECT_EQ(Pragma("freelist_count"), 0);
    EXPECT_EQ(Items(), 100);
}

TEST_F(CatalogueCompactionTest, AReaderInAnotherConnectionLeavesTheFileAsItWas)
{
    Database& database = Database::Instance();
    const int64_t empty = CatalogueCompaction::PageCount(database);
    AddItems(1, 20000);
    const int64_t written = CatalogueCompaction::PageCount(database);

    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(DataPaths::CatalogueFile()).constData(), &reader), SQLITE_OK);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closing(reader, &sqlite3_close);
    sqlite3_stmt* reading = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT ItemNo FROM Bks_BooksItems;", -1, &reading, nullptr), SQLITE_OK);
    // Stopping after one row keeps the read open, and with it the reader's hold on the file while
    // the compaction is tried.
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);

    EXPECT_FALSE(CatalogueCompaction::CompactAfterWriting(database, empty));
    EXPECT_EQ(CatalogueCompaction::PageCount(database), written);
    // Starts at 1 for the row already stepped to above.
    int rows = 1;
    while (sqlite3_step(reading) == SQLITE_ROW)
        ++rows;
    EXPECT_EQ(rows, 20000);
    // Has to come before `closing` runs, as sqlite3_close refuses a connection that still has
    // statements.
    sqlite3_finalize(reading);
    EXPECT_EQ(Items(), 20000);
}

} // namespace
