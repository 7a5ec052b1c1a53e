#include "store/BookCopies.h"
#include "store/Catalogue.h"
#include "store/Cursor.h"
#include "store/ItemTexts.h"
#include "store/Statement.h"
#include "tests/store/CatalogueFixture.h"

#include <functional>

namespace {

const QByteArray kItem0 = "<p id=\"1\">alef</p>\n";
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
        const int64_t footnote = item1 + kItem1.size() + 11;
        Insert("INSERT INTO Bks_BooksItems VALUES (1, ?, 0, ?, ?, NULL, ?);", {0, kHead.size(), 1, kItem0.size()});
        Insert("INSERT INTO Bks_BooksItems VALUES (1, ?, 0, ?, ?, NULL, ?);", {1, item1, 2, kItem1.size()});
        Insert("INSERT INTO Bks_FootnotesItems VALUES (1, 0, 9, '9', ?, NULL, ?);", {footnote, kFootnote.size()});
    }

    static void Insert(const char* sql, const std::vector<SqlValue>& values)
    {
        Statement statement(Database::Instance(), QString::fromLatin1(sql), values);
        ASSERT_EQ(statement.Execute(), 101) << sql;
    }

    // As writers put a copy in place: a new file renamed over the old one.
    static void WriteCopy(const QByteArray& bytes)
    {
        WriteFile(DataPaths::BookXmlFile(1) + ".new", bytes);
        ASSERT_TRUE(std::rename(QFile::encodeName(DataPaths::BookXmlFile(1) + ".new").constData(),
                                QFile::encodeName(DataPaths::BookXmlFile(1)).constData())
                    == 0);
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
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Catalogue::GetItemText(1, 0), QString::fromUtf8(kItem0));
        EXPECT_EQ(texts.Of(1, 1), QString::fromUtf8(kItem1));
        EXPECT_EQ(Footnote(), QString::fromUtf8(kFootnote));
    }
    EXPECT_TRUE(texts.Of(1, 2).isEmpty());
    QString xml;
    ASSERT_TRUE(Catalogue::ReadItemXml(1, 1, xml));
    EXPECT_EQ(xml, QString::fromUtf8(kItem1));
    EXPECT_TRUE(m_reporter->messages.isEmpty()) << m_reporter->messages.join(u'\n').toStdString();
}

TEST_F(CopyTextTest, ACopyReplacedOnDiskIsReadAnew)
{
    ASSERT_EQ(Catalogue::GetItemText(1, 0), QString::fromUtf8(kItem0));
    // A book imported again: a new file, and rows naming its bytes.
    const QByteArray item = "<p id=\"1\">another, longer first item</p>\n";
    WriteCopy(kHead + item);
    Sql("DELETE FROM Bks_BooksItems WHERE ItemNo > 0; DELETE FROM Bks_FootnotesItems;");
    Statement update(Database::Instance(), QStringLiteral("UPDATE Bks_BooksItems SET ParagSize = ? WHERE ItemNo = 0;"),
                     {int64_t(item.size())});
    ASSERT_EQ(update.Execute(), 101);
    EXPECT_EQ(Catalogue::GetItemText(1, 0), QString::fromUtf8(item));
    // The same file changed in place is read anew too.
    const QByteArray same = "<p id=\"1\">rewritten in place, same place</p>\n";
    WriteFile(DataPaths::BookXmlFile(1), kHead + same.left(item.size()));
    EXPECT_EQ(Catalogue::GetItemText(1, 0), QString::fromUtf8(same.left(item.size())));
}

// A copy that is missing or does not hold what its rows name: no text, one
// message for many reads, and the reason for whoever asks.
TEST_F(CopyTextTest, ACopyThatCannotServeTheRowsIsReportedOnce)
{
    const QString path = DataPaths::BookXmlFile(1);
    const QByteArray whole = kHead + kItem0 + kItem1;
    const struct {
        const char* name;
        std::function<void()> damage;
        const char* reason;
    } cases[] = {
        {"missing", [&] { QFile::remove(path); }, "No such file"},
        {"shorter than its rows say", [&] { WriteCopy(whole.left(whole.size() - 3)); }, "import the book again"},
        {"empty", [&] { WriteCopy(QByteArray()); }, "has 0 bytes"},
        {"a folder", [&] { QFile::remove(path); QDir().mkpath(path); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_reporter->messages.clear();
        c.damage();
        EXPECT_TRUE(Catalogue::GetItemText(1, 1).isEmpty());
        EXPECT_TRUE(ItemTexts().Of(1, 1).isEmpty());
        EXPECT_TRUE(Footnote().isEmpty());
        ASSERT_EQ(m_reporter->messages.size(), 1) << m_reporter->messages.join(u'\n').toStdString();
        EXPECT_TRUE(m_reporter->messages[0].startsWith("Couldn't open Book file. (BookId = 1)\r")) << m_reporter->messages[0].toStdString();
        EXPECT_TRUE(m_reporter->messages[0].contains(c.reason)) << m_reporter->messages[0].toStdString();
        QString text = "unchanged", error;
        EXPECT_FALSE(Catalogue::ReadItemText(1, 1, text, &error));
        EXPECT_TRUE(text.isEmpty());
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();

        // Mended, it reads again; broken again, it is told again.
        QDir(path).removeRecursively();
        WriteCopy(whole);
        EXPECT_EQ(Catalogue::GetItemText(1, 1), QString::fromUtf8(kItem1));
        m_reporter->messages.clear();
        QFile::remove(path);
        EXPECT_TRUE(Catalogue::GetItemText(1, 1).isEmpty());
        EXPECT_EQ(m_reporter->messages.size(), 1);
        WriteCopy(whole);
        EXPECT_EQ(Catalogue::GetItemText(1, 1), QString::fromUtf8(kItem1));
    }
}

// The items and footnotes tables are their composite key's own tree: a
// point query descends it once, with no row id and no second index.
TEST_F(CopyTextTest, PointQueriesUseTheKeyOfATableWithoutRowIds)
{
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
        ASSERT_TRUE(row.Step() && row.ReadText(3, detail)) << query;
        EXPECT_TRUE(detail.contains("USING PRIMARY KEY")) << query << ": " << detail.toStdString();
    }
    const XmlRange range = Catalogue::GetItemAddress(1, 0);
    EXPECT_EQ(range.Address, kHead.size());
    EXPECT_EQ(range.Length, kItem0.size());
    EXPECT_EQ(Catalogue::ResolveLinkId(1, 2), std::make_pair(1, 1));
    EXPECT_EQ(Catalogue::ResolveLinkId(1, 9), std::make_pair(2, 0));
}

} // namespace
