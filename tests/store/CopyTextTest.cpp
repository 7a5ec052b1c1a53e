/*
 * Checks that texts missing from the rows are read from the book's copy on disk, by the address
 * and size in bytes that each row gives. SetUp writes one copy and rows that match it, and the
 * tests then read through Catalogue and ItemTexts while the copy stays, is replaced, is damaged or
 * goes away. Readers keep a copy for a while before looking at the file again, so each change to a
 * copy already read has to wait for kLookAgainAfter first. The last test checks that SQLite finds
 * rows and link ids by key or index.
 */
#include "store/BookCopies.h"
#include "store/Catalogue.h"
#include "store/Cursor.h"
#include "store/ItemTexts.h"
#include "store/Statement.h"
#include "tests/store/CatalogueFixture.h"

#include <functional>
#include <thread>

namespace {

// With kHead's 7 bytes in front, item 0 has 19 bytes from 7 and item 1 has 21 from 26.
const QByteArray kItem0 = "<p id=\"1\">alef</p>\n";
// Three letters of two bytes each, so that sizes counted in characters (18) instead of bytes (21)
// would cut the text short.
const QByteArray kItem1 = "<p id=\"2\">\xD8\xA8\xD8\xA7\xD8\xA1</p>\n";
const QByteArray kFootnote = "<fn id=\"9\">one</fn>";
const QByteArray kHead = "<book>\n";

// Book 1's rows name their texts in its copy, as the importer writes them.
class CopyTextTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        WriteCopy(kHead + kItem0 + kItem1 + "<footnotes>" + kFootnote + "</footnotes></book>\n");
        const int64_t item1 = kHead.size() + kItem0.size();
        // The 11 bytes are those of "<footnotes>", which puts the footnote at 26 + 21 + 11 = 58.
        const int64_t footnote = item1 + kItem1.size() + 11;
        // ParagText is NULL and ParagSize, the last column, is set: the row has no text of its own
        // and has to be served from the copy.
        Insert("INSERT INTO Bks_BooksItems VALUES (1, ?, 0, ?, ?, NULL, ?);", {0, kHead.size(), 1, kItem0.size()});
        Insert("INSERT INTO Bks_BooksItems VALUES (1, ?, 0, ?, ?, NULL, ?);", {1, item1, 2, kItem1.size()});
        Insert("INSERT INTO Bks_FootnotesItems VALUES (1, 0, 9, '9', ?, NULL, ?);", {footnote, kFootnote.size()});
    }

    static void Insert(const char* sql, const std::vector<SqlValue>& values)
    {
        // The values are bound to the question marks in order; in the rows of items these are
        // number, address, link id and size.
        Statement statement(Database::Instance(), QString::fromLatin1(sql), values);
        // 101 is SQLITE_DONE, which a statement without result rows gives on success. A failed
        // ASSERT leaves only this function, and the calling test goes on.
        ASSERT_EQ(statement.Execute(), 101) << sql;
    }

    // As writers put a copy in place: a new file renamed over the old one.
    // Readers look at the file again from kLookAgainAfter on.
    static void WriteCopy(const QByteArray& bytes)
    {
        // Without the wait a reader could still be serving the earlier bytes, and a test would
        // fail or pass by timing alone.
        std::this_thread::sleep_for(BookCopies::kLookAgainAfter);
        WriteFile(DataPaths::BookXmlFile(1) + ".new", bytes);
        // std::rename takes the place of an existing file on POSIX systems, where QFile::rename
        // refuses to.
        ASSERT_TRUE(std::rename(QFile::encodeName(DataPaths::BookXmlFile(1) + ".new").constData(),
                                QFile::encodeName(DataPaths::BookXmlFile(1)).constData())
                    == 0);
    }

    static void Remove(const QString& path)
    {
        std::this_thread::sleep_for(BookCopies::kLookAgainAfter);
        QFile::remove(path);
    }

    static QString Footnote()
    {
        QString text;
        EXPECT_TRUE(Catalogue::GetFootnoteText(1, 0, text));
        return text;
    }
};

TEST_F(CopyTextTest, TextsAreTheBytesTheRowsName)
{
    ItemTexts texts;
    // The second round reads through whatever the first one left open or stored, and must give the
    // same bytes.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Catalogue::GetItemText(1, 0), QString::fromUtf8(kItem0));
        EXPECT_EQ(texts.Of(1, 1), QString::fromUtf8(kItem1));
        EXPECT_EQ(Footnote(), QString::fromUtf8(kFootnote));
    }
    // Item 2 has no row: the text is empty and, as the end of the test checks, nothing is
    // reported.
    EXPECT_TRUE(texts.Of(1, 2).isEmpty());
    QString xml;
    ASSERT_TRUE(Catalogue::ReadItemXml(1, 1, xml));
    EXPECT_EQ(xml, QString::fromUtf8(kItem1));
    EXPECT_TRUE(m_reporter->messages.isEmpty()) << m_reporter->messages.join(u'\n').toStdString();
}

