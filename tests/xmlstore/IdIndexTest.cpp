#include "store/IdIndex.h"

#include <gtest/gtest.h>

#include <vector>

// Rising ids are found by a binary search, others through a hash built when
// the order first breaks: both must give the same answers, an id given twice
// at its last position.
TEST(IdIndex, FindsEachIdAtItsLastPosition)
{
    struct Case {
        const char* name;
        std::vector<int32_t> ids;
        std::vector<std::pair<int32_t, int32_t>> finds; // id, expected position
    };
    const Case cases[] = {
        {"empty", {}, {{0, -1}, {5, -1}}},
        {"rising", {2, 5, 9, 40}, {{2, 0}, {9, 2}, {40, 3}, {1, -1}, {6, -1}, {41, -1}}},
        {"repeat", {1, 2, 2, 3}, {{2, 2}, {3, 3}, {1, 0}}},
        {"falling after a rise", {10, 20, 15, 30}, {{10, 0}, {20, 1}, {15, 2}, {30, 3}, {25, -1}}},
        {"earlier id again", {7, 8, 9, 7}, {{7, 3}, {8, 1}, {9, 2}}},
        {"negative and zero", {-3, 0, 0}, {{-3, 0}, {0, 2}, {1, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IdIndex index;
        for (const int32_t id : c.ids)
            index.Append(id);
        EXPECT_EQ(index.Ids(), QList<int32_t>(c.ids.cbegin(), c.ids.cend()));
        for (const auto& [id, position] : c.finds)
            EXPECT_EQ(index.Find(id), position) << "id " << id;
    }
}
