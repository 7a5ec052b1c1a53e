/*
 * Drives the collection dialog and the main-frame commands that open it, with a catalogue from the
 * library fixture and a settings folder of its own for each test. The dialog tests show
 * CCCollectionDlg without a modal loop, work its buttons, list, filter and grid directly, and
 * compare the outcome with the collections read back from storage. The command tests start the
 * application with simple book windows and run commands whose dialogs block the caller. For such
 * blocking calls WithModals lets a timer hand the modal windows to prepared steps while the action
 * is still running. Collections are stored before the dialog that should list them is opened.
 */
#include "base/UserSettings.h"
#include "search/window/CCCollectionDlg.h"
#include "search/window/CCCreateCollectionDlg.h"
#include "app/window/CCLibraryPane.h"
#include "app/window/CMainFrame.h"
#include "search/window/CReportGridCtrl.h"
#include "app/window/CVeskLib3App.h"
#include "base/window/CommandTable.h"
#include "base/window/CommandTarget.h"
#include "store/Catalogue.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/store/LibraryFixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <deque>

namespace {

using ModalStep = std::function<void(QWidget*)>;

// Runs `action`; each modal window that comes up meanwhile is handed to
// the next step, in turn.
void WithModals(std::deque<ModalStep> steps, const std::function<void()>& action)
{
    // `action` does not return while a modal window is open, but that window's own event loop
    // still delivers timer events, so the steps run from there.
    QTimer timer;
    // The timer keeps firing while a window stays open, so the one already served is remembered.
    // QPointer turns null when the window is destroyed, so a later window at the same address
    // still counts as new.
    QPointer<QWidget> last;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A window that comes up after the last step gets no help: unless it closes by itself,
        // `action` never returns and the test hangs. Give a step for each expected window.
        if (!modal || modal == last || steps.empty())
            return;
        last = modal;
        // The step leaves the queue before it runs, so `steps` holds just those still waiting for
        // a window.
        const ModalStep step = std::move(steps.front());
        steps.pop_front();
        step(modal);
    });
    timer.start(10);
    action();
    // A step left over means an expected window never appeared, which would otherwise pass
    // unnoticed because its checks did not run.
    EXPECT_TRUE(steps.empty()) << "modal windows that did not come up: " << steps.size();
}

// Step that fills in the name dialog and presses OK. It keeps the pointer, not a copy, so `name`
// must outlive the step, as a literal does.
ModalStep TypeName(const char* name)
{
    return [name](QWidget* modal) {
        auto* ask = qobject_cast<CCCreateCollectionDlg*>(modal);
        // ASSERT_TRUE leaves this step alone, not the test, and the window stays open.
        ASSERT_TRUE(ask);
        ask->NameEdit()->setText(QString::fromUtf8(name));
        // click() does nothing on a disabled button, so the text has to be set first: OK is
        // enabled by a name that is more than blanks.
        ask->OkButton()->click();
    };
}

// Step that dismisses whichever QDialog is up, as Cancel would.
ModalStep CancelModal()
{
    return [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); };
}