// A reader of many rows keeps one book's copy at a time: rows of books
// taking turns are each cut from their own book's copy.
TEST_F(CopyTextTest, RowsOfBooksTakingTurnsAreCutFromTheirOwnCopies)
{
    // The same length as kItem0, so item 1 starts at byte 26 in both books but has 28 bytes here
    // and 21 in book 1. A cut from the other book's copy can't give the expected text.
    const QByteArray other0 = "<p id=\"1\">beta</p>\n";
    const QByteArray other1 = "<p id=\"2\">gimel, longer</p>\n";
    WriteFile(DataPaths::BookXmlFile(2), kHead + other0 + other1);
    Insert("INSERT INTO Bks_BooksItems VALUES (2, ?, 0, ?, ?, NULL, ?);", {0, kHead.size(), 1, other0.size()});
    Insert("INSERT INTO Bks_BooksItems VALUES (2, ?, 0, ?, ?, NULL, ?);",
           {1, kHead.size() + other0.size(), 2, other1.size()});
    // One reader for the whole list, which changes books in both directions and once stays in the
    // same book.
    ItemTexts texts;
    const struct {
        int32_t bookId;
        int32_t itemNo;
        QByteArray text;
    } reads[] = {{1, 1, kItem1}, {2, 1, other1}, {2, 0, other0}, {1, 0, kItem0}, {2, 1, other1}};
    for (const auto& read : reads)
        EXPECT_EQ(texts.Of(read.bookId, read.itemNo), QString::fromUtf8(read.text)) << read.bookId << " " << read.itemNo;
}

TEST_F(CopyTextTest, ACopyReplacedOnDiskIsReadAnew)
{
    ASSERT_EQ(Catalogue::GetItemText(1, 0), QString::fromUtf8(kItem0));
    // A book imported again: a new file, and rows naming its bytes.
    const QByteArray item = "<p id=\"1\">another, longer first item</p>\n";
    WriteCopy(kHead + item);
    // These rows name places in the old copy; the new one is 48 bytes long, and the footnote was
    // at 58.
    Sql("DELETE FROM Bks_BooksItems WHERE ItemNo > 0; DELETE FROM Bks_FootnotesItems;");
    // Item 0 still starts right after kHead, so only its size changes, from 19 to 41 bytes.
    Statement update(Database::Instance(), QStringLiteral("UPDATE Bks_BooksItems SET ParagSize = ? WHERE ItemNo = 0;"),
                     {int64_t(item.size())});
    ASSERT_EQ(update.Execute(), 101);
    EXPECT_EQ(Catalogue::GetItemText(1, 0), QString::fromUtf8(item));
    // The same file changed in place is read anew too.
    const QByteArray same = "<p id=\"1\">rewritten in place, same place</p>\n";
    std::this_thread::sleep_for(BookCopies::kLookAgainAfter);
    // Cut to the length of the text before it, so the row still fits and the file keeps its size:
    // a reader that compared sizes alone would miss this change.
    WriteFile(DataPaths::BookXmlFile(1), kHead + same.left(item.size()));
    EXPECT_EQ(Catalogue::GetItemText(1, 0), QString::fromUtf8(same.left(item.size())));
}

// A copy that is missing or does not hold what its rows name: no text, one
// message for many reads, and the reason for whoever asks.
TEST_F(CopyTextTest, ACopyThatCannotServeTheRowsIsReportedOnce)
{
    const QString path = DataPaths::BookXmlFile(1);
    // The footnotes are left out, so even this copy can't serve the footnote's row at byte 58.
    // That is why only item 1 is read once the copy is mended.
    const QByteArray whole = kHead + kItem0 + kItem1;
    const struct {
        const char* name;
        std::function<void()> damage;
        const char* reason;
    } cases[] = {
        {"missing", [&] { Remove(path); }, "No such file"},
        {"shorter than its rows say", [&] { WriteCopy(whole.left(whole.size() - 3)); }, "import the book again"},
        {"empty", [&] { WriteCopy(QByteArray()); }, "has 0 bytes"},
        {"a folder", [&] { Remove(path); QDir().mkpath(path); }, "not a regular file"},
    };
    // Each case starts from a copy that reads well and has to leave one behind. The folder of the
    // last case must be removed before a file can be renamed to its path.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_reporter->messages.clear();
        c.damage();
        EXPECT_TRUE(Catalogue::GetItemText(1, 1).isEmpty());
        // A new reader, so the single message has to hold across readers and not just within one.
        EXPECT_TRUE(ItemTexts().Of(1, 1).isEmpty());
        EXPECT_TRUE(Footnote().isEmpty());
        // Only the number of messages matters here, so the results of these reads aren't checked.
        for (int read = 0; read < 2; ++read) {
            QString xml;
            Catalogue::ReadItemXml(1, 1, xml);
        }
        ASSERT_EQ(m_reporter->messages.size(), 1) << m_reporter->messages.join(u'\n').toStdString();
        EXPECT_TRUE(m_reporter->messages[0].startsWith("Couldn't open Book file. (BookId = 1)\r")) << m_reporter->messages[0].toStdString();
        EXPECT_TRUE(m_reporter->messages[0].contains(c.reason)) << m_reporter->messages[0].toStdString();
        // ReadItemText empties its output when it fails, while ReadItemXml leaves it alone for an
        // item without a row. The reason goes to the caller together with the path.
        QString text = "unchanged", error;
        EXPECT_FALSE(Catalogue::ReadItemText(1, 1, text, &error));
        EXPECT_TRUE(text.isEmpty());
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();

        // Mended, it reads again; broken again, it is told again.
        QDir(path).removeRecursively();
        WriteCopy(whole);
        // This good read matters: it ends the failure, so that the next one is reported again.
        EXPECT_EQ(Catalogue::GetItemText(1, 1), QString::fromUtf8(kItem1));
        m_reporter->messages.clear();
        Remove(path);
        EXPECT_TRUE(Catalogue::GetItemText(1, 1).isEmpty());
        EXPECT_EQ(m_reporter->messages.size(), 1);
        WriteCopy(whole);
        // Ends the failure once more; without it the next case could find its own message held
        // back as already told.
        EXPECT_EQ(Catalogue::GetItemText(1, 1), QString::fromUtf8(kItem1));
    }
}

