#include "app/core/NavigationHistory.h"

#include <gtest/gtest.h>

// Back and Forward walk the places jumped from, as a browser does: a new jump
// forgets what lies ahead.
TEST(NavigationHistory, BackAndForwardWalkThePlacesJumpedFrom)
{
    NavigationHistory history;
    EXPECT_EQ(history.Back(5), -1);
    EXPECT_FALSE(history.CanGoForward());

    // 0 → 40 → 90 → 300: each jump leaves a place behind.
    history.Leave(0);
    history.Leave(40);
    history.Leave(90);
    struct Step {
        bool back;
        int current;
        int target;
    };
    const Step steps[] = {
        {true, 300, 90}, {true, 90, 40}, {false, 40, 90}, {true, 90, 40}, {true, 40, 0}, {true, 0, -1},
        {false, 0, 40}, {false, 40, 90}, {false, 90, 300}, {false, 300, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.current);
        EXPECT_EQ(s.back ? history.Back(s.current) : history.Forward(s.current), s.target);
    }

    // Back twice, then a jump: the way forward is gone.
    history.Back(300);
    history.Back(90);
    history.Leave(40);
    EXPECT_FALSE(history.CanGoForward());
    EXPECT_EQ(history.Back(500), 40);
    EXPECT_EQ(history.Back(40), 0);

    // Jumping twice from one place keeps it once; no place is below 0.
    NavigationHistory twice;
    twice.Leave(7);
    twice.Leave(7);
    twice.Leave(-1);
    EXPECT_EQ(twice.Back(9), 7);
    EXPECT_FALSE(twice.CanGoBack());
}