// sendEvent delivers the key before it returns, so the effect can be checked on the next line. It
// goes straight to `target`, whether or not that widget has the focus.
void PressKey(QWidget* target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Book ids in row order without the rows the filter hides; comparing the vector therefore checks
// the order as well as the content.
std::vector<int> ShownBooks(const CReportGridCtrl& grid)
{
    std::vector<int> books;
    for (int row = 0; row < grid.RowCount(); ++row) {
        if (grid.IsRowShown(row))
            books.push_back(grid.Row(row).bookId);
    }
    return books;
}

// Replaces the selection with the rows of `books`. Ids without a row are passed over silently, so
// a wrong id shows up only in a later check.
void SelectBooks(CReportGridCtrl& grid, const std::vector<int>& books)
{
    grid.clearSelection();
    for (int row = 0; row < grid.RowCount(); ++row) {
        if (std::find(books.begin(), books.end(), grid.Row(row).bookId) != books.end())
            grid.selectionModel()->select(grid.model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

class CollectionDialogTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_settingsDir.isValid());
        // setPath has no effect on QSettings objects that already exist, so the folder is set
        // before the base fixture does its work.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
        LibraryFixture::SetUp();
    }

    // Writes collections of kind 1, the kind StoredCollections loads. The assertion ends this
    // helper only; the calling test runs on after a failed save.
    static void StoreCollections(const std::map<QString, std::set<int>>& collections)
    {
        CCDomain<int> domains;
        domains.SetKind(1);
        for (const auto& [name, ids] : collections)
            domains.SetIds(name, ids);
        ASSERT_TRUE(domains.Save());
    }

    // Loads into a fresh CCDomain, so the result is what was really saved and not what a dialog
    // still holds in memory.
    static std::map<QString, std::set<int>> StoredCollections()
    {
        CCDomain<int> domains;
        domains.Load(1);
        std::map<QString, std::set<int>> collections;
        for (const QString& name : domains.GetNames())
            collections[name] = domains.GetIds(name);
        return collections;
    }

    // Current library 5 unless told; the open book windows show `openBooks`.
    std::unique_ptr<CCCollectionDlg> Open(int mode, const QString& chosen = {}, int bookToSelect = 0,
                                          int libraryId = 5, std::vector<int> openBooks = {})
    {
        CCCollectionDlg::Context context;
        context.libraryId = libraryId;
        // The list is captured by value because the dialog may ask for it after Open has returned.
        context.openBooks = [openBooks] { return openBooks; };
        auto dialog = std::make_unique<CCCollectionDlg>(mode, context);
        // The name and the book are set before show(), so the dialog comes up with them. With
        // neither given it starts on entry 1, the current library.
        dialog->SetChosenName(chosen);
        dialog->SetBookToSelect(bookToSelect);
        // show() and not exec(): the test goes on at once, and as owner of the dialog it can still
        // read result() and the choice after the dialog has closed.
        dialog->show();
        return dialog;
    }

    // Entries 0 to 2 are the fixed ones and collections follow from 3, sorted by name; hence the
    // mid(3) in the tests.
    static QStringList Sources(const CCCollectionDlg& dialog)
    {
        QStringList texts;
        for (int row = 0; row < dialog.Sources()->count(); ++row)
            texts.append(dialog.Sources()->item(row)->text());
        return texts;
    }

    // googletest builds a new fixture object for each test, so no settings carry over from one to
    // the next.
    QTemporaryDir m_settingsDir;
};

TEST_F(CollectionDialogTest, ModesDifferInCaptionButtonsAndWhatOkNeeds)
{
    StoreCollections({{QStringLiteral("Fiqh"), {2, 1}}});
    // The buttons that change collections: 1160 asks for a name and creates one, 1161 removes the
    // shown one, 1144 takes the selected books out of it. 1157, used below, is OK.
    const int editing[] = {1160, 1161, 1144};
    {
        auto dialog = Open(CCCollectionDlg::OpenBookMode);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Open Book"));
        for (int id : editing)
            EXPECT_FALSE(dialog->Button(id)->isVisible()) << id;
        EXPECT_FALSE(dialog->AddToButton()->isVisible());
        EXPECT_TRUE(dialog->Button(1164)->isVisible());
        EXPECT_EQ(dialog->Sources()->currentRow(), 1); // current library
        EXPECT_EQ(ShownBooks(*dialog->Grid()), (std::vector<int>{1, 2, 3, 4, 5, 6}));
        // To open a book OK needs a selected row, whereas in domain mode a collection alone is
        // enough.
        EXPECT_FALSE(dialog->Button(1157)->isEnabled());
        SelectBooks(*dialog->Grid(), {4});
        EXPECT_TRUE(dialog->Button(1157)->isEnabled());
        // On a collection OK still needs a book row.
        dialog->Sources()->setCurrentRow(3);
        EXPECT_FALSE(dialog->Button(1157)->isEnabled());
    }
    auto dialog = Open(CCCollectionDlg::DomainMode);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Domain"));
    EXPECT_EQ(Sources(*dialog), (QStringList{QStringLiteral("All Libraries"), QStringLiteral("Current Library"),
                                             QStringLiteral("All Open Books"), QStringLiteral("Fiqh")}));
    for (int id : editing)
        EXPECT_TRUE(dialog->Button(id)->isVisible()) << id;
    struct Case {
        int entry;
        std::vector<int> books;
        // `remove` and `ok` are expected before a row is selected, `deleteWithRow` after. All
        // three are false for a fixed entry, since there is no collection to edit or choose.
        bool remove, ok, deleteWithRow;
    } cases[] = {{0, {1, 2, 3, 4, 5, 6}, false, false, false}, {3, {1, 2}, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        dialog->Sources()->setCurrentRow(c.entry);
        EXPECT_EQ(ShownBooks(*dialog->Grid()), c.books);
        EXPECT_EQ(dialog->Button(1161)->isEnabled(), c.remove);
        EXPECT_EQ(dialog->Button(1157)->isEnabled(), c.ok);
        EXPECT_FALSE(dialog->Button(1144)->isEnabled());
        EXPECT_FALSE(dialog->AddToButton()->isEnabled());
        SelectBooks(*dialog->Grid(), {1});
        EXPECT_EQ(dialog->Button(1144)->isEnabled(), c.deleteWithRow);
        EXPECT_TRUE(dialog->AddToButton()->isEnabled());
    }
    // The loop has left entry 3 shown with book 1 selected. Fiqh holds books 1 and 2, yet
    // ChosenBooks gives the selected row alone.
    dialog->Button(1157)->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->ChosenName(), QStringLiteral("Fiqh"));
    EXPECT_EQ(dialog->ChosenBooks(), std::vector<int>{1});
}

TEST_F(CollectionDialogTest, SecondCollectionOfTheSameNameIsRefused)
{
    auto dialog = Open(CCCollectionDlg::DomainMode);
    QStringList shownMessages;
    // Refers to the message list by reference, which holds because WithModals finishes before this
    // function returns.
    const ModalStep acknowledge = [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box);
        shownMessages.append(box->text());
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        box->accept();
    };
    // OK waits for a name that is more than blanks.
    const ModalStep blankThenName = [](QWidget* modal) {
        auto* ask = qobject_cast<CCCreateCollectionDlg*>(modal);
        ASSERT_TRUE(ask);
        EXPECT_FALSE(ask->OkButton()->isEnabled());
        ask->NameEdit()->setText(QStringLiteral("   "));
        EXPECT_FALSE(ask->OkButton()->isEnabled());
        ask->NameEdit()->setText(QStringLiteral("Fiqh"));
        EXPECT_TRUE(ask->OkButton()->isEnabled());
        ask->OkButton()->click();
    };
    WithModals({blankThenName}, [&] { dialog->Button(1160)->click(); });
    EXPECT_TRUE(shownMessages.isEmpty());
    // The list is filled again and the shown entry stays.
    EXPECT_EQ(Sources(*dialog).mid(3), QStringList{QStringLiteral("Fiqh")});
    // The new collection is listed at row 3 but not selected.
    EXPECT_EQ(dialog->Sources()->currentRow(), 1);

    // The name dialog comes back after the message; "  Fiqh " is the same name.
    WithModals({TypeName("  Fiqh "), acknowledge, TypeName("Fiqh"), acknowledge, CancelModal()},
               [&] { dialog->Button(1160)->click(); });
    EXPECT_EQ(shownMessages, (QStringList{QStringLiteral("Domain is exist!"), QStringLiteral("Domain is exist!")}));
    EXPECT_EQ(Sources(*dialog).mid(3), QStringList{QStringLiteral("Fiqh")});
}

