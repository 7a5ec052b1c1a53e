#include "store/Catalogue.h"
#include "store/CatalogueLayout.h"
#include "store/Cursor.h"
#include "store/LibraryWriteLock.h"
#include "store/Statement.h"
#include "tests/store/CatalogueFixture.h"
#include "tests/store/EarlierCatalogue.h"

namespace {

// Book 1 has its copy, which holds the texts of items 0 and 2 and of the
// footnote as their rows do, but not item 1's (its row has another text);
// item 3 has no text. Book 2 has no copy.
const QByteArray kCopy = "<book>\n<p id=\"10\">alef</p>\n<p id=\"11\">\xD8\xA8</p>\n<p id=\"12\">jim</p>\n"
                         "<footnotes><fn id=\"20\">one</fn></footnotes></book>\n";

// The addresses are byte offsets into kCopy and have to change with it: "<book>\n" takes 7 bytes,
// item 0 takes 20 (7 to 27), item 1 takes 18 because its one letter is two bytes (27 to 45), item
// 2 takes 19 (45 to 64), and "<footnotes>" takes 11 more, which puts the footnote at 75.
const char* const kRows =
    "INSERT INTO Bks_Books VALUES (1, 0, 1, 0, 1, 1, 0, 0, '', '', '', '', ''), (2, 0, 1, 0, 1, 1, 0, 0, '', '', '', '', '');"
    "INSERT INTO Bks_BooksItems VALUES (1, 0, 0, 7, 10, '<p id=\"10\">alef</p>\n'),"
    "  (1, 1, 0, 27, 11, '<p id=\"11\">changed</p>\n'), (1, 2, 0, 45, 12, '<p id=\"12\">jim</p>\n'), (1, 3, 0, 64, 13, NULL),"
    "  (2, 0, 0, 0, 10, '<p>kept</p>');"
    "INSERT INTO Bks_FootnotesItems VALUES (1, 0, 20, '20', 75, '<fn id=\"20\">one</fn>');"
    "INSERT INTO Bks_BooksPages VALUES (1, 0, '1', 0), (1, 1, '2', 2);"
    "INSERT INTO Bks_BooksSections VALUES (1, 0, 0, 'first', '', 0);"
    "INSERT INTO Bks_BooksTOC VALUES (1, 0, 'entry', -1, 0, 0, 1);"
    "INSERT INTO Bks_FootnotesPages VALUES (1, 1, 0);";

// The keyed tables' rows, each as one text of its columns, in key order.
const struct {
    const char* table;
    const char* columns;
    // Columns are joined with '|' and rows with a space, so the section's empty Style shows as
    // "first||0". A NULL column would make its whole row NULL, and group_concat would skip it.
    const char* rows;
} kKeyedRows[] = {
    {"Bks_BooksPages", "BookId, PageNo, PageNumber, ItemNo", "1|0|1|0 1|1|2|2"},
    {"Bks_BooksSections", "BookId, SectionNo, ItemNo, SectionTitle, Style, Type", "1|0|0|first||0"},
    {"Bks_BooksTOC", "BookId, TOCNo, TOCTitle, ParentTOCNo, LevelNo, ChildCount, ItemNo", "1|0|entry|-1|0|0|1"},
    {"Bks_FootnotesPages", "BookId, PageNo, FootnoteNo", "1|1|0"},
};

// The text is what a reader has to get, "" for the item whose row holds NULL. keptInRow is true
// where the copy can't stand in for the row: item 1 of book 1 differs from its copy, and book 2
// has none.
struct StoredText {
    int book, item;
    const char* text;
    bool keptInRow; // after the update
};

const StoredText kItems[] = {
    {1, 0, "<p id=\"10\">alef</p>\n", false},
    {1, 1, "<p id=\"11\">changed</p>\n", true},
    {1, 2, "<p id=\"12\">jim</p>\n", false},
    {1, 3, "", false},
    {2, 0, "<p>kept</p>", true},
};

class CatalogueLayoutTest : public CatalogueFixture {
protected:
    // Nothing may open the catalogue before SetUp has written the earlier one; each test then
    // chooses when the update runs.
    bool OpensOnSetUp() const override { return false; }

    void SetUp() override
    {
        CatalogueFixture::SetUp();
        WriteFile(DataPaths::BookXmlFile(1), kCopy);
        earlier_catalogue::Create(kRows);
    }

