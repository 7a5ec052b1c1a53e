#include "ImportFixture.h"

#include "store/Catalogue.h"
#include "store/CCBookDP_XML.h"
#include "store/CatalogueLayout.h"
#include "store/LibraryWriteLock.h"
#include "tests/store/EarlierCatalogue.h"

class ImportLayoutTest : public IndexFixture {};

// A catalogue of the earlier layout that could not be updated when it was
// opened (another writer held the library) is updated by the import, which
// writes its rows in the present layout.
TEST_F(ImportLayoutTest, ImportIntoACatalogueOfTheEarlierLayoutUpdatesItFirst)
{
    earlier_catalogue::Create("");
    {
        LibraryWriteLock writer(DataPaths::DataFolder());
        ASSERT_TRUE(writer.Acquire(std::chrono::milliseconds(0)));
        ASSERT_EQ(OpenCatalogue(), 0);
    }
    ASSERT_TRUE(CatalogueLayout::IsOutdated(Database::Instance()));
    vesk::BookImporter importer;
    const QString file = import_test::SampleBooks().first();
    const int bookId = importer.ImportBook(file, 5);
    ASSERT_GT(bookId, 0) << importer.LastError().toStdString();
    EXPECT_FALSE(CatalogueLayout::IsOutdated(Database::Instance()));

    // Every text reads as the book file has it.
    const auto book = std::make_shared<CCBookDP_XML>();
    ASSERT_TRUE(book->Open(file));
    ASSERT_GT(book->GetCount(KindMain), 0);
    for (int32_t i = 0; i < book->GetCount(KindMain); ++i) {
        QString text;
        book->GetRawText(KindMain, i, text);
        EXPECT_EQ(Catalogue::GetItemText(bookId, i), text) << "item " << i;
    }
    for (int32_t i = 0; i < book->GetCount(KindFootnote); ++i) {
        QString text, stored;
        book->GetRawText(KindFootnote, i, text);
        EXPECT_TRUE(Catalogue::GetFootnoteText(bookId, i, stored));
        EXPECT_EQ(stored, text) << "footnote " << i;
    }
    EXPECT_TRUE(reporter->messages.isEmpty()) << reporter->messages.join(u'\n').toStdString();
    CloseCatalogue();
}
