/*
 * Drives the search results window through its commands, grid, mouse and keys, and checks the
 * rows, preview, settings and book window that result. Each test feeds pairs of book id and item
 * number to BuildRows, then selects or opens rows. Selecting leads to the window's own preview,
 * while opening goes through a callback that returns one shared book window. The book view host,
 * interface language, string table and last query are program-wide, so they are set around each
 * test and put back after it.
 */
#include "ViewTestSupport.h"

#include "base/AppSettings.h"
#include "base/InterfaceLanguage.h"
#include "base/LanguageDigits.h"
#include "search/SearchResultRows.h"
#include "base/StringTable.h"
#include "search/window/CReportGridCtrl.h"
#include "search/window/CReportGroupByBox.h"
#include "search/window/CSearchChildFrame.h"
#include "search/window/CSearchView.h"
#include "render/view/PageDecoration.h"
#include "render/send/CCVeskEditMenu.h"
#include "render/view/BookViewHost.h"
#include "render/view/VeskLib3View.h"
#include "search/IndexSearch.h"
#include "search/VeskAnalyzer.h"
#include "search/VeskQueryParser.h"
#include "tests/store/LibraryFixture.h"
#include "tests/support/PdfText.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QSettings>
#include <QSplitter>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records which views the book panes were asked to show.
class PaneHost : public ICBookViewHost {
public:
    // Kept in call order, repeats included, and not owned. One test compares the whole list, so an
    // extra call to ShowBookContents fails it.
    std::vector<CVeskLib3View*> shown;

    bool IsRestoringOpenBooks() const override { return false; }
    // Fixed to the language that SetUp chooses; it does not follow a test that switches the
    // interface language later.
    int InterfaceLanguage() const override { return 0x0401; }
    void AddFindHistory(const QString&) override {}
    bool FindProgress(int, bool, int) override { return true; }
    void ShowBookContents(CVeskLib3View* view, bool, bool) override { shown.push_back(view); }
    void OnBookViewFocused(CVeskLib3View*) override {}
    void OnBookWindowActivated(CVeskLib3View*, bool) override {}
    void ShowBookContextMenu(CVeskLib3View*, const QPoint&) override {}
    CCVeskEditMenu* SendToMenu() override { return &sendTo; }

    CCVeskEditMenu sendTo{nullptr};
};

// A book window that records where it was moved.
class BookWindowSpy : public CVeskLib3View {
public:
    // Items asked for, in order. Each is noted before the base class acts, so a request counts
    // even if the base call returns false.
    std::vector<int32_t> shownItems;
    bool ShowItem(int32_t item) override
    {
        shownItems.push_back(item);
        return CVeskLib3View::ShowItem(item);
    }
};

