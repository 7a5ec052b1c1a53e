#include "base/StringTable.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

TEST(StringTable, ParsesIdsTextsAndEscapes)
{
    const auto table = StringTable::Parse(
        "# comment\n"
        "145\tCouldn't open Book file. (BookId = %d)\\r%s\r\n"
        "7\ttab\\there \\\\ back\\q\n"
        "bad line\n"
        "x1\tnot a number\n"
        "\n");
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
    QStringList paths{QStringLiteral("resources/strings/en.txt")};
    for (const QString& name : QDir(root.filePath(QStringLiteral("langs"))).entryList({QStringLiteral("*.txt")}))
        paths << QStringLiteral("langs/") + name;
    for (const QString& path : paths) {
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QRegularExpression idLine(QStringLiteral("^(\\d+)\t"), QRegularExpression::MultilineOption);
        QSet<int> seen;
        for (const QRegularExpressionMatch& match : idLine.globalMatch(QString::fromUtf8(file.readAll()))) {
            const int id = match.captured(1).toInt();
            EXPECT_FALSE(seen.contains(id)) << path.toStdString() << " gives id " << id << " twice";
            seen.insert(id);
        }
    }
}

namespace {

// The printf and numbered placeholders of a text, in order.
std::string Placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%[-+ #0]*\\d*(?:\\.\\d+)?[dsxXcuf]|%\\d+"));
    QStringList found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found << match.captured();
    return found.join(u' ').toStdString();
}

// Access-key marks: "&" before a letter; "&&" is a literal ampersand.
qsizetype AccessKeys(QString text)
{
    return text.remove(QStringLiteral("&&")).count(u'&');
}

QSet<QString> Anchors(const QString& page)
{
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no page %1)").arg(page)};
    static const QRegularExpression anchor(QStringLiteral("id=\"(hid-0x[0-9a-f]+)\""));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : anchor.globalMatch(QString::fromUtf8(file.readAll())))
        found << match.captured(1);
    return found;
}

} // namespace

// Each language module has every entry of the English table and no other,
// with the English placeholders in the same order and as many access keys;
// its help page has an entry for every control of the English page. A new
// English string needs its translations in the same change.
TEST(StringTable, EveryLanguageTranslatesEveryEntry)
{
    const QDir root(QStringLiteral(VESK_TEST_DATA "/../.."));
    const StringTable& english = StringTable::BuiltIn();
    const QSet<QString> englishAnchors = Anchors(root.filePath(QStringLiteral("resources/shell/vesk-library.html")));
    ASSERT_FALSE(englishAnchors.isEmpty());
    for (const char* language : {"ar", "fa", "azl", "azc", "ru", "tr"}) {
        SCOPED_TRACE(language);
        QFile file(root.filePath(QStringLiteral("langs/%1.txt").arg(QLatin1String(language))));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const StringTable table = StringTable::Parse(file.readAll());
        for (const int id : english.Ids()) {
            if (!table.Contains(id)) {
                ADD_FAILURE() << "lacks " << id << ": " << english.Text(id).toStdString();
                continue;
            }
            EXPECT_EQ(Placeholders(table.Text(id)), Placeholders(english.Text(id))) << id;
            EXPECT_EQ(AccessKeys(table.Text(id)), AccessKeys(english.Text(id))) << id << ": " << table.Text(id).toStdString();
        }
        for (const int id : table.Ids())
            EXPECT_TRUE(english.Contains(id)) << "has " << id << ", which English lacks";
        EXPECT_EQ(Anchors(root.filePath(QStringLiteral("langs/%1.html").arg(QLatin1String(language)))), englishAnchors);
    }
}
