#include "search/HitSnippet.h"

#include <gtest/gtest.h>

namespace {

// Snippets of five characters of context (fifteen in all): the cut counts
// the brackets, so a text that fits only without them is cut too.
TEST(HitSnippet, CutsAroundTheFirstMarkCountingTheBrackets)
{
    struct Case {
        const char* name;
        QString text;
        std::vector<std::pair<qsizetype, qsizetype>> marks;
        QString expected;
    };
    const Case cases[] = {
        {"no mark", QStringLiteral("abc def"), {}, QString()},
        {"short text", QStringLiteral("abc def"), {{0, 3}}, QStringLiteral("[abc] def")},
        {"cut at both ends", QStringLiteral("0123456789 word tail"), {{11, 15}}, QStringLiteral("…6789 [word] tai…")},
        {"fits only without the brackets", QStringLiteral("ab cdefghijklm"), {{0, 2}}, QStringLiteral("[ab] cdefghijkl…")},
        {"fits with the brackets", QStringLiteral("ab cdefghijk"), {{0, 2}}, QStringLiteral("[ab] cdefghijk")},
        {"cut between marks", QStringLiteral("aa bb cc dd ee ff gg"),
         {{0, 2}, {3, 5}, {6, 8}, {9, 11}, {12, 14}, {15, 17}, {18, 20}}, QStringLiteral("[aa] [bb] [cc] …")},
        {"mark at the end", QStringLiteral("0123456789 w"), {{11, 12}}, QStringLiteral("…6789 [w]")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vesk::BracketedSnippet({c.text, c.marks}, 5), c.expected) << c.name;
}

} // namespace
