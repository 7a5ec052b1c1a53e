/*
 * Checks how BookAlignment pairs the items of a shown text with those of another by item id. Items
 * and Join build the two lists, Rows turns them into rows, and RowIds flattens the rows into one
 * string, so that a whole layout compares at once. In these cases the result has one row for each
 * shown item. The second test looks up the partners of a single item directly.
 */
#include "store/BookAlignment.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Items of book `bookId` with the given ids, numbered from 0.
std::vector<AlignedItem> Items(int32_t bookId, std::initializer_list<int32_t> ids, int32_t firstItemNo = 0)
{
    std::vector<AlignedItem> items;
    int32_t itemNo = firstItemNo;
    // Numbers follow the position, not the id: Items(5, {2, 3}) gives {5, 0, 2} and {5, 1, 3}.
    for (int32_t id : ids)
        items.push_back({bookId, itemNo++, id});
    return items;
}

std::vector<AlignedItem> Join(std::vector<AlignedItem> first, const std::vector<AlignedItem>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Each row as the ids of its side items, "-" for a gap.
QString RowIds(const std::vector<std::vector<AlignedItem>>& rows)
{
    QStringList texts;
    for (const std::vector<AlignedItem>& row : rows) {
        QStringList ids;
        for (const AlignedItem& item : row)
            ids << QStringLiteral("%1:%2").arg(item.bookId).arg(item.itemId);
        // An empty row must leave a mark, or a gap would vanish from the text.
        texts << (ids.isEmpty() ? QStringLiteral("-") : ids.join(u','));
    }
    return texts.join(u' ');
}

TEST(BookAlignmentRows, KeepEveryItemOnItsPartnersRow)
{
    struct Case {
        const char* what;
        std::vector<AlignedItem> shown;
        std::vector<AlignedItem> other;
        const char* rows;
    };
    // In the repeated heading case, 4:2 already stands on the row of id 2, so 5:2 waits for the
    // next item of its own volume and shares the row of id 3: "5:2,5:3".
    const Case cases[] = {
        {"equal ids", Items(1, {1, 2, 3}), Items(2, {1, 2, 3}), "2:1 2:2 2:3"},
        {"a missing partner leaves a gap", Items(1, {1, 2, 3}), Items(2, {1, 3}), "2:1 - 2:3"},
        {"an item only the other book has joins the next row", Items(1, {1, 3}), Items(2, {1, 2, 3}), "2:1 2:2,2:3"},
        {"two volumes read as one", Items(1, {1, 2, 3, 4}), Join(Items(4, {1, 2}), Items(5, {3, 4})), "4:1 4:2 5:3 5:4"},
        {"a later volume shown beside the whole text", Items(5, {3, 4}), Items(1, {1, 2, 3, 4}), "1:3 1:4"},
        {"a heading the next volume repeats joins the row of its next item", Items(1, {1, 2, 3}),
         Join(Items(4, {1, 2}), Items(5, {2, 3})), "4:1 4:2 5:2,5:3"},
        {"nothing in common", Items(1, {1, 2}), Items(2, {7, 8}), "- -"},
        {"nothing beside", Items(1, {1, 2}), {}, "- -"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowIds(BookAlignment::Rows(c.shown, c.other)), QString::fromLatin1(c.rows)) << c.what;
}

TEST(BookAlignmentRows, PartnersAreEveryItemWithTheId)
{
    const std::vector<AlignedItem> work = Join(Items(4, {1, 2}), Items(5, {2, 3}));
    // Only the id counts here: item number 7 occurs nowhere in `work`, yet id 2 is found in both
    // volumes, in the order of `work`.
    const std::vector<AlignedItem> partners = BookAlignment::Partners({1, 7, 2}, work);
    ASSERT_EQ(partners.size(), 2u);
    EXPECT_EQ(partners[0], (AlignedItem{4, 1, 2}));
    EXPECT_EQ(partners[1], (AlignedItem{5, 0, 2}));
    EXPECT_TRUE(BookAlignment::Partners({1, 0, 9}, work).empty());
}

} // namespace