// Edits are saved even when the dialog is cancelled: reject() dismisses the choice, not the
// changes made to the collections.
TEST_F(CollectionDialogTest, CancelKeepsTheNewCollectionWithItsBooks)
{
    auto dialog = Open(CCCollectionDlg::DomainMode);
    // Shows all six books, so that ones which are not yet in the collection can be selected.
    dialog->Sources()->setCurrentRow(0);
    WithModals({TypeName("Fiqh")}, [&] { dialog->Button(1160)->click(); });
    EXPECT_EQ(dialog->Sources()->currentRow(), 0);
    SelectBooks(*dialog->Grid(), {2, 5});
    QMenu* menu = dialog->AddToButton()->menu();
    // The menu is filled when it is about to show. The signal is emitted by hand because popping
    // the menu up would wait for the user.
    menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 1);
    menu->actions()[0]->trigger();
    dialog->Button(2)->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(StoredCollections(), (std::map<QString, std::set<int>>{{QStringLiteral("Fiqh"), {2, 5}}}));
    // So is the grid's layout.
    EXPECT_TRUE(OpenUserSettings()->contains(QStringLiteral("ReportGrid/Columns")));
}

TEST_F(CollectionDialogTest, AddToMenuGreysTheShownCollection)
{
    StoreCollections({{QStringLiteral("Tafsir"), {1}}, {QStringLiteral("Fiqh"), {1, 2}}, {QStringLiteral("Hadith"), {}}});
    // The name picks the entry: with Fiqh at 3, Hadith is 4 and Tafsir 5, in whatever order they
    // were stored.
    auto dialog = Open(CCCollectionDlg::DomainMode, QStringLiteral("Hadith"));
    EXPECT_EQ(dialog->Sources()->currentItem()->text(), QStringLiteral("Hadith"));
    dialog->Sources()->setCurrentRow(3); // Fiqh
    SelectBooks(*dialog->Grid(), {1, 2});
    QMenu* menu = dialog->AddToButton()->menu();
    menu->aboutToShow();
    struct Item {
        QString text;
        int number;
        bool enabled;
    };
    std::vector<Item> items;
    for (QAction* action : menu->actions())
        items.push_back({action->text(), action->data().toInt(), action->isEnabled()});
    ASSERT_EQ(items.size(), 3u);
    // The menu lists the collections by name and numbers them from 1. Fiqh is disabled because its
    // books are the ones on show.
    const Item expected[] = {{QStringLiteral("Fiqh"), 1, false}, {QStringLiteral("Hadith"), 2, true}, {QStringLiteral("Tafsir"), 3, true}};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].text, expected[i].text);
        EXPECT_EQ(items[i].number, expected[i].number);
        EXPECT_EQ(items[i].enabled, expected[i].enabled) << expected[i].text.toStdString();
    }
    // Tafsir already holds book 1, so adding 1 and 2 leaves {1, 2}: a book is in a collection at
    // most once.
    menu->actions()[2]->trigger();
    dialog->accept();
    EXPECT_EQ(StoredCollections()[QStringLiteral("Tafsir")], (std::set<int>{1, 2}));
}

