#include "search/LibraryCheck.h"

#include "base/StringTable.h"
#include "tests/store/LibraryFixture.h"

#include <gtest/gtest.h>

namespace {

using IndexProblemTest = LibraryFixture;

// A library with books and no index: the starting program tells the reader
// so in the interface language (the built-in English without a module).
TEST_F(IndexProblemTest, AMissingIndexIsNamedInTheInterfaceLanguage)
{
    EXPECT_EQ(vesk::IndexProblem(), QStringLiteral("the search index is missing"));
    SetCurrentStringTable(std::make_shared<StringTable>(StringTable::Parse("9654\tarama dizini yok\n")));
    EXPECT_EQ(vesk::IndexProblem(), QStringLiteral("arama dizini yok"));
    SetCurrentStringTable(nullptr);
}

} // namespace
