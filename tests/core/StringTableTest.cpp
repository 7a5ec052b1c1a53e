/*
 * Checks how lines of id, tab and text become a table, how LoadString picks between the current
 * and the built-in table, and that the shipped text files repeat no id. The current table is
 * global state, so the test that replaces it also sets it back to null.
 */
#include "app/core/StringTable.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

TEST(StringTable, ParsesIdsTextsAndEscapes)
{
    // The doubled backslashes reach the parser as two-character escapes, while the real \r\n ends
    // the line and is not part of text 145. An unknown escape such as \q keeps its backslash.
    const auto table = StringTable::Parse(
        "# comment\n"
        "145\tCouldn't open Book file. (BookId = %d)\\r%s\r\n"
        "7\ttab\\there \\\\ back\\q\n"
        "bad line\n"
        "x1\tnot a number\n"
        "\n");
    // Six lines give two entries: the comment, the line without a tab, the id "x1" and the blank
    // line are skipped.
    EXPECT_EQ(table.Size(), 2);
    EXPECT_EQ(table.Text(145), QStringLiteral("Couldn't open Book file. (BookId = %d)\r%s"));
    EXPECT_EQ(table.Text(7), QStringLiteral("tab\there \\ back\\q"));
    EXPECT_FALSE(table.Contains(8));
}

TEST(StringTable, CurrentTableFallsBackToBuiltIn)
{
    auto other = std::make_shared<StringTable>(StringTable::Parse("127\tOther text\n"));
    SetCurrentStringTable(other);
    EXPECT_EQ(LoadString(127), QStringLiteral("Other text"));
    // The replacement table holds only 127, so 145 comes from the built-in one.
    EXPECT_EQ(LoadString(145), StringTable::BuiltIn().Text(145));
    SetCurrentStringTable(nullptr);
    EXPECT_EQ(LoadString(127), QStringLiteral("Can't initialize database! Err: 0x%x"));
    EXPECT_TRUE(LoadString(999999).isEmpty());
}

// Two texts under one id: the later silently replaces the earlier, so a
// caption or message shows the wrong text. The shipped tables have none.
TEST(StringTable, ShippedTablesGiveEveryIdOnce)
{
    const QDir root(QStringLiteral(VESK_TEST_DATA "/../.."));
    for (const char* path : {"resources/strings/en.txt", "langs/fa.txt"}) {
        QFile file(root.filePath(QString::fromLatin1(path)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        // Without the multiline option ^ would match at the start of the file alone, and later ids
        // would go unchecked.
        const QRegularExpression idLine(QStringLiteral("^(\\d+)\t"), QRegularExpression::MultilineOption);
        QSet<int> seen;
        for (const QRegularExpressionMatch& match : idLine.globalMatch(QString::fromUtf8(file.readAll()))) {
            const int id = match.captured(1).toInt();
            EXPECT_FALSE(seen.contains(id)) << path << " gives id " << id << " twice";
            seen.insert(id);
        }
    }
}