TEST_F(CollectionDialogTest, BookToSelectOutsideTheCurrentLibraryOpensAllLibraries)
{
    struct Case {
        int libraryId;
        int book;
        // Library 7 lacks book 1, so the dialog falls back to entry 0, where the book can be
        // selected; book 3 is in library 7 and book 4 in library 5, so entry 1 stays.
        int entry;
    } cases[] = {{7, 1, 0}, {7, 3, 1}, {5, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book);
        auto dialog = Open(CCCollectionDlg::OpenBookMode, {}, c.book, c.libraryId);
        EXPECT_EQ(dialog->Sources()->currentRow(), c.entry);
        EXPECT_EQ(dialog->Grid()->SelectedBookIds(), std::vector<int>{c.book});
        // Used once: choosing the entry again selects nothing.
        dialog->Sources()->setCurrentRow(2);
        dialog->Sources()->setCurrentRow(c.entry);
        EXPECT_TRUE(dialog->Grid()->SelectedRows().isEmpty());
    }
}

TEST_F(CollectionDialogTest, FilterHidesRowsAndEscapeShowsThemAgain)
{
    auto dialog = Open(CCCollectionDlg::OpenBookMode, {}, 0, 5);
    QLineEdit* filter = dialog->FilterEdit();
    EXPECT_EQ(dialog->FilterButton()->text(), QStringLiteral("..."));
    struct Case {
        const char* text;
        std::vector<int> books;
    } cases[] = {
        {"b2", {2}},
        {"ar", {1, 2, 4, 5, 6}},  // titles and the language column
        {"english", {3}},
        {"300", {1}},
        {"Author", {1}},
        {"Translator", {}},       // a hidden column does not count
        {"zzz", {}},
    };
    // Each text replaces the one before, so rows hidden by an earlier filter have to come back
    // when they match the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        filter->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(ShownBooks(*dialog->Grid()), c.books);
    }
    filter->setText(QStringLiteral("b2"));
    // Refreshes the button's text by hand instead of waiting for the dialog to do it.
    dialog->UpdateControls();
    EXPECT_EQ(dialog->FilterButton()->text(), QStringLiteral("X"));
    SelectBooks(*dialog->Grid(), {2});
    // Book 2 is selected, so OK would be possible here; a dialog that stays open shows that the
    // filter kept the key to itself.
    PressKey(filter, Qt::Key_Return); // does nothing while there is text
    EXPECT_TRUE(dialog->isVisible());
    // The first Escape clears the filter instead of closing the dialog, and the selection of book
    // 2 survives it, as the choice below relies on.
    PressKey(filter, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_EQ(ShownBooks(*dialog->Grid()).size(), 6u);
    dialog->UpdateControls();
    EXPECT_EQ(dialog->FilterButton()->text(), QStringLiteral("..."));
    // With the filter empty, Enter chooses.
    filter->setFocus();
    PressKey(filter, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->ChosenBooks(), std::vector<int>{2});
}

