/*
 * Checks the library chooser against the fixture's libraries: row order and names by language, the
 * id that accepting yields, and the layout direction.
 */
#include "app/window/CCLibraryDBList.h"
#include "tests/store/LibraryFixture.h"

#include <QListWidget>

namespace {

using LibraryDialogTest = LibraryFixture;

TEST_F(LibraryDialogTest, ListsLibrariesByNameAndKeepsTheChosenOne)
{
    CCLibraryDBList dialog(1033, false);
    ASSERT_EQ(dialog.List()->count(), 2);
    EXPECT_EQ(dialog.List()->item(0)->text(), QStringLiteral("Lib-en"));
    EXPECT_EQ(dialog.List()->item(1)->text(), QStringLiteral("Seven"));

    dialog.accept();
    EXPECT_EQ(dialog.LibraryId(), -1); // nothing chosen
    // Row 1 has the id 7, so a dialog that returned the row number would fail here.
    dialog.List()->setCurrentRow(1);
    dialog.accept();
    EXPECT_EQ(dialog.LibraryId(), 7);

    CCLibraryDBList arabic(1025, true);
    EXPECT_EQ(arabic.List()->item(0)->text(), QStringLiteral("Lib-ar"));
    EXPECT_EQ(arabic.layoutDirection(), Qt::RightToLeft);
}

} // namespace
