#include "store/Catalogue.h"
#include "store/ItemPlaces.h"
#include "tests/store/CatalogueFixture.h"

namespace {

using ItemPlacesTest = CatalogueFixture;

// Read whole or asked item by item, the page label and contents title at
// every item are those the catalogue's own lookups give: several pages or
// entries at one item, items before the first one, labels and titles past
// their capacity, entries without an item, and a list whose ItemNo is no
// integer.
TEST_F(ItemPlacesTest, AnswerAsTheCatalogueDoes)
{
    const QByteArray longText(300, 'x');
    Sql("INSERT INTO Bks_BooksPages VALUES (7, 1, 'i', 5), (7, 2, 'ii', 5), (7, 3, '" + longText + "', 20), "
        "(7, 4, 'iv', 20), (7, 6, 'vi', 41), (7, 5, 'v', 40);");
    Sql("INSERT INTO Bks_BooksTOC VALUES (7, 1, 'A', 0, 1, 0, 2), (7, 3, 'C', 0, 1, 0, 10), (7, 2, 'B', 0, 1, 0, 10), "
        "(7, 4, '" + longText + "', 0, 1, 0, 30), (7, 5, 'no item', 0, 1, 0, NULL), (7, 6, 'E', 0, 1, 0, 45), "
        "(7, 7, 'F', 0, 1, 0, 48), (7, 8, 'G', 0, 1, 0, 48);");
    Sql("INSERT INTO Bks_BooksPages VALUES (8, 1, 'one', 3), (8, 2, 'half', 12.5), (8, 3, 'three', 20);");
    Sql("INSERT INTO Bks_BooksTOC VALUES (8, 1, 'first', 0, 1, 0, 3), (8, 2, 'half', 0, 1, 0, 12.5), "
        "(8, 3, 'third', 0, 1, 0, 20);");
    // Entries sharing an item: the later one in reading order titles it.
    EXPECT_EQ(Catalogue::GetTocTitleAtItem(7, 10), "C");
    EXPECT_EQ(Catalogue::GetTocTitleAtItem(7, 29), "C");
    EXPECT_EQ(Catalogue::GetTocTitleAtItem(7, 48), "G");
    for (const int lookups : {1, 1000}) {
        ItemPlaces places({{7, lookups}, {8, lookups}, {9, lookups}});
        for (const int32_t book : {7, 8, 9}) {
            for (int32_t item = -2; item <= 50; ++item) {
                EXPECT_EQ(places.PageLabel(book, item), Catalogue::GetPageLabelOfItem(book, item))
                    << "book " << book << ", item " << item << ", lookups " << lookups;
                EXPECT_EQ(places.TocTitle(book, item), Catalogue::GetTocTitleAtItem(book, item))
                    << "book " << book << ", item " << item << ", lookups " << lookups;
            }
        }
    }
}

} // namespace
