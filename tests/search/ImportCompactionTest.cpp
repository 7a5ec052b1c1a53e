#include "store/Catalogue.h"
#include "store/Cursor.h"
#include "store/Statement.h"
#include "search/BookImporter.h"
#include "tests/search/ImportFixture.h"

namespace {

int64_t FreePages()
{
    Statement statement(Database::Instance(), QStringLiteral("PRAGMA freelist_count;"));
    Cursor row(statement);
    int32_t value = -1;
    return row.Step() && row.ReadInt(0, value) ? value : -1;
}

// A book imported again replaces all the rows of a catalogue that holds
// only it: the import leaves no free pages behind, and every row reads.
TEST_F(ImportTest, AnImportThatRewroteMostOfTheCatalogueCompactsIt)
{
    const QString book = import_test::SampleBooks().first();
    for (int round = 0; round < 2; ++round) {
        vesk::BookImporter importer;
        ASSERT_EQ(importer.ImportBook(book), 1) << importer.LastError().toStdString();
        ASSERT_TRUE(importer.Finish());
        EXPECT_EQ(FreePages(), 0) << round;
    }
    const int items = import_test::RowCount(QStringLiteral("Bks_BooksItems"));
    ASSERT_GT(items, 0);
    EXPECT_FALSE(Catalogue::GetItemText(1, items - 1).isEmpty());
}

} // namespace
