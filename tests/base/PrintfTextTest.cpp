/*
 * Checks that FormatPrintf puts ready-made argument strings into printf-style placeholders from
 * left to right.
 */
#include "base/PrintfText.h"

#include <gtest/gtest.h>

TEST(PrintfText, FillsPlaceholdersInOrder)
{
    // The arguments are already text, so "%x" takes "1a" as it is; a placeholder without an
    // argument becomes empty, as in "1 ".
    struct { const char* format; QStringList args; const char* expected; } cases[] = {
        {"Couldn't open Book file. (BookId = %d)\r%s", {"7", "No such file"}, "Couldn't open Book file. (BookId = 7)\rNo such file"},
        {"Err: 0x%x", {"1a"}, "Err: 0x1a"},
        {"%ws and %i and %u", {"a", "b", "c"}, "a and b and c"},
        {"100%% of %s", {"it"}, "100% of it"},
        {"%d %d", {"1"}, "1 "},
        {"%q stays, so does a trailing %", {}, "%q stays, so does a trailing %"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatPrintf(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected)) << c.format;
}