// The items and footnotes tables are their composite key's own tree: a
// point query descends it once, with no row id and no second index.
TEST_F(CopyTextTest, PointQueriesUseTheKeyOfATableWithoutRowIds)
{
    // SQLite lists the indexes it makes itself for a key with a NULL sql. A table WITHOUT ROWID
    // has none for its primary key, because the table is that tree, so 0 is expected.
    Statement autoIndexes(Database::Instance(),
                          QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql IS NULL "
                                         "AND tbl_name IN ('Bks_BooksItems', 'Bks_FootnotesItems');"));
    Cursor count(autoIndexes);
    int32_t indexes = -1;
    ASSERT_TRUE(count.Step() && count.ReadInt(0, indexes));
    EXPECT_EQ(indexes, 0);
    for (const char* query : {"SELECT * FROM Bks_BooksItems WHERE BookId=1 AND ItemNo=1;",
                              "SELECT * FROM Bks_BooksItems WHERE BookId=1 AND ItemNo IN (1, 2) ORDER BY ItemNo DESC;",
                              "SELECT * FROM Bks_FootnotesItems WHERE (BookId=1) AND (FootnoteNo=0);"}) {
        Statement plan(Database::Instance(), QStringLiteral("EXPLAIN QUERY PLAN %1").arg(QLatin1String(query)));
        Cursor row(plan);
        QString detail;
        // The fourth column of a query plan is its description. A table with row ids would name an
        // automatic index there instead of the primary key.
        ASSERT_TRUE(row.Step() && row.ReadText(3, detail)) << query;
        EXPECT_TRUE(detail.contains("USING PRIMARY KEY")) << query << ": " << detail.toStdString();
    }
    // Link ids (of items, other than the item's number + 1, and of
    // footnotes) are found by their indexes alone.
    const struct {
        const char* query;
        const char* plan;
    } links[] = {
        {"SELECT ItemNo FROM Bks_BooksItems WHERE BookId=1 AND ItemId=7 AND ItemId IS NOT ItemNo + 1;",
         "COVERING INDEX IX_BooksItems_OtherItemId (BookId=? AND ItemId=?)"},
        {"SELECT FootnoteNo FROM Bks_FootnotesItems WHERE BookId=1 AND FootnoteId=7 ORDER BY FootnoteNo LIMIT 1;",
         "COVERING INDEX IX_FootnotesItems_FootnoteId (BookId=? AND FootnoteId=?)"},
    };
    for (const auto& link : links) {
        Statement plan(Database::Instance(), QStringLiteral("EXPLAIN QUERY PLAN %1").arg(QLatin1String(link.query)));
        Cursor row(plan);
        QString detail;
        ASSERT_TRUE(row.Step() && row.ReadText(3, detail)) << link.query;
        EXPECT_TRUE(detail.contains(link.plan)) << link.query << ": " << detail.toStdString();
    }
    const XmlRange range = Catalogue::GetItemAddress(1, 0);
    EXPECT_EQ(range.Address, kHead.size());
    EXPECT_EQ(range.Length, kItem0.size());
    // Link 2 is the usual id of item 1, which the index of other ids leaves out, so it has to be
    // found by the item's number.
    EXPECT_EQ(Catalogue::ResolveLinkId(1, 2), std::make_pair(1, 1));
    EXPECT_EQ(Catalogue::ResolveLinkId(1, 9), std::make_pair(2, 0));
}

} // namespace
