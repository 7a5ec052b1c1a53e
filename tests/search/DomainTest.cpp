/*
 * Checks CCDomain, which keeps named sets of ids and stores them in the user settings under
 * "Domains", then the kind, then the name. The typed tests run once with int and once with long
 * ids and start from an emptied group. They either edit the object in memory or compare it with
 * the raw stored values, which the fixture reads through its own QSettings.
 */
#include "search/CCDomain.h"

#include "TestSettings.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

template <typename T>
class DomainTest : public testing::Test {
protected:
    // Removes the group for every kind, and sync writes the removal out before a test creates its
    // own CCDomain.
    void SetUp() override
    {
        m_settings = TestUserSettings();
        m_settings->remove(QStringLiteral("Domains"));
        m_settings->sync();
    }

    // Syncs first to pick up what the domain object has saved. The key is relative to kind 1, and
    // a missing key gives an empty array, just as an empty value does.
    QByteArray StoredValue(const QString& key)
    {
        m_settings->sync();
        return m_settings->value(QStringLiteral("Domains/1/") + key).toByteArray();
    }

    std::unique_ptr<QSettings> m_settings;
};

using ElementTypes = testing::Types<int, long>;
TYPED_TEST_SUITE(DomainTest, ElementTypes);

TYPED_TEST(DomainTest, SaveWritesOneValuePerDomainAndDropsDeletedOnes)
{
    CCDomain<TypeParam> domains;
    // Saved once before it is removed, so that the second Save has a stored value to drop.
    domains.SetIds(QStringLiteral("Gone"), {9});
    ASSERT_TRUE(domains.Save(1));
    ASSERT_TRUE(domains.RemoveDomain(QStringLiteral("Gone")));
    domains.SetIds(QStringLiteral("B"), {3, 1});
    domains.SetIds(QStringLiteral("A"), {});
    domains.SetKind(1);
    ASSERT_TRUE(domains.Save());

    this->m_settings->sync();
    this->m_settings->beginGroup(QStringLiteral("Domains/1"));
    // Also proves that the empty domain A is stored, which its empty value below could not show.
    EXPECT_EQ(this->m_settings->childKeys(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    this->m_settings->endGroup();
    EXPECT_EQ(this->StoredValue(QStringLiteral("A")), QByteArray());
    // The ids are written in ascending order as four little-endian bytes each, for long as well:
    // {3, 1} becomes 01000000 03000000.
    EXPECT_EQ(this->StoredValue(QStringLiteral("B")), QByteArray::fromHex("0100000003000000"));
}

TYPED_TEST(DomainTest, LoadCollapsesDuplicatesAndSkipsUnreadableValues)
{
    // Holds 5, 5 and 2, which load as the set {2, 5}.
    this->m_settings->setValue(QStringLiteral("Domains/1/X"), QByteArray::fromHex("050000000500000002000000"));
    this->m_settings->setValue(QStringLiteral("Domains/1/Text"), QStringLiteral("not binary"));
    this->m_settings->sync();

    CCDomain<TypeParam> domains;
    ASSERT_TRUE(domains.Load(1));
    EXPECT_EQ(domains.GetIds(QStringLiteral("X")), (std::set<TypeParam>{2, 5}));
    EXPECT_FALSE(domains.HasDomain(QStringLiteral("Text")));
    EXPECT_EQ(domains.GetNames(), (std::set<QString>{QStringLiteral("X")}));
}

TYPED_TEST(DomainTest, LoadOfMissingKindFailsAndKeepsTheMap)
{
    CCDomain<TypeParam> domains;
    domains.SetIds(QStringLiteral("Kept"), {1});
    EXPECT_FALSE(domains.Load(1));
    EXPECT_TRUE(domains.HasDomain(QStringLiteral("Kept")));
    // The kind is taken over even though nothing was loaded.
    EXPECT_EQ(domains.Kind(), 1);
}

TYPED_TEST(DomainTest, SaveNeedsAKind)
{
    CCDomain<TypeParam> domains;
    EXPECT_FALSE(domains.Save());
}

TYPED_TEST(DomainTest, EditingOperations)
{
    CCDomain<TypeParam> domains;
    const QString name = QStringLiteral("Hadith");
    // Adding an id does not create the domain; SetIds does.
    EXPECT_FALSE(domains.AddId(name, 4));
    EXPECT_FALSE(domains.HasDomain(name));
    EXPECT_EQ(domains.IdText(name), QString());
    EXPECT_TRUE(domains.GetIds(name).empty());

    domains.SetIds(name, {12, 7});
    // Each id is followed by a blank, the last one too.
    EXPECT_EQ(domains.IdText(name), QStringLiteral("7 12 "));
    EXPECT_TRUE(domains.AddId(name, 4));
    EXPECT_TRUE(domains.AddId(name, 4)); // no duplicate
    EXPECT_EQ(domains.CopyIds(name), (std::set<TypeParam>{4, 7, 12}));
    EXPECT_TRUE(domains.ContainsId(name, 7));
    EXPECT_TRUE(domains.RemoveId(name, 7));
    EXPECT_FALSE(domains.RemoveId(name, 7));
    EXPECT_FALSE(domains.ContainsId(name, 7));
    EXPECT_FALSE(domains.RemoveDomain(QStringLiteral("Other")));
    domains.ClearAll();
    EXPECT_TRUE(domains.GetNames().empty());
}

TYPED_TEST(DomainTest, NamesWithSeparatorsRoundTrip)
{
    // QSettings treats a slash as a group separator, so names need escaping. "%2F" has to come
    // back as itself and not as a slash.
    const QString names[] = {QStringLiteral("Tafsir/Quran"), QStringLiteral("a\\b"), QStringLiteral("100%"),
                             QStringLiteral("%2F"), QStringLiteral("کتب حدیث")};
    CCDomain<TypeParam> saved;
    TypeParam id = 1;
    // Every name gets a different id, so swapped names would show.
    for (const QString& name : names)
        saved.SetIds(name, {id++});
    ASSERT_TRUE(saved.Save(1));

    CCDomain<TypeParam> loaded;
    ASSERT_TRUE(loaded.Load(1));
    EXPECT_EQ(loaded.GetNames(), saved.GetNames());
    for (const QString& name : names)
        EXPECT_EQ(loaded.GetIds(name), saved.GetIds(name)) << name.toStdString();
}

TEST(Domain, WideIdsOutsideThe32BitRangeAreRefused)
{
    // Where long has 32 bits no such id exists.
    if constexpr (sizeof(long) > 4) {
        CCDomain<long> domains;
        const long tooBig = static_cast<long>(std::numeric_limits<int>::max()) + 1;
        domains.SetIds(QStringLiteral("D"), {1, tooBig});
        // SetIds drops only the id that is out of range and keeps the 1, while AddId reports the
        // refusal.
        EXPECT_EQ(domains.GetIds(QStringLiteral("D")), (std::set<long>{1}));
        EXPECT_FALSE(domains.AddId(QStringLiteral("D"), tooBig));
    }
}

} // namespace
