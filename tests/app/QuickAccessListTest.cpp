/*
 * Checks the ordered list of command ids behind the quick access bar: parsing it from words,
 * editing it in place, and storing it in settings. The parsing and settings tests pass a predicate
 * that decides which ids exist, so unknown ids are dropped on reading. An empty list is a valid
 * stored value and differs from a missing one, which gives the defaults.
 */
#include "app/core/QuickAccessList.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool Known(int id)
{
    // Only reading consults this predicate. Add takes none, so 1120 can be added below although it
    // is unknown here.
    return id == 57607 || id == 57609 || id == 1339 || id == 1095;
}

TEST(QuickAccessListTest, ParseSkipsWhatItCannotUse)
{
    struct Case {
        const char* name;
        QStringList words;
        QList<int> expected;
    };
    // A word counts only if all of it is a number: " 1095 " passes with its spaces, "12abc" is
    // dropped and not read as 12. Of repeats, the first keeps its place.
    const Case cases[] = {
        {"in stored order", {"1339", "57607"}, {1339, 57607}},
        {"unknown ids", {"99999", "1339", "0", "-4"}, {1339}},
        {"no numbers", {"print", "", " 1095 ", "12abc"}, {1095}},
        {"repeats", {"1339", "57609", "1339"}, {1339, 57609}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuickAccessList::Parse(c.words, Known).Ids(), c.expected) << c.name;
}

TEST(QuickAccessListTest, EditsKeepOneEntryPerCommand)
{
    QuickAccessList list;
    EXPECT_EQ(list.Ids(), (QList<int>{57609, 57607}));
    EXPECT_FALSE(list.Add(57607));
    EXPECT_TRUE(list.Add(1339, 1));
    EXPECT_TRUE(list.Add(1095, 99)); // past the end: last
    EXPECT_TRUE(list.Add(1120, 0));
    EXPECT_EQ(list.Ids(), (QList<int>{1120, 57609, 1339, 57607, 1095}));

    // With five entries, a move is refused when the entry or its target lies outside 0 to 4.
    EXPECT_FALSE(list.Move(0, -1));
    EXPECT_FALSE(list.Move(4, 1));
    EXPECT_FALSE(list.Move(7, -1));
    EXPECT_TRUE(list.Move(0, 1));
    // 1095 goes from place 4 to place 2, so 1339 and 57607 each shift down by one.
    EXPECT_TRUE(list.Move(4, -2));
    EXPECT_EQ(list.Ids(), (QList<int>{57609, 1120, 1095, 1339, 57607}));

    EXPECT_TRUE(list.Remove(1120));
    EXPECT_FALSE(list.Remove(1120));
    EXPECT_EQ(list.Words(), (QStringList{"57609", "1095", "1339", "57607"}));
    list.Reset();
    EXPECT_EQ(list, QuickAccessList());
    EXPECT_EQ(QuickAccessList({1339, 1339, 57607}).Ids(), (QList<int>{1339, 57607}));
}

TEST(QuickAccessListTest, SettingsKeepTheListEvenWhenEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings settings(dir.filePath(QStringLiteral("vesk.ini")), QSettings::IniFormat);

    // Nothing stored: the defaults.
    EXPECT_EQ(ReadQuickAccess(settings, Known).Ids(), QuickAccessList::Defaults());

    struct Case {
        QList<int> ids;
    };
    for (const Case& c : {Case{{1339}}, Case{{1095, 57607, 1339}}, Case{{}}}) {
        WriteQuickAccess(settings, QuickAccessList(c.ids));
        settings.sync();
        QSettings reread(settings.fileName(), QSettings::IniFormat);
        EXPECT_EQ(ReadQuickAccess(reread, Known).Ids(), c.ids) << c.ids.size();
    }

    // A hand-edited value with one entry and with unknown commands.
    settings.setValue(QStringLiteral("Settings/QuickAccess"), QStringLiteral("1095"));
    EXPECT_EQ(ReadQuickAccess(settings, Known).Ids(), QList<int>{1095});
    settings.setValue(QStringLiteral("Settings/QuickAccess"), QStringList{"31337", "57607"});
    EXPECT_EQ(ReadQuickAccess(settings, Known).Ids(), QList<int>{57607});
}

} // namespace
