/*
 * Drives the report grid and its group-by box as live Qt widgets and checks what a user would see:
 * shown rows, column widths, sort order, selection, group rows and painted previews. Most tests
 * start from the same three rows and three columns, then act through the grid's own calls, through
 * emitted header signals or through synthetic mouse and key events. Results are read back by row
 * number, by book id or through the Qt model, whose top level holds group rows once grouping is
 * on. Saved layouts pass between grids through the user settings, so columns must be set before a
 * layout is restored. A second fixture counts how often lazily filled rows are filled, and a third
 * measures painted pixels.
 */
#include "tests/app/ShellTestSupport.h"

#include "base/InterfaceLanguage.h"
#include "base/UserSettings.h"
#include "search/window/CReportGridCtrl.h"
#include "search/window/CReportGroupByBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

class ReportGridTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Fill(grid);
    }

    // Widths are compared exactly, so no column takes up the remaining room.
    static void Fill(CReportGridCtrl& target)
    {
        target.header()->setStretchLastSection(false);
        // The last value of a column says whether it starts hidden, so Translator is there but not
        // shown until a test shows it.
        target.SetColumns({{QStringLiteral("Title"), 150, false}, {QStringLiteral("Pages"), 80, false},
                           {QStringLiteral("Translator"), 60, true}});
        // Rows 0, 1 and 2 carry book ids 1, 0 and 3, where 0 means that the row has no book. The
        // page counts are chosen so that text and number order differ: as text they run 300, 40,
        // 5, as numbers 5, 40, 300.
        target.AddRows({{1, {QStringLiteral("Alpha"), QStringLiteral("300"), QStringLiteral("Zayd")}},
                        {0, {QStringLiteral("No book"), QStringLiteral("5"), QString()}},
                        {3, {QStringLiteral("Gamma"), QStringLiteral("40"), QString()}}});
    }

    QList<int> ShownRows() const
    {
        QList<int> rows;
        // RowCount includes the rows a filter hides, so the numbers collected here stay the same
        // whatever the filter shows.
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
    // The filter holds needle by reference, so a new needle has no effect until the filter runs
    // again. The loop asks for that with ApplyRowFilter; the later SetColumnShown and AddRows
    // calls must run it on their own. The cells are joined with a bar so that a needle cannot
    // match across the border of two cells.
    grid.SetRowFilter([&needle](const CReportGridRow&, const QStringList& cells) {
        return needle.isEmpty() || cells.join(QLatin1Char('|')).contains(needle);
    });
    struct Case {
        const char* needle;
        // "a" is found in Alpha and Gamma but not in "No book" or "5". "Zayd" stands only in the
        // hidden translator column, so it matches no row at first, and the empty needle shows all
        // three again.
        QList<int> shown;
    } cases[] = {{"a", {0, 2}}, {"300", {0}}, {"Zayd", {}}, {"", {0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needle);
        needle = QString::fromUtf8(c.needle);
        grid.ApplyRowFilter();
        EXPECT_EQ(ShownRows(), c.shown);
    }
    // The last case has brought every row back into view, so an empty selection here means that
    // showing a row again does not select it again.
    EXPECT_EQ(grid.SelectedRows(), QList<int>{}); // hidden rows lost their selection on the way

    // Showing the translator column makes its text count.
    needle = QStringLiteral("Zayd");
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
    // The chooser has one box per column, in column order and with hidden columns included, so box
    // 2 belongs to Translator.
    QList<QCheckBox*> boxes = grid.FieldChooser()->findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[2]->text(), QStringLiteral("Translator"));
    EXPECT_FALSE(boxes[2]->isChecked());

    boxes[2]->setChecked(true);
    // The column may follow its check box with a delay, so the test waits for it. It must be shown
    // before the next two calls, as hiding Title and Pages has to leave Translator as the only
    // column.
    ASSERT_TRUE(WaitFor([&] { return grid.IsColumnShown(2); }));
    grid.SetColumnShown(0, false);
    grid.SetColumnShown(1, false);
    EXPECT_FALSE(grid.IsColumnShown(1));
    grid.SetColumnShown(2, false); // the last shown column stays
    EXPECT_TRUE(grid.IsColumnShown(2));
    // The boxes are looked up again instead of reusing the earlier pointers, so the check holds
    // even if the chooser has rebuilt them.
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
    // moveSection takes visual positions, while the other header and grid calls here take logical
    // columns. Title therefore remains column 0 after the move, although it now stands second.
    grid.header()->moveSection(1, 0); // pages first
    grid.SetColumnShown(2, true);
    grid.header()->resizeSection(2, 77);
    // Title is hidden only after it was widened to 210. Qt reports a size of 0 for a hidden
    // section, so the grid has to keep that width itself for the layout to save it.
    grid.SetColumnShown(0, false);
    grid.SaveLayout(QStringLiteral("ReportGrid"));

    CReportGridCtrl other;
    // The columns must exist before RestoreLayout, which rearranges them and does not create them.
    Fill(other);
    other.RestoreLayout(QStringLiteral("ReportGrid"));
    EXPECT_FALSE(other.IsColumnShown(0));
    EXPECT_TRUE(other.IsColumnShown(2));
    EXPECT_EQ(other.header()->visualIndex(1), 0);
    EXPECT_EQ(other.header()->sectionSize(2), 77);
    other.SetColumnShown(0, true); // a column hidden when saved gets its width back
    EXPECT_EQ(other.header()->sectionSize(0), 210);
    // VisibleCells follows the order on screen, not the logical one: Pages was moved to the front,
    // so 300 comes before Alpha.
    EXPECT_EQ(other.VisibleCells(0), (QStringList{QStringLiteral("300"), QStringLiteral("Alpha"), QStringLiteral("Zayd")}));

    // A width too narrow for the header is widened.
    CReportGridCtrl narrow;
    narrow.SetColumns({{QStringLiteral("A rather long header"), 5, false}});
    // The comparison is strict because the section needs some room beside the bare text.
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

// Page numbers in Persian or Arabic-Indic digits sort as numbers.
TEST_F(ReportGridTest, EasternDigitsSortAsNumbers)
{
    CReportGridCtrl pages;
    pages.SetColumns({{QStringLiteral("Page"), 80, false}});
    // The values are 10, 9 and 100, the first two in Persian digits and the last in Arabic-Indic
    // ones. As numbers they give books 2, 1, 3; by code point the order would be 3, 1, 2.
    pages.AddRows({{1, {QStringLiteral("۱۰")}}, {2, {QStringLiteral("۹")}}, {3, {QStringLiteral("١٠٠")}}});
    pages.header()->sectionClicked(0);
    std::vector<int> books;
    for (int row = 0; row < pages.RowCount(); ++row)
        books.push_back(pages.Row(row).bookId);
    EXPECT_EQ(books, (std::vector<int>{2, 1, 3}));
}

// A group row counts its hits in the interface's digits, as the rest of the
// window does, after its value set apart for direction.
TEST_F(ReportGridTest, GroupCountsUseTheInterfaceDigits)
{
    // The interface language is shared by the whole process, so it is put back at the end. The
    // checks in between use EXPECT, which lets the test go on to that line after a mismatch.
    const int32_t before = InterfaceLanguage::Get();
    grid.SetGroupingEnabled(true);
    grid.AddRows({{4, {QStringLiteral("Alpha"), QStringLiteral("7"), QString()}}});
    grid.SetGroupColumns({0});
    const struct {
        int32_t langId;
        const char* text;
    } cases[] = {{1033, "Title: \u2068Alpha\u2069 (2)"}, {1025, "Title: \u2068Alpha\u2069 (٢)"}, {1065, "Title: \u2068Alpha\u2069 (۲)"}};
    for (const auto& c : cases) {
        InterfaceLanguage::Set(c.langId);
        // Nothing is called on the grid after the language changes, so the group text has to
        // reflect the current language at the moment it is read.
        EXPECT_EQ(grid.model()->index(0, 0).data().toString(), QString::fromUtf8(c.text)) << c.langId;
    }
    InterfaceLanguage::Set(before);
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
        // Calling the header's signal directly stands for a click without needing a visible
        // window. Sorting renumbers the rows, so Row(0) is a different book after it; that is why
        // the checks go by book id.
        grid.header()->sectionClicked(c.column);
        std::vector<int> books;
        for (int row = 0; row < grid.RowCount(); ++row)
            books.push_back(grid.Row(row).bookId);
        EXPECT_EQ(books, c.books);
        // Book 1 moves from row 2 to row 0 and stays there across the cases. Its selection has to
        // travel with it rather than stay at a row number.
        EXPECT_EQ(grid.SelectedBookIds(), std::vector<int>{1});
    }
}