TEST_F(CollectionDialogTest, DeleteAndRemoveEditTheShownCollection)
{
    // Book 99 is no longer in the catalogue: it has no row but stays stored.
    StoreCollections({{QStringLiteral("Fiqh"), {1, 2, 3, 99}}, {QStringLiteral("Old"), {4}}});
    auto dialog = Open(CCCollectionDlg::DomainMode, QStringLiteral("Fiqh"));
    EXPECT_EQ(ShownBooks(*dialog->Grid()), (std::vector<int>{1, 2, 3}));
    SelectBooks(*dialog->Grid(), {1, 3});
    dialog->Button(1144)->click();
    EXPECT_EQ(ShownBooks(*dialog->Grid()), std::vector<int>{2});

    // Entry 4 is Old, after Fiqh at 3.
    dialog->Sources()->setCurrentRow(4);
    dialog->Button(1161)->click();
    EXPECT_EQ(Sources(*dialog).mid(3), QStringList{QStringLiteral("Fiqh")});
    // With its collection gone the dialog returns to the current library, a fixed entry, for which
    // ChosenName is empty.
    EXPECT_EQ(dialog->Sources()->currentRow(), 1);
    EXPECT_EQ(dialog->ChosenName(), QString());
    dialog->reject();
    // Removing books 1 and 3 leaves 2 and the unlisted 99, and rejecting the dialog saved that.
    EXPECT_EQ(StoredCollections(), (std::map<QString, std::set<int>>{{QStringLiteral("Fiqh"), {2, 99}}}));
}

