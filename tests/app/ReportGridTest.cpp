/*
 * Exercises a report grid through its public calls, its Qt header and its signals: row filtering,
 * column choice, stored layouts, sorting and selection. The fixture loads a small table before a
 * test body runs, so the tests start from the same three columns and three rows. The layout test
 * goes further and fills extra grids with the same data, passing state between them only through
 * the user settings under a layout name. Within a test the steps build on each other, so their
 * order matters.
 */
#include "ShellTestSupport.h"

#include "app/core/UserSettings.h"
#include "app/window/CReportGridCtrl.h"

#include <QCheckBox>
#include <QHeaderView>

namespace {

class ReportGridTest : public ShellTest {
protected:
    // The grid already exists as a fixture member here. Filling it after the base set-up gives the
    // test bodies rows 0 to 2 and a hidden column 2.
    void SetUp() override
    {
        ShellTest::SetUp();
        Fill(grid);
    }

    // Widths are compared exactly, so no column takes up the remaining room.
    static void Fill(CReportGridCtrl& target)
    {
        target.header()->setStretchLastSection(false);
        // The last value marks a column that starts hidden, so Translator at index 2 is out of
        // view until a test shows it.
        target.SetColumns({{QStringLiteral("Title"), 150, false}, {QStringLiteral("Pages"), 80, false},
                           {QStringLiteral("Translator"), 60, true}});
        // The leading number is the book id, and 0 means the row has no book. Ids differ from row
        // indexes, for example book 3 sits in row 2, so mixing the two up fails a test.
        target.AddRows({{1, {QStringLiteral("Alpha"), QStringLiteral("300"), QStringLiteral("Zayd")}},
                        {0, {QStringLiteral("No book"), QStringLiteral("5"), QString()}},
                        {3, {QStringLiteral("Gamma"), QStringLiteral("40"), QString()}}});
    }

    // Returns model row numbers, not positions among the shown rows: with row 1 filtered out the
    // result is 0, 2.
    QList<int> ShownRows() const
    {
        QList<int> rows;
        for (int row = 0; row < grid.RowCount(); ++row) {
            if (grid.IsRowShown(row))
                rows.append(row);
        }
        return rows;
    }

    void SelectAll() { grid.selectAll(); }