    // Every text reads as the earlier catalogue held it, whatever the layout.
    void ExpectTheEarlierTexts()
    {
        for (const StoredText& item : kItems)
            EXPECT_EQ(Catalogue::GetItemText(item.book, item.item), QString::fromUtf8(item.text)) << item.book << ' ' << item.item;
        QString footnote;
        // A true result doesn't show that the footnote was found, so its text is compared as well.
        EXPECT_TRUE(Catalogue::GetFootnoteText(1, 0, footnote));
        EXPECT_EQ(footnote, "<fn id=\"20\">one</fn>");
        // The pair is a kind, 1 for an item or 2 for a footnote, and its number in the book: 12 is
        // the ItemId of item 2, and 20 is the id of footnote 0.
        EXPECT_EQ(Catalogue::ResolveLinkId(1, 12), std::make_pair(1, 2));
        EXPECT_EQ(Catalogue::ResolveLinkId(1, 20), std::make_pair(2, 0));
    }

    // Works for tables and indexes alike, since sqlite_master lists both. The result stays empty
    // when the name isn't there, which is how the tests see that something was dropped.
    static QString TableSql(const char* table)
    {
        Statement statement(Database::Instance(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?;"),
                            {QString::fromLatin1(table)});
        QString sql;
        statement.QuerySingleText(sql);
        return sql;
    }

    // A missing row gives false just as a NULL text does, so only a true result proves that the
    // row exists.
    static bool KeepsText(int book, int item)
    {
        Statement statement(Database::Instance(), QStringLiteral("SELECT ParagText IS NOT NULL FROM Bks_BooksItems WHERE BookId = ? AND ItemNo = ?;"),
                            {book, item});
        Cursor row(statement);
        int32_t kept = -1;
        return row.Step() && row.ReadInt(0, kept) && kept == 1;
    }

    static int32_t Pragma(const char* name)
    {
        Statement statement(Database::Instance(), QStringLiteral("PRAGMA %1;").arg(QLatin1String(name)));
        Cursor row(statement);
        int32_t value = -1;
        return row.Step() && row.ReadInt(0, value) ? value : -1;
    }
};

TEST_F(CatalogueLayoutTest, OpeningKeepsEachTextOnceAndLosesNone)
{
    ASSERT_EQ(OpenCatalogue(), 0);
    EXPECT_FALSE(CatalogueLayout::IsOutdated(Database::Instance()));
    for (const char* table : {"Bks_BooksItems", "Bks_FootnotesItems"})
        EXPECT_TRUE(TableSql(table).contains("\"ParagSize\"")) << table;
    for (const char* table : {"Bks_BooksItems", "Bks_FootnotesItems", "Bks_BooksPages", "Bks_BooksSections", "Bks_BooksTOC",
                              "Bks_FootnotesPages"})
        EXPECT_TRUE(TableSql(table).endsWith("WITHOUT ROWID")) << TableSql(table).toStdString();
    for (const auto& keyed : kKeyedRows) {
        // Turns the column list into one SQL expression: "BookId, PageNo" becomes "BookId || '|'
        // || PageNo".
        const QString row = QString::fromLatin1(keyed.columns).replace(QStringLiteral(", "), QStringLiteral(" || '|' || "));
        // The first two columns of each list are the key, so section(',', 0, 1) gives the ORDER
        // BY. The sorting is done in the inner query because group_concat joins rows as they reach
        // it.
        Statement rows(Database::Instance(), QStringLiteral("SELECT group_concat(r, ' ') FROM (SELECT %1 AS r FROM %2 ORDER BY %3);")
                                                 .arg(row, QLatin1String(keyed.table), QString::fromLatin1(keyed.columns).section(u',', 0, 1)));
        QString text;
        EXPECT_TRUE(rows.QuerySingleText(text));
        EXPECT_EQ(text, keyed.rows) << keyed.table;
    }
    // The update's working table must not stay behind.
    EXPECT_TRUE(TableSql("Bks_BooksItems_Earlier").isEmpty());
    // The index of every link id gives way to one that holds only the ids other than the item's
    // number + 1.
    EXPECT_TRUE(TableSql("IX_BooksItems_ItemId").isEmpty());
    EXPECT_FALSE(TableSql("IX_BooksItems_OtherItemId").isEmpty());
    for (const StoredText& item : kItems)
        EXPECT_EQ(KeepsText(item.book, item.item), item.keptInRow) << item.book << ' ' << item.item;
    ExpectTheEarlierTexts();
    // The texts' room went back to the disk.
    EXPECT_EQ(Pragma("freelist_count"), 0);
    EXPECT_TRUE(m_reporter->messages.isEmpty()) << m_reporter->messages.join(u'\n').toStdString();
}

TEST_F(CatalogueLayoutTest, OpeningIndexesOnlyTheUnusualLinkIds)
{
    // SetUp has already written a catalogue with other rows; this test needs one of its own, in
    // the layout with the full index.
    QFile::remove(DataPaths::CatalogueFile());
    // Items 0 and 1 have the usual ids (their number + 1), item 2 another.
    earlier_catalogue::Create("INSERT INTO Bks_BooksItems VALUES (3, 0, 0, 0, 1, NULL, 0), (3, 1, 0, 0, 2, NULL, 0),"
                              " (3, 2, 0, 0, 9, NULL, 0);"
                              "INSERT INTO Bks_FootnotesItems VALUES (3, 0, 4, '4', 0, NULL, 0);",
                              earlier_catalogue::Layout::FullLinkIndex);
    ASSERT_EQ(OpenCatalogue(), 0);
    EXPECT_FALSE(CatalogueLayout::IsOutdated(Database::Instance()));
    EXPECT_TRUE(TableSql("IX_BooksItems_ItemId").isEmpty());
    // SQLite refuses to prepare a statement whose INDEXED BY index it can't use, and it uses a
    // partial index only when the WHERE clause implies the index's condition. That is why the
    // condition is repeated here.
    Statement indexed(Database::Instance(), QStringLiteral("SELECT COUNT(*) FROM Bks_BooksItems INDEXED BY IX_BooksItems_OtherItemId "
                                                           "WHERE BookId = 3 AND ItemId IS NOT ItemNo + 1;"));
    Cursor count(indexed);
    int32_t rows = -1;
    ASSERT_TRUE(count.Step() && count.ReadInt(0, rows));
    EXPECT_EQ(rows, 1);
    // Link 3 would be item 2's usual id, but that item has 9, so 3 must resolve to nothing: kind 2
    // with number -1.
    for (const auto& [link, target] : {std::pair{1, std::pair{1, 0}}, {2, {1, 1}}, {9, {1, 2}}, {4, {2, 0}}, {3, {2, -1}}})
        EXPECT_EQ(Catalogue::ResolveLinkId(3, link), target) << link;
    EXPECT_EQ(Pragma("freelist_count"), 0);
    EXPECT_TRUE(m_reporter->messages.isEmpty()) << m_reporter->messages.join(u'\n').toStdString();
}

TEST_F(CatalogueLayoutTest, AnotherWriterAtWorkLeavesItForTheNextOpening)
{
    {
        // The lock is held for this block only, so that it is free again before the second
        // opening.
        LibraryWriteLock writer(DataPaths::DataFolder());
        ASSERT_TRUE(writer.Acquire(std::chrono::milliseconds(0)));
        // A held lock is no error for the opening: it succeeds, skips the update and reads the
        // earlier layout.
        ASSERT_EQ(OpenCatalogue(), 0);
        EXPECT_TRUE(CatalogueLayout::IsOutdated(Database::Instance()));
        ExpectTheEarlierTexts();
        // The update runs on opening, so the catalogue has to be closed for the next OpenCatalogue
        // to try again.
        CloseCatalogue();
    }
    ASSERT_EQ(OpenCatalogue(), 0);
    EXPECT_FALSE(CatalogueLayout::IsOutdated(Database::Instance()));
    ExpectTheEarlierTexts();
}

TEST_F(CatalogueLayoutTest, AFailedUpdateSaysWhyAndLeavesTheCatalogueAsItWas)
{
    // Opened with false, the catalogue keeps its earlier layout, so the table below is in place
    // before the first update is tried.
    ASSERT_EQ(OpenCatalogue(false), 0);
    // A table in the way of the update's own.
    Sql("CREATE TABLE [Bks_BooksItems_Earlier] (x);");
    CloseCatalogue();
    ASSERT_EQ(OpenCatalogue(), 0);
    // An ASSERT, because the next lines read messages[0].
    ASSERT_EQ(m_reporter->messages.size(), 1);
    EXPECT_TRUE(m_reporter->messages[0].contains("keeps its earlier layout")) << m_reporter->messages[0].toStdString();
    EXPECT_TRUE(m_reporter->messages[0].contains("Bks_BooksItems_Earlier")) << m_reporter->messages[0].toStdString();
    EXPECT_TRUE(CatalogueLayout::IsOutdated(Database::Instance()));
    // A finished update would have dropped this text, as the copy holds it too; finding it in the
    // row shows that no part of the change stayed.
    EXPECT_TRUE(KeepsText(1, 0));
    ExpectTheEarlierTexts();
}

} // namespace