// Clicked with the mouse, a header sorts its column ascending first and the
// other way at each further click; another column starts ascending again.
TEST_F(ReportGridTest, HeaderClicksSortAscendingThenToggle)
{
    grid.resize(400, 200);
    grid.show();
    const auto click = [&](int column) {
        QHeaderView* header = grid.header();
        // Mouse events of a header arrive at its viewport, so the click is sent there. It aims at
        // the middle of the section, because near an edge it could start a resize instead of a
        // sort.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    };
    struct Case {
        int column;
        Qt::SortOrder order;
        std::vector<int> books;
    } cases[] = {
        {1, Qt::AscendingOrder, {0, 3, 1}},
        {1, Qt::DescendingOrder, {1, 3, 0}},
        {1, Qt::AscendingOrder, {0, 3, 1}},
        {0, Qt::AscendingOrder, {1, 3, 0}},
        {0, Qt::DescendingOrder, {0, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        click(c.column);
        std::vector<int> books;
        for (int row = 0; row < grid.RowCount(); ++row)
            books.push_back(grid.Row(grid.model()->index(row, 0).row()).bookId);
        EXPECT_EQ(books, c.books);
        // The indicator must agree with the rows, as it is what the user sees and what the next
        // click toggles from.
        EXPECT_EQ(grid.header()->sortIndicatorSection(), c.column);
        EXPECT_EQ(grid.header()->sortIndicatorOrder(), c.order);
    }
}

TEST_F(ReportGridTest, DoubleClickAndSelectBook)
{
    QList<int> activated;
    QObject::connect(&grid, &CReportGridCtrl::RowActivated, [&](int row) { activated.append(row); });
    // The double-click lands in column 1, yet the signal carries only the row.
    grid.doubleClicked(grid.model()->index(2, 1));
    EXPECT_EQ(activated, QList<int>{2});

    // SelectBook replaces the selection with the row of the book and reports whether there is one;
    // book 42 is in no row, so it returns false.
    EXPECT_TRUE(grid.SelectBook(3));
    EXPECT_EQ(grid.SelectedRows(), QList<int>{2});
    EXPECT_FALSE(grid.SelectBook(42));
    grid.RemoveRow(2);
    EXPECT_EQ(grid.RowCount(), 2);
    // The selected row was the one removed, and the selection must not slip to a neighbour.
    EXPECT_TRUE(grid.SelectedRows().isEmpty());
}

// The texts of the grid's top rows and of the rows under each, as shown
// (without the direction isolates round a group's value).
QStringList Tree(const CReportGridCtrl& grid, const QModelIndex& parent = {})
{
    QStringList lines;
    const QAbstractItemModel* model = grid.model();
    for (int child = 0; child < model->rowCount(parent); ++child) {
        const QModelIndex index = model->index(child, 0, parent);
        lines.append(index.data().toString().remove(QChar(0x2068)).remove(QChar(0x2069)));
        // Lines come depth first, each level adding two spaces, so a row below two nested groups
        // is indented by four.
        for (const QString& line : Tree(grid, index))
            lines.append(QStringLiteral("  ") + line);
    }
    return lines;
}

TEST_F(ReportGridTest, GroupedRowsKeepTheirNumbersSelectionAndActivation)
{
    grid.SetGroupingEnabled(true);
    grid.AddRows({{4, {QStringLiteral("Alpha"), QStringLiteral("7"), QString()}}});
    QList<int> activated;
    QObject::connect(&grid, &CReportGridCtrl::RowActivated, [&](int row) { activated.append(row); });
    // Book 4 is selected before grouping on purpose. It shares the title Alpha with book 1, so
    // only its row number, 3, and its id tell the two apart afterwards.
    ASSERT_TRUE(grid.SelectBook(4));

    grid.SetGroupColumns({0});
    // Groups are ordered by their value, not by first appearance: Gamma comes before "No book"
    // although its row was added later.
    EXPECT_EQ(Tree(grid), (QStringList{"Title: Alpha (2)", "  Alpha", "  Alpha", "Title: Gamma (1)", "  Gamma",
                                       "Title: No book (1)", "  No book"}));
    EXPECT_EQ(grid.SelectedRows(), QList<int>{3}) << "the selection follows the row into its group";
    EXPECT_EQ(grid.SelectedBookIds(), std::vector<int>{4});
    EXPECT_TRUE(grid.isExpanded(grid.model()->index(0, 0)));

    const QModelIndex group = grid.model()->index(0, 0);
    grid.doubleClicked(group);
    // The second row under Alpha is grid row 3. RowActivated reports that number and not the
    // position inside the group, so callers can use it with Row in both views.
    grid.doubleClicked(grid.model()->index(1, 1, group));
    EXPECT_EQ(activated, QList<int>{3}) << "a group row is not a hit";

    // Sorting orders the rows inside their groups.
    grid.header()->sectionClicked(1);
    // Ascending by Pages, 7 comes before 300, so the book added last now leads its group.
    EXPECT_EQ(grid.model()->index(0, 1, group).data().toString(), "7");
    EXPECT_EQ(grid.SelectedBookIds(), std::vector<int>{4});

    // New rows find their group or make one; a second column nests.
    grid.AddRows({{5, {QStringLiteral("Beta"), QStringLiteral("9"), QString()}}});
    grid.SetGroupColumns({0, 1});
    // The Alpha group takes five lines: its own, then a Pages group and a row for each of 7 and
    // 300. Nested groups follow number order too, since as text 300 would come first.
    EXPECT_EQ(Tree(grid).mid(0, 5), (QStringList{"Title: Alpha (2)", "  Pages: 7 (1)", "    Alpha", "  Pages: 300 (1)", "    Alpha"}));
    // The new title gets its group in order, between Alpha and Gamma, and not at the end.
    EXPECT_EQ(Tree(grid)[5], "Title: Beta (1)");

    grid.SetGroupColumns({});
    // An empty column list turns grouping off, so every top-level row of the model is a real row
    // again.
    EXPECT_EQ(grid.model()->rowCount(), grid.RowCount());
    EXPECT_EQ(grid.SelectedBookIds(), std::vector<int>{4});
}

TEST_F(ReportGridTest, HeaderMenuAndGroupByBoxChangeTheGrouping)
{
    QMenu offMenu;
    grid.FillHeaderMenu(offMenu, 1);
    EXPECT_TRUE(offMenu.isEmpty()) << "grids without grouping offer none";

    grid.SetGroupingEnabled(true);
    CReportGroupByBox box(grid);
    // The button texts are read afresh at each call, as the box changes its buttons whenever the
    // grouping changes.
    const auto buttons = [&box] {
        QStringList texts;
        for (const QToolButton* button : box.findChildren<QToolButton*>())
            texts.append(button->text());
        return texts;
    };
    // Column 1 is chosen before column 0 to show that groups nest in the order they were picked,
    // not in column order.
    for (const int column : {1, 0}) {
        QMenu menu;
        grid.FillHeaderMenu(menu, column);
        ASSERT_EQ(menu.actions().size(), 1);
        EXPECT_FALSE(menu.actions()[0]->isChecked());
        menu.actions()[0]->trigger();
    }
    EXPECT_EQ(grid.GroupColumns(), (QList<int>{1, 0}));
    EXPECT_EQ(buttons(), (QStringList{"Pages", "Title"}));

    QMenu menu;
    grid.FillHeaderMenu(menu, 1);
    EXPECT_TRUE(menu.actions()[0]->isChecked());
    // The same menu action works both ways: triggered while checked, it takes the column out of
    // the grouping and leaves the others.
    menu.actions()[0]->trigger();
    EXPECT_EQ(grid.GroupColumns(), QList<int>{0});

    box.findChildren<QToolButton*>().at(0)->click();
    // The click may leave work in the event queue, so that runs before the remaining buttons are
    // counted.
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid.GroupColumns().isEmpty());
    EXPECT_TRUE(buttons().isEmpty());
}

TEST_F(ReportGridTest, DraggingAHeaderIntoTheBoxGroupsWithoutMovingOrSorting)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    CReportGridCtrl* target = new CReportGridCtrl;
    target->SetGroupingEnabled(true);
    Fill(*target);
    auto* box = new CReportGroupByBox(*target);
    // Adding the widgets to the window's layout makes the window their parent, and it deletes both
    // when the test ends.
    layout->addWidget(box);
    layout->addWidget(target);
    window.resize(500, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QWidget* header = target->header()->viewport();
    const QPoint press(target->header()->sectionViewportPosition(1) + 10, header->height() / 2);
    // Each event goes straight to the header, even when the position lies over the box, just as Qt
    // delivers moves to the widget that took the press. A move names no button of its own but has
    // the left one held; a release has none held any more.
    const auto send = [header](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(local), header->mapToGlobal(QPointF(local)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(header, &event);
    };
    // The centre of the box is given in header coordinates. The box is laid out above the grid, so
    // its y is negative there.
    const QPoint inBox = header->mapFromGlobal(box->mapToGlobal(box->rect().center()));
    send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    // Forty pixels is well beyond Qt's default drag distance of 10, so the gesture counts as a
    // drag before it leaves the header. That sideways step could otherwise move the section, which
    // the check on visualIndex rules out.
    send(QEvent::MouseMove, press + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, inBox, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, inBox, Qt::LeftButton, Qt::NoButton);

    EXPECT_EQ(target->GroupColumns(), QList<int>{1});
    EXPECT_EQ(target->header()->visualIndex(1), 1) << "the section stays where it was";
    EXPECT_FALSE(target->header()->isSortIndicatorShown());

    // A click on the header does not group.
    send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(target->GroupColumns(), QList<int>{1});
}

TEST_F(ReportGridTest, GroupingAndSortingComeBackWithTheLayout)
{
    grid.SetGroupingEnabled(true);
    // Grouping works by a column that is hidden, here Translator.
    grid.SetGroupColumns({2});
    grid.header()->sectionClicked(1);
    // The second click turns the order to descending, so the restored state differs from what a
    // single click would give.
    grid.header()->sectionClicked(1);
    grid.SaveLayout(QStringLiteral("Grouped"));

    CReportGridCtrl other;
    other.SetGroupingEnabled(true);
    Fill(other);
    other.RestoreLayout(QStringLiteral("Grouped"));
    EXPECT_EQ(other.GroupColumns(), QList<int>{2});
    EXPECT_EQ(other.header()->sortIndicatorSection(), 1);
    EXPECT_EQ(other.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Rows added later are sorted as well: 300, 40, 5 under the empty translator.
    other.AddRows({{7, {QStringLiteral("Late"), QStringLiteral("60"), QString()}}});
    // The empty translator sorts before Zayd, so the first group holds "No book", Gamma and Late.
    // Their pages 5, 40 and 60 read 60, 40, 5 in descending order, while Alpha with its 300 is
    // under Zayd.
    const QModelIndex empty = other.model()->index(0, 0);
    QStringList pages;
    for (int row = 0; row < other.model()->rowCount(empty); ++row)
        pages.append(other.model()->index(row, 1, empty).data().toString());
    EXPECT_EQ(pages, (QStringList{"60", "40", "5"}));
}

// Fills a grid with 300 rows whose details and previews are left open, and counts each call that
// fills one. The grid is low enough that only a small part of the rows is in view, so the counters
// reveal whether rows are filled on demand.
class LazyGridTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        grid.header()->setStretchLastSection(false);
        grid.SetColumns({{QStringLiteral("Title"), 100, false}, {QStringLiteral("Detail"), 100, false}});
        grid.SetDetailsFiller([this](CReportGridRow& row) {
            ++details;
            row.cells[1] = QStringLiteral("d%1").arg(row.bookId);
        });
        grid.SetPreviewFiller([this](CReportGridRow& row) {
            ++previews;
            row.preview = QStringLiteral("preview of %1").arg(row.bookId);
        });
        std::vector<CReportGridRow> rows;
        for (int id = 1; id <= kRows; ++id) {
            CReportGridRow row;
            row.bookId = id;
            // Titles run against the ids and are padded to three digits: book 1 in row 0 is t299,
            // book 300 in the last row is t000.
            row.cells = QStringList{QStringLiteral("t%1").arg(kRows - id, 3, 10, QLatin1Char('0')), QString()};
            row.detailsFilled = false;
            row.previewFilled = false;
            rows.push_back(row);
        }
        grid.AddRows(std::move(rows));
        grid.resize(300, 200);
        grid.show();
    }

    static constexpr int kRows = 300;
    CReportGridCtrl grid;
    int details = 0;
    int previews = 0;
};

TEST_F(LazyGridTest, OnlyDrawnRowsAreFilledOnce)
{
    // Grabbing paints the widget at once, so the fillers have run by the time the counters are
    // read.
    grid.grab();
    EXPECT_GT(details, 0);
    EXPECT_LT(details, 40) << "rows out of sight are not filled";
    EXPECT_EQ(previews, 0) << "no band, no preview";
    EXPECT_EQ(grid.Row(0).cells[1], "d1");
    EXPECT_TRUE(grid.Row(kRows - 1).cells[1].isEmpty());

    // The height is taken before the band is switched on, to check that the band adds exactly
    // PreviewHeight to a row.
    const int rowHeight = grid.visualRect(grid.IndexOfRow(0)).height();
    grid.SetPreviewShown(true);
    grid.grab();
    EXPECT_EQ(grid.visualRect(grid.IndexOfRow(0)).height(), rowHeight + grid.PreviewHeight());
    EXPECT_GT(previews, 0);
    EXPECT_LT(previews, 10);
    const int filled = details;
    grid.grab();
    EXPECT_EQ(details, filled) << "a row is filled once";

    // Copying fills the rows it copies; sorting fills them all.
    grid.selectionModel()->select(grid.IndexOfRow(kRows - 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The last row was never drawn, so its detail can only come from a fill made while copying.
    // Row 299 is book 300, which gives t000, a tab and d300.
    EXPECT_EQ(grid.SelectedRowsText(), QStringLiteral("t000\td%1").arg(kRows));
    EXPECT_EQ(grid.PreviewText(kRows - 2), QStringLiteral("preview of %1").arg(kRows - 1));
    grid.header()->sectionClicked(1);
    // Sorting by Detail needs the text of every row. A total of exactly 300 also shows that the
    // rows drawn or copied before were not filled a second time.
    EXPECT_EQ(details, kRows);
    EXPECT_EQ(grid.Row(0).cells[1], "d1") << "d1 < d10 < d100";
}

TEST_F(LazyGridTest, EnterOpensTheCurrentRow)
{
    QList<int> activated;
    QObject::connect(&grid, &CReportGridCtrl::RowActivated, [&](int row) { activated.append(row); });
    grid.setCurrentIndex(grid.IndexOfRow(2));
    // Return and the keypad's Enter are separate keys in Qt, and each must activate the row once.
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClick(&grid, Qt::Key_Enter);
    EXPECT_EQ(activated, (QList<int>{2, 2}));
}

} // namespace

namespace {

// Where the ink of a row's preview band lies: its leftmost and rightmost
// dark columns.
std::pair<int, int> BandInk(CReportGridCtrl& grid, int row)
{
    const QImage image = grid.viewport()->grab().toImage();
    const QRect rowRect = grid.visualRect(grid.IndexOfRow(row));
    // The band is the lowest part of the row and is searched over the full viewport width, not
    // just under the columns. QRect's bottom is the last line inside the rectangle, hence the + 1.
    const QRect band(0, rowRect.bottom() - grid.PreviewHeight() + 1, image.width(), grid.PreviewHeight());
    // A band without ink leaves these start values, so the caller can tell it by right being less
    // than left.
    int left = image.width();
    int right = -1;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only pixels darker than mid-grey count, which presumes dark text on a light ground
            // and leaves out the pale edges of smoothed letters.
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

class PreviewBandTest : public ShellTest {};

} // namespace

// A snippet runs in its own direction in either interface direction: Arabic
// text keeps to the right of the band, Latin text to the left.
TEST_F(PreviewBandTest, FollowsTheSnippetsOwnDirection)
{
    const struct {
        Qt::LayoutDirection interface;
        const char* text;
        bool right;
    } cases[] = {
        {Qt::LeftToRight, "۞ بسم الله الرحمن الرحيم", true},
        {Qt::RightToLeft, "۞ بسم الله الرحمن الرحيم", true},
        {Qt::LeftToRight, "In the name of God", false},
        {Qt::RightToLeft, "In the name of God", false},
    };
    for (const auto& c : cases) {
        CReportGridCtrl grid;
        grid.setLayoutDirection(c.interface);
        grid.SetColumns({{QStringLiteral("Title"), 100, false}});
        grid.AddRows({{1, {QStringLiteral("t")}, 0, QString::fromUtf8(c.text)}});
        grid.SetPreviewShown(true);
        grid.resize(600, 200);
        grid.show();
        grid.grab();
        const auto [left, right] = BandInk(grid, 0);
        // Without this check an empty band would pass as Latin text, since its right edge of -1 is
        // less than the middle.
        ASSERT_GE(right, left) << c.text;
        const int middle = grid.viewport()->width() / 2;
        // Each snippet is much shorter than the band, so all its ink must lie in one half: for
        // Arabic even the leftmost dark pixel, for Latin even the rightmost.
        if (c.right)
            EXPECT_GT(left, middle) << c.text << " interface " << c.interface;
        else
            EXPECT_LT(right, middle) << c.text << " interface " << c.interface;
    }
}

// A language switch to longer captions widens the columns they would not
// fit, the hidden one too.
TEST_F(ReportGridTest, LongerCaptionsOfAnotherLanguageFit)
{
    const QStringList captions = {QStringLiteral("Название книги"), QStringLiteral("Число страниц"), QStringLiteral("رقم الجزء")};
    grid.SetHeaderTexts(captions);
    // Translator is shown only after the captions were set. Its size reads 0 while hidden, so the
    // wider width must have been remembered for it until now.
    grid.SetColumnShown(2, true);
    for (int column = 0; column < captions.size(); ++column) {
        EXPECT_GE(grid.header()->sectionSize(column), grid.header()->fontMetrics().horizontalAdvance(captions[column]))
            << captions[column].toStdString();
    }
}