// The tests share one book window and one host, but the results window can be replaced in the
// middle of a test by MakeWindow.
class SearchWindowTest : public LibraryFixture {
protected:
    // The host and the language must be in place before MakeWindow, since the window is built and
    // shown under them. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        LibraryFixture::SetUp();
        ASSERT_TRUE(m_settingsDir.isValid());
        // Settings objects created from now on with this format and scope use the temporary
        // folder, so a test does not touch the user's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
        InterfaceLanguage::Set(0x0401);
        SetBookViewHost(&host);
        MakeWindow();
    }

    // Undoes SetUp in reverse: the window goes first, while the host, language and library still
    // exist, and the library fixture goes last. The query and string table are reset because some
    // tests set them and the next test would inherit them.
    void TearDown() override
    {
        window.reset();
        vesk::ProgramSearchState().lastRewrittenQuery.reset();
        SetBookViewHost(nullptr);
        InterfaceLanguage::Set(1033);
        SetCurrentStringTable(nullptr);
        LibraryFixture::TearDown();
    }

    // A new results window (the old one, if any, closed first).
    void MakeWindow()
    {
        // Without this, the assignment below would construct the new window before destroying the
        // old one, and the two would be alive together.
        window.reset();
        CSearchChildFrame::Context context;
        // The window works on the fixture's own settings object, which is how tests see a
        // command's effect in it.
        context.settings = &settings;
        // Notes every request but loads only when the book changes. Two hits of book 1 opened in
        // turn give {1, 1} in openedBooks with at most one load.
        context.openBook = [this](int bookId) -> CVeskLib3View* {
            openedBooks.push_back(bookId);
            if (bookWindow.GetBookId() != bookId)
                bookWindow.OpenBook(bookId, -1, false);
            return &bookWindow;
        };
        window = std::make_unique<CSearchChildFrame>(std::move(context));
        window->resize(900, 700);
        window->show();
        // The preview becomes ready some time after the window is shown, so tests must not use it
        // before this wait ends.
        ASSERT_TRUE(WaitFor([&] { return window->PreviewView()->IsReady(); }));
    }

    // Looks up the grid of the current window on each call; a reference kept across MakeWindow
    // would dangle.
    CReportGridCtrl& Grid() const { return *window->ResultsView()->Grid(); }

    // Makes the row current and selects all its cells, replacing any earlier selection, without
    // needing a mouse position.
    void SelectRow(int row)
    {
        Grid().selectionModel()->setCurrentIndex(Grid().IndexOfRow(row), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Members are destroyed from the last to the first, so the results window would go before the
    // book window, host and settings it refers to, even without the reset in TearDown.
    QTemporaryDir m_settingsDir;
    AppSettings settings;
    PaneHost host;
    BookWindowSpy bookWindow;
    std::vector<int> openedBooks;
    std::unique_ptr<CSearchChildFrame> window;
};

TEST_F(SearchWindowTest, RowsShowTheirBooksAndFillTheRestWhenDrawn)
{
    EXPECT_EQ(window->windowTitle(), "Search Results");
    // Four hits go in and book 999 is dropped, so rows 0, 1 and 2 stand for books 1, 2 and 4.
    ASSERT_TRUE(window->BuildRows({{1, 2}, {999, 1}, {2, 0}, {4, 1}}));
    ASSERT_EQ(Grid().RowCount(), 3) << "the missing book gives no row";
    struct Case {
        int row;
        QStringList head;
    } cases[] = {
        {0, {"G10-ar", "١", "Kitab-ar"}},
        {1, {"G10-ar", "٢", "B2-ar"}},
        {2, {"B4-ar", "--", "--"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Grid().VisibleCells(c.row).mid(0, 3), c.head) << c.row;
    EXPECT_EQ(Grid().VisibleCells(0).size(), 5) << "author, translator and language start hidden";

    // Painting is what fills in the section title and preview text, so this must come before the
    // two checks below.
    Grid().grab();
    // VisibleCells counts only shown columns, so the column constant serves as an index only while
    // no column before it is hidden.
    EXPECT_EQ(Grid().VisibleCells(0)[kSearchTocTitle], "Section A.1");
    EXPECT_EQ(Grid().PreviewText(0), "jim");

    // Copy takes the shown cells of the selected rows.
    CommandState copy;
    // The return value says that the window knows the command; whether it can be used now is
    // reported apart, in enabled.
    ASSERT_TRUE(window->UpdateCommand(CSearchChildFrame::IdCopy, copy));
    EXPECT_FALSE(copy.enabled) << "nothing selected";
    SelectRow(2);
    ASSERT_TRUE(window->ExecuteCommand(CSearchChildFrame::IdCopy));
    // Five shown cells joined by four tabs; the last two cells are empty but keep their places.
    EXPECT_EQ(QApplication::clipboard()->text(), "B4-ar\t--\t--\t\t");

    ASSERT_TRUE(window->ClearResults());
    EXPECT_EQ(Grid().RowCount(), 0);
    EXPECT_FALSE(window->PreviewView()->GetProvider()) << "the preview shows no book";
}

TEST_F(SearchWindowTest, OptionCommandsToggleTheirPartsWithCheckMarks)
{
    // The member pointer lets one loop read any of the options, and shown is a function because
    // visibility must be asked for anew after each command.
    struct Case {
        int command;
        bool AppSettings::*option;
        std::function<bool()> shown;
    };
    const Case cases[] = {
        {CSearchChildFrame::IdFieldChooser, &AppSettings::fieldChooser, [&] { return Grid().FieldChooser()->isVisible(); }},
        {CSearchChildFrame::IdGroupByBox, &AppSettings::groupByBox, [&] { return window->ResultsView()->GroupByBox()->isVisible(); }},
        {CSearchChildFrame::IdPreview, &AppSettings::reportPreview, [&] { return window->PreviewView()->isVisible(); }},
    };
    for (const Case& c : cases) {
        // Two rounds flip each option and flip it back, so both directions are checked whatever
        // the starting value, and the next case finds the window as it was.
        for (int round = 0; round < 2; ++round) {
            const bool before = settings.*c.option;
            EXPECT_EQ(c.shown(), before) << c.command;
            CommandState state;
            ASSERT_TRUE(window->UpdateCommand(c.command, state));
            EXPECT_TRUE(state.enabled);
            EXPECT_EQ(state.checked, before) << c.command;
            ASSERT_TRUE(window->ExecuteCommand(c.command));
            EXPECT_EQ(settings.*c.option, !before) << c.command;
            EXPECT_EQ(c.shown(), !before) << c.command;
        }
    }

    // Closing the field chooser itself clears its option.
    ASSERT_TRUE(window->ExecuteCommand(CSearchChildFrame::IdFieldChooser));
    // Closes the widget directly rather than by command, so the option has to follow the widget.
    Grid().FieldChooser()->close();
    EXPECT_FALSE(settings.fieldChooser);

    // An empty grid offers no printing.
    for (const int command : {CSearchChildFrame::IdPrint, CSearchChildFrame::IdPrintDirect, CSearchChildFrame::IdPrintPreview}) {
        CommandState state;
        // Set beforehand so that a false value afterwards can only come from UpdateCommand.
        state.enabled = true;
        EXPECT_TRUE(window->UpdateCommand(command, state));
        EXPECT_FALSE(state.enabled) << command;
    }
}

TEST_F(SearchWindowTest, PrintedGridHoldsVisibleColumnsGroupsAndPreviews)
{
    ASSERT_TRUE(window->BuildRows({{1, 2}, {2, 0}, {4, 1}}));
    for (const int command : {CSearchChildFrame::IdPrint, CSearchChildFrame::IdPrintDirect, CSearchChildFrame::IdPrintPreview}) {
        CommandState state;
        ASSERT_TRUE(window->UpdateCommand(command, state));
        EXPECT_TRUE(state.enabled) << command;
    }
    // Grouping is set before printing so that the document has group headings to write.
    Grid().SetGroupColumns({0});
    const QByteArray pdf = window->MakeGridPdf(DefaultPageLayout());
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = PdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) is needed";
    // The window's title heads the document; the visible headers follow,
    // then each group before its rows, with the rows' preview texts.
    for (const char* word : {"Search Results", "Book Name", "Page Number", "G10-ar", "Kitab-ar", "B2-ar", "B4-ar", "jim"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
    // indexOf gives -1 for a missing word, which would satisfy this comparison; the loop above has
    // already reported such a word.
    EXPECT_LT(text.indexOf(QStringLiteral("Book Name")), text.indexOf(QStringLiteral("Kitab-ar")));
    EXPECT_FALSE(text.contains(QStringLiteral("Author"))) << "a hidden column is not printed";

    // Without the preview, the preview texts are left out.
    ASSERT_TRUE(settings.reportPreview);
    // The command toggles, so it hides the preview only because the option was just checked to be
    // on.
    ASSERT_TRUE(window->ExecuteCommand(CSearchChildFrame::IdPreview));
    EXPECT_FALSE(PdfText(window->MakeGridPdf(DefaultPageLayout())).contains(QStringLiteral("jim")));
}

TEST_F(SearchWindowTest, HiddenPreviewLocksTheSplitterAndShownSharesTheHeight)
{
    // Read again on each call, since the sizes change with every toggle and resize.
    const auto sizes = [&] { return window->Splitter()->sizes(); };
    ASSERT_EQ(sizes().size(), 2);
    // Two pixels of tolerance, because the height left beside the bar need not divide evenly.
    EXPECT_NEAR(sizes()[0], sizes()[1], 2);
    EXPECT_FALSE(window->IsSplitterLocked());

    ASSERT_TRUE(window->ExecuteCommand(CSearchChildFrame::IdPreview));
    EXPECT_EQ(window->PreviewShare(), 0);
    EXPECT_TRUE(window->IsSplitterLocked());
    EXPECT_FALSE(window->PreviewView()->isVisible());
    // The window is 700 high, so a half share would be about 350; more than 600 means the grid
    // took over the preview's room.
    EXPECT_GT(window->ResultsView()->height(), 600);

    // A drag of the bar is refused while the preview is hidden.
    window->Splitter()->handle(1)->grab();
    // Handle 1 is the bar between the two panes; a QSplitter keeps handle 0 hidden.
    EXPECT_FALSE(window->Splitter()->handle(1)->isEnabled());

    ASSERT_TRUE(window->ExecuteCommand(CSearchChildFrame::IdPreview));
    EXPECT_EQ(window->PreviewShare(), 50);
    EXPECT_FALSE(window->IsSplitterLocked());
    EXPECT_NEAR(sizes()[0], sizes()[1], 2);
    window->resize(900, 500);
    EXPECT_NEAR(sizes()[0], sizes()[1], 2) << "the share holds when the window is resized";
}

TEST_F(SearchWindowTest, ColumnLayoutCarriesOverToTheNextWindow)
{
    // Authors start hidden, so the first round shows that a change is carried over, and the second
    // that hiding the column again is too.
    for (const bool authorShown : {true, false}) {
        Grid().SetColumnShown(kSearchAuthor, authorShown);
        MakeWindow();
        EXPECT_EQ(Grid().IsColumnShown(kSearchAuthor), authorShown);
        // The untouched language column stays hidden, so only the changed column may differ in the
        // new window.
        EXPECT_FALSE(Grid().IsColumnShown(kSearchLanguage));
    }
    Grid().SetGroupColumns({kSearchBookName});
    MakeWindow();
    EXPECT_EQ(Grid().GroupColumns(), QList<int>{kSearchBookName});
}

TEST_F(SearchWindowTest, SelectingARowPreviewsItsHitMarked)
{
    // The parser holds a pointer to the analyzer, so the analyzer is declared first and destroyed
    // last.
    lucene::analysis::vesk::VeskAnalyzer analyzer;
    vesk::VeskQueryParser parser(L"Text", &analyzer);
    // The program-wide state takes ownership of the parsed query. It is set before a row is
    // selected, so that the preview has a query whose words it can mark.
    vesk::ProgramSearchState().lastRewrittenQuery.reset(parser.parse(L"jim"));
    ASSERT_TRUE(window->BuildRows({{4, 0}, {1, 2}}));

    SelectRow(1);
    CVeskLib3View& preview = *window->PreviewView();
    EXPECT_EQ(preview.GetBookId(), 1);
    EXPECT_EQ(preview.HitItem(), 2);
    // Equality with a single entry also proves that building the window and the rows asked for no
    // book contents.
    EXPECT_EQ(host.shown, std::vector<CVeskLib3View*>{&preview}) << "the book panes follow the preview";
    WaitIdle(preview);
    // One mark inside paragraph 2 and one in the whole page together mean that nothing outside the
    // hit's paragraph is marked.
    EXPECT_EQ(Js(preview, "document.querySelectorAll('#para2 .vesk-searchresult').length").toInt(), 1);
    EXPECT_EQ(Js(preview, "document.querySelectorAll('.vesk-searchresult').length").toInt(), 1);

    // Focus on the grid shows the previewed book in the panes again.
    host.shown.clear();
    // Sent straight to the grid, so the result does not depend on the window system giving this
    // window the focus.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(&Grid(), &focusIn);
    EXPECT_FALSE(host.shown.empty());
}

// The preview's selection goes out through "Copy to ..." as a book window's does.
TEST_F(SearchWindowTest, PreviewSelectionCanBeCopiedOut)
{
    ASSERT_TRUE(window->BuildRows({{4, 0}, {1, 2}}));
    SelectRow(1);
    CVeskLib3View& preview = *window->PreviewView();
    WaitIdle(preview);
    CommandState state;
    ASSERT_TRUE(window->UpdateCommand(1113, state));
    EXPECT_FALSE(state.enabled) << "nothing selected";

    ASSERT_TRUE(Js(preview, "Vesk.select(2, 0, 3)").toBool());
    // The page reports its selection to the view with a delay, so the command state is asked for
    // only once it has arrived.
    ASSERT_TRUE(WaitFor([&] { return preview.HasSelection(); }, 5000));
    // Taken from the page itself, so the test need not know the book's text.
    const QString expected = Js(preview, "document.getSelection().toString()").toString();
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_TRUE(window->UpdateCommand(1113, state));
    EXPECT_TRUE(state.enabled);
    // Emptied so that text left by an earlier copy cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(window->ExecuteCommand(10001));
    // U+200F is the right-to-left mark; the copied text may carry it, so it is removed before
    // comparing.
    EXPECT_EQ(QGuiApplication::clipboard()->text().remove(QChar(0x200F)), expected);
    EXPECT_FALSE(window->ExecuteCommand(10000 - 1)) << "other ids stay unhandled";
}

TEST_F(SearchWindowTest, OpeningHitsMovesTheirBookWindow)
{
    // Row 0 is item 3 and row 1 is item 1 of the same book; book 999 gives no row. The first is
    // opened by double-click, the second by Enter.
    ASSERT_TRUE(window->BuildRows({{1, 3}, {1, 1}, {999, 0}}));
    Grid().doubleClicked(Grid().IndexOfRow(0));
    Grid().setCurrentIndex(Grid().IndexOfRow(1));
    QTest::keyClick(&Grid(), Qt::Key_Return);

    EXPECT_EQ(openedBooks, (std::vector<int>{1, 1}));
    EXPECT_EQ(bookWindow.shownItems, (std::vector<int32_t>{3, 1}));
    // The book window marks the search's hits in its book, from the one opened
    // last, until the next search.
    EXPECT_EQ(bookWindow.HitItem(), 1);
    // In item order, although item 3 was opened before item 1.
    EXPECT_EQ(bookWindow.SearchHits(), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(host.shown.back(), &bookWindow);
    ASSERT_TRUE(window->ClearResults());
    EXPECT_FALSE(bookWindow.HasSearchHits());
    EXPECT_EQ(bookWindow.HitItem(), -1);
}

// Grouped by book name, by title or by both, a row clicked with the mouse is
// previewed, and double-click and Enter open it, as in the flat grid.
TEST_F(SearchWindowTest, GroupedRowsPreviewAndOpenAsFlatOnes)
{
    // The empty list is the flat grid, held to the same checks as the grouped ones.
    const QList<int> groupings[] = {{}, {kSearchBookName}, {kSearchTocTitle}, {kSearchBookName, kSearchTocTitle}};
    for (const QList<int>& grouping : groupings) {
        // A single column is traced by its number; otherwise the trace is minus the count, so 0 is
        // flat and -2 is both columns.
        SCOPED_TRACE(grouping.size() == 1 ? grouping.front() : -static_cast<int>(grouping.size()));
        // Grouped before the search and after it.
        Grid().SetGroupColumns({});
        ASSERT_TRUE(window->ClearResults());
        ASSERT_TRUE(window->BuildRows({{1, 3}, {4, 1}, {1, 1}}));
        Grid().SetGroupColumns(grouping);
        QHeaderView* header = Grid().header();
        // Clicks the header of the page column. Afterwards the loop takes each row's hit from
        // HitOfRow and does not rely on the order given to BuildRows.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(kSearchPage) + 5, header->height() / 2));
        openedBooks.clear();
        bookWindow.shownItems.clear();
        ASSERT_EQ(Grid().RowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            const SearchResultHit hit = window->ResultsView()->HitOfRow(row);
            ASSERT_NE(hit.bookId, 0) << row;
            // Group rows take room: the row may lie below the viewport.
            Grid().scrollTo(Grid().IndexOfRow(row));
            // Measured after scrolling, since scrolling moves the row inside the viewport where
            // the clicks land.
            const QRect rect = Grid().visualRect(Grid().IndexOfRow(row));
            ASSERT_TRUE(rect.isValid()) << row;
            QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, rect.center());
            EXPECT_EQ(window->PreviewView()->GetBookId(), hit.bookId) << row;
            EXPECT_EQ(window->PreviewView()->HitItem(), hit.itemNo) << row;
            QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, rect.center());
            EXPECT_EQ(bookWindow.shownItems.back(), hit.itemNo) << row;
            // Cleared between the two ways of opening, so the checks below see only what Enter
            // did.
            bookWindow.shownItems.clear();
            QTest::keyClick(&Grid(), Qt::Key_Return);
            ASSERT_FALSE(bookWindow.shownItems.empty()) << row;
            EXPECT_EQ(bookWindow.shownItems.back(), hit.itemNo) << row;
        }
    }
}

// The line over the grid names the query of the rows and their count until
// the next search clears the window.
TEST_F(SearchWindowTest, QueryLineNamesTheRowsQuery)
{
    ASSERT_TRUE(window->BuildRows({{1, 3}}));
    // BuildRows is not told the query text, so it is given here. In the expected line, U+2068 and
    // U+2069 isolate the query, so its direction cannot disturb the text around it.
    window->ShowQuery(QStringLiteral("jim"), 1);
    // The count in the Arabic interface's digits.
    EXPECT_EQ(window->ResultsView()->QueryLine(), QStringLiteral("Results of: \u2068jim\u2069 (\u0661)"));
    ASSERT_TRUE(window->ClearResults());
    EXPECT_TRUE(window->ResultsView()->QueryLine().isEmpty());
}

TEST_F(SearchWindowTest, LanguageSwitchReloadsTitleAndHeaders)
{
    // Each line is a text id, a tab and the text. The three ids supply the window title, the book
    // name header and the field chooser's title.
    auto table = std::make_shared<StringTable>(StringTable::Parse("125\tResultats\n110\tLivre\n1164\tChamps\n"));
    SetCurrentStringTable(table);
    // Changing the table alone does not rewrite texts already on the window; this call does.
    window->RefreshTexts();
    EXPECT_EQ(window->windowTitle(), "Resultats");
    EXPECT_EQ(Grid().HeaderText(kSearchBookName), "Livre");
    EXPECT_EQ(Grid().FieldChooser()->windowTitle(), "Champs");
}

// Rows made in one interface language are written in the next one's after a
// switch (titles and digits), grouped as before, the selected hit still selected.
TEST_F(SearchWindowTest, LanguageSwitchRemakesTheRowsInTheNewLanguage)
{
    ASSERT_TRUE(window->BuildRows({{1, 2}, {2, 0}, {4, 1}}));
    Grid().SetGroupColumns({kSearchBookName});
    SelectRow(1);
    Grid().grab();
    ASSERT_EQ(Grid().VisibleCells(1).mid(0, 3), (QStringList{"G10-ar", "٢", "B2-ar"}));
    // Saved before the switch, to compare with the same cell written in the new language.
    const QString arabicPage = Grid().VisibleCells(1)[kSearchPage];

    InterfaceLanguage::Set(1033);
    window->RefreshTexts();
    // The remade rows are painted once more so that their page cells are filled before being read.
    Grid().grab();
    ASSERT_EQ(Grid().RowCount(), 3);
    EXPECT_EQ(Grid().VisibleCells(1).mid(1, 2), (QStringList{"2", "B2-en"}));
    // The page must stay the same number, with only its digits changed to Western ones.
    EXPECT_EQ(Grid().VisibleCells(1)[kSearchPage], LanguageDigits::Western(arabicPage));
    EXPECT_EQ(Grid().GroupColumns(), QList<int>{kSearchBookName});
    ASSERT_EQ(Grid().SelectedRows().size(), 1);
    // Looks up the book behind the selected row instead of its row number, as it is the hit that
    // must stay selected.
    EXPECT_EQ(window->ResultsView()->HitOfRow(Grid().SelectedRows()[0]).bookId, 2);
}

} // namespace

namespace {

// A picture of the window for a person to look at, when VESK_SCREENSHOT_DIR
// names a folder.
TEST_F(SearchWindowTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("VESK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VESK_SCREENSHOT_DIR is not set";
    // Gives every item of book 1 the same long text in mixed directions. It must run before the
    // rows are built and painted, so that they show it. The Arabic is written as UTF-8 bytes.
    Sql("UPDATE Bks_BooksItems SET ParagText = '<p id=\"102\">\xD8\xA8\xD8\xB3\xD9\x85 \xD8\xA7\xD9\x84\xD9\x84\xD9\x87 "
        "\xD8\xA7\xD9\x84\xD8\xB1\xD8\xAD\xD9\x85\xD9\x86 \xD8\xA7\xD9\x84\xD8\xB1\xD8\xAD\xD9\x8A\xD9\x85 jim &amp; more "
        "text that is long enough to need a second line in the preview band under the row, and a third one, and then "
        "still more words that cannot fit and end in an ellipsis somewhere along the way.</p>' WHERE BookId = 1;");
    lucene::analysis::vesk::VeskAnalyzer analyzer;
    vesk::VeskQueryParser parser(L"Text", &analyzer);
    vesk::ProgramSearchState().lastRewrittenQuery.reset(parser.parse(L"jim"));
    // Book 1 comes up three times, with other books between, so the grouped picture has separate
    // rows to bring together.
    ASSERT_TRUE(window->BuildRows({{1, 2}, {1, 0}, {2, 0}, {4, 1}, {3, 0}, {1, 3}}));
    Grid().SetColumnShown(kSearchAuthor, true);
    SelectRow(0);
    WaitIdle(*window->PreviewView());
    // A further fixed pause after the preview goes idle leaves time for painting before the
    // picture is taken.
    QTest::qWait(500);
    // The folder has to exist already: saving does not create it, and a failed save fails the
    // test.
    EXPECT_TRUE(window->grab().save(QDir(folder).filePath(QStringLiteral("search-results.png"))));
    Grid().SetGroupColumns({kSearchBookName});
    QTest::qWait(200);
    EXPECT_TRUE(window->grab().save(QDir(folder).filePath(QStringLiteral("search-results-grouped.png"))));
}

} // namespace