TEST_F(CollectionDialogTest, OpenBooksInWindowOrderAndDoubleClicks)
{
    // The fixed entry can be chosen by its name too. Of the windows' ids, 0 and 99 get no row, and
    // 4 stays ahead of 1 because the rows follow the windows, not the ids.
    auto dialog = Open(CCCollectionDlg::OpenBookMode, QStringLiteral("All Open Books"), 0, 5, {4, 0, 99, 1});
    EXPECT_EQ(dialog->Sources()->currentRow(), 2);
    EXPECT_EQ(ShownBooks(*dialog->Grid()), (std::vector<int>{4, 1}));
    SelectBooks(*dialog->Grid(), {1});
    // Row 1 is book 1. The activation is raised directly in place of a real double click.
    dialog->Grid()->RowActivated(1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->ChosenBooks(), std::vector<int>{1});

    StoreCollections({{QStringLiteral("Fiqh"), {1}}});
    auto domains = Open(CCCollectionDlg::DomainMode);
    // A fixed entry is no choice; a collection is.
    struct Case {
        int entry;
        bool chosen;
    } cases[] = {{0, false}, {3, true}};
    for (const Case& c : cases) {
        QListWidgetItem* item = domains->Sources()->item(c.entry);
        domains->Sources()->setCurrentItem(item);
        domains->Sources()->itemDoubleClicked(item);
        EXPECT_EQ(domains->isVisible(), !c.chosen) << c.entry;
    }
    EXPECT_EQ(domains->ChosenName(), QStringLiteral("Fiqh"));
}

// A book window that remembers its book.
class BookWindow : public QWidget, public ICBookWindow {
public:
    explicit BookWindow(int bookId) : m_bookId(bookId) {}
    int BookId() const override { return m_bookId; }
    // From here on the members give neutral answers and refuse commands; the tests ask a window
    // for its book id alone.
    std::shared_ptr<ICBookDP> Provider() const override { return nullptr; }
    void GoToItem(int) override {}
    int ReadingItem() const override { return 0; }
    double Zoom() const override { return 1.0; }
    void SetZoom(double) override {}
    bool UpdateCommand(int, CommandState&) override { return false; }
    bool ExecuteCommand(int) override { return false; }

private:
    int m_bookId;
};

// Adds a running application to the dialog fixture, so that the dialogs are reached through the
// main frame's commands.
class CollectionCommandTest : public CollectionDialogTest {
protected:
    void SetUp() override
    {
        CollectionDialogTest::SetUp();
        m_app = std::make_unique<CVeskLib3App>(QuietAppOptions(m_programDir.filePath(QStringLiteral("vesk-library"))));
        // Takes the id back out of the title the titler below makes: "Book 3" from position 5 is
        // "3". Changing one format means changing the other.
        m_app->SetDocumentFactory(0, [](const QString& title) -> QWidget* { return new BookWindow(title.mid(5).toInt()); });
        m_app->SetBookTitler([](int bookId) { return QStringLiteral("Book %1").arg(bookId); });
        // Records the id instead of loading content, so `loaded` tells a newly opened book from
        // one that was merely activated.
        m_app->SetBookLoader([this](QWidget*, int bookId, bool, int) { loaded.push_back(bookId); });
        // The factory, titler and loader must be set by now, because the start itself opens a book
        // through them.
        ASSERT_TRUE(m_app->InitInstance()); // opens book 1, as on a first start
    }
    void TearDown() override
    {
        // The application goes before the fixture it works on is taken down, and while `loaded`,
        // which its loader writes to, still exists.
        m_app.reset();
        CollectionDialogTest::TearDown();
    }

    QStringList WindowTitles() const
    {
        QStringList titles;
        for (QMdiSubWindow* window : m_app->MainFrame()->Documents())
            titles.append(window->windowTitle());
        return titles;
    }

    QTemporaryDir m_programDir;
    std::unique_ptr<CVeskLib3App> m_app;
    std::vector<int> loaded;
};