    CReportGridCtrl grid;
};

TEST_F(ReportGridTest, FilterSeesOnlyShownColumnsAndUnselectsHiddenRows)
{
    SelectAll();
    EXPECT_EQ(grid.SelectedRows(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(grid.SelectedBookIds(), (std::vector<int>{1, 3})); // the row without a book is skipped

    QString needle;
    // The needle is captured by reference, so changing it needs no new filter, only another
    // ApplyRowFilter call.
    grid.SetRowFilter([&needle](const CReportGridRow&, const QStringList& cells) {
        return needle.isEmpty() || cells.join(QLatin1Char('|')).contains(needle);
    });
    struct Case {
        const char* needle;
        // "a" matches "Alpha|300" and "Gamma|40" but not "No book|5". "Zayd" matches nothing
        // because its column is still hidden.
        QList<int> shown;
    } cases[] = {{"a", {0, 2}}, {"300", {0}}, {"Zayd", {}}, {"", {0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needle);
        needle = QString::fromUtf8(c.needle);
        grid.ApplyRowFilter();
        EXPECT_EQ(ShownRows(), c.shown);
    }
    EXPECT_EQ(grid.SelectedRows(), QList<int>{}); // hidden rows lost their selection on the way

    // Showing the translator column makes its text count.
    needle = QStringLiteral("Zayd");
    // No ApplyRowFilter call follows, as showing a column must refilter by itself.
    grid.SetColumnShown(2, true);
    EXPECT_EQ(ShownRows(), QList<int>{0});
    // Rows added later are filtered too.
    grid.AddRows({{4, {QStringLiteral("Delta"), QStringLiteral("1"), QStringLiteral("Zayd")}}});
    EXPECT_EQ(ShownRows(), (QList<int>{0, 3}));
}

TEST_F(ReportGridTest, FieldChooserShowsAndHidesColumnsButKeepsOne)
{
    grid.ToggleFieldChooser();
    EXPECT_TRUE(grid.FieldChooser()->isVisible());
    QList<QCheckBox*> boxes = grid.FieldChooser()->findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[2]->text(), QStringLiteral("Translator"));
    EXPECT_FALSE(boxes[2]->isChecked());

    boxes[2]->setChecked(true);
    // Waiting allows the column to appear after setChecked has returned.
    ASSERT_TRUE(WaitFor([&] { return grid.IsColumnShown(2); }));
    grid.SetColumnShown(0, false);
    grid.SetColumnShown(1, false);
    EXPECT_FALSE(grid.IsColumnShown(1));
    grid.SetColumnShown(2, false); // the last shown column stays
    EXPECT_TRUE(grid.IsColumnShown(2));
    // Looked up again so that the test doesn't rely on the chooser keeping its earlier boxes.
    boxes = grid.FieldChooser()->findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_FALSE(boxes[2]->isEnabled());
    EXPECT_EQ(grid.VisibleCells(0), QStringList{QStringLiteral("Zayd")});

    grid.ToggleFieldChooser();
    EXPECT_FALSE(grid.FieldChooser()->isVisible());
}

TEST_F(ReportGridTest, LayoutComesBackUnderItsName)
{
    grid.header()->resizeSection(0, 210);
    // moveSection takes visual positions while resizeSection takes logical indexes, so later calls
    // still address Title as 0.
    grid.header()->moveSection(1, 0); // pages first
    grid.SetColumnShown(2, true);
    grid.header()->resizeSection(2, 77);
    grid.SetColumnShown(0, false);
    grid.SaveLayout(QStringLiteral("ReportGrid"));

    CReportGridCtrl other;
    Fill(other);
    other.RestoreLayout(QStringLiteral("ReportGrid"));
    EXPECT_FALSE(other.IsColumnShown(0));
    EXPECT_TRUE(other.IsColumnShown(2));
    EXPECT_EQ(other.header()->visualIndex(1), 0);
    EXPECT_EQ(other.header()->sectionSize(2), 77);
    // Qt reports size 0 for a hidden section, so the column must be shown before its width can be
    // checked.
    other.SetColumnShown(0, true); // a column hidden when saved gets its width back
    EXPECT_EQ(other.header()->sectionSize(0), 210);
    EXPECT_EQ(other.VisibleCells(0), (QStringList{QStringLiteral("300"), QStringLiteral("Alpha"), QStringLiteral("Zayd")}));

    // A width too narrow for the header is widened.
    CReportGridCtrl narrow;
    narrow.SetColumns({{QStringLiteral("A rather long header"), 5, false}});
    EXPECT_GT(narrow.header()->sectionSize(0), narrow.header()->fontMetrics().horizontalAdvance(QStringLiteral("A rather long header")));

    // Another name, or a damaged entry, leaves the initial layout.
    OpenUserSettings()->setValue(QStringLiteral("Broken/Columns"), QStringList{QStringLiteral("x")});
    for (const char* name : {"Other", "Broken"}) {
        CReportGridCtrl fresh;
        Fill(fresh);
        fresh.RestoreLayout(QString::fromLatin1(name));
        EXPECT_FALSE(fresh.IsColumnShown(2)) << name;
        EXPECT_EQ(fresh.header()->sectionSize(1), 80) << name;
    }
}

TEST_F(ReportGridTest, SortingByAColumnKeepsTheSelectedBooks)
{
    grid.selectionModel()->select(grid.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    struct Case {
        int column;
        std::vector<int> books;
    } cases[] = {
        {1, {0, 3, 1}},  // 5 < 40 < 300 as numbers
        {1, {1, 3, 0}},  // a second click sorts the other way
        {0, {1, 3, 0}},  // Alpha, Gamma, No book
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        grid.header()->sectionClicked(c.column);
        std::vector<int> books;
        for (int row = 0; row < grid.RowCount(); ++row)
            books.push_back(grid.Row(row).bookId);
        EXPECT_EQ(books, c.books);
        EXPECT_EQ(grid.SelectedBookIds(), std::vector<int>{1});
    }
}

TEST_F(ReportGridTest, DoubleClickAndSelectBook)
{
    QList<int> activated;
    QObject::connect(&grid, &CReportGridCtrl::RowActivated, [&](int row) { activated.append(row); });
    // Emits the view's signal directly, without a real mouse event; the column of the index plays
    // no part in the reported row.
    grid.doubleClicked(grid.model()->index(2, 1));
    EXPECT_EQ(activated, QList<int>{2});

    EXPECT_TRUE(grid.SelectBook(3));
    EXPECT_EQ(grid.SelectedRows(), QList<int>{2});
    EXPECT_FALSE(grid.SelectBook(42));
    // Row 2 holds the selected book 3, so removing it must leave nothing selected rather than pass
    // the selection to a neighbour.
    grid.RemoveRow(2);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_TRUE(grid.SelectedRows().isEmpty());
}

} // namespace