TEST_F(CollectionCommandTest, OpenBookOpensOrActivatesTheChosenBooks)
{
    CMainFrame& frame = *m_app->MainFrame();
    // Command states are refreshed on request, so this comes before asking whether the action is
    // enabled.
    frame.UpdateCommands();
    EXPECT_TRUE(frame.Commands().Action(1339)->isEnabled());
    ASSERT_EQ(WindowTitles(), QStringList{QStringLiteral("Book 1")});
    // Drops the load of book 1 at the start, so that what follows shows the command's own loads.
    loaded.clear();

    WithModals({[](QWidget* modal) {
                   auto* dialog = qobject_cast<CCCollectionDlg*>(modal);
                   ASSERT_TRUE(dialog);
                   EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Open Book"));
                   EXPECT_EQ(dialog->Grid()->SelectedBookIds(), std::vector<int>{1}); // the active book
                   SelectBooks(*dialog->Grid(), {1, 3});
                   dialog->Button(1157)->click();
               }},
               [&] { frame.Command(1339); });
    EXPECT_EQ(WindowTitles(), (QStringList{QStringLiteral("Book 1"), QStringLiteral("Book 3")}));
    EXPECT_EQ(loaded, std::vector<int>{3}); // book 1 was only activated
    // The book opened last is the active one, which the second dialog below then preselects.
    EXPECT_EQ(frame.ActiveBookView()->BookId(), 3);

    // Cancel opens nothing. The current library is the one the library pane
    // shows: library 7 holds only the active book 3.
    frame.SetLibraryRoot({1, QStringLiteral("7"), kEnglish});
    WithModals({[](QWidget* modal) {
                   auto* dialog = qobject_cast<CCCollectionDlg*>(modal);
                   ASSERT_TRUE(dialog);
                   EXPECT_EQ(dialog->Sources()->currentRow(), 1);
                   EXPECT_EQ(ShownBooks(*dialog->Grid()), std::vector<int>{3});
                   EXPECT_EQ(dialog->Grid()->SelectedBookIds(), std::vector<int>{3});
                   dialog->reject();
               }},
               [&] { frame.Command(1339); });
    EXPECT_EQ(WindowTitles().size(), 2);
}

TEST_F(CollectionCommandTest, CollectionShownAsLibrary)
{
    // A collection shown as a library names its books by guid, so the two books need one before
    // the command runs.
    Sql("INSERT INTO Bks_BooksGuid VALUES (1, 'guid-1', 0), (3, 'guid-3', 0);");
    StoreCollections({{QStringLiteral("Fiqh"), {3, 1}}});
    CMainFrame& frame = *m_app->MainFrame();
    const LibraryRootDescriptor before = frame.LibraryRoot();
    // Cancel, or OK without a collection, leaves the library as it is.
    WithModals({CancelModal()}, [&] { frame.Command(1343); });
    EXPECT_EQ(frame.LibraryRoot().text, before.text);

    WithModals({[](QWidget* modal) {
                   auto* dialog = qobject_cast<CCCollectionDlg*>(modal);
                   ASSERT_TRUE(dialog);
                   EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Domain"));
                   // No book row is selected: the collection itself is the choice.
                   dialog->Sources()->setCurrentRow(3);
                   dialog->Button(1157)->click();
               }},
               [&] { frame.Command(1343); });
    // The root is now of kind 2, whose text lists the books themselves, where kind 1 above carried
    // a library's number.
    EXPECT_EQ(frame.LibraryRoot().kind, 2);
    EXPECT_EQ(frame.LibraryRoot().language, 0);
    EXPECT_TRUE(frame.LibraryRoot().text.contains(QStringLiteral("<book guid =\"guid-3\" title=\"B3-en\"/>")));
    QTreeWidget* tree = frame.LibraryPane()->Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Fiqh"));
    root->setExpanded(true);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), Catalogue::GetGroupViewTitle(10, kEnglish));
    // Book 3 stands directly below the collection, beside a group node titled from the catalogue,
    // not in a group of its own.
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("B3-en"));
}

} // namespace
