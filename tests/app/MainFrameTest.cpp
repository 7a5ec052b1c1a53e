/*
 * Drives the program's shell the way a user would, on a CVeskLib3App object with its main window,
 * and checks captions, layout, stored settings and messages after each step. The fixture starts
 * the program on a chosen program folder, whose language modules decide the interface languages on
 * offer, and registers test windows for books (template 0) and search results (template 1). The
 * tests act through Command, ChooseLanguage, key presses or emitted signals, and call
 * UpdateCommands before reading states that it sets. User settings carry state from one run to the
 * next, so several tests write them before a start or start twice. The tests at the end use no
 * application object: they install a string table, let a timer answer a blocking dialog, then
 * remove the table.
 */
#include "ShellTestSupport.h"

#include "store/BookmarkCatalogue.h"
#include "store/BookmarkStore.h"
#include "base/DataPaths.h"
#include "app/core/HelpTopic.h"
#include "base/LanguageCodes.h"
#include "app/core/OpenBooks.h"
#include "base/StringTable.h"
#include "base/UserSettings.h"
#include "base/ZoomSteps.h"
#include "app/window/CCBookmarksPane.h"
#include "app/window/CCColorButton.h"
#include "textutil/window/CCComboBox.h"
#include "app/window/CCLibraryPane.h"
#include "app/window/CCRibbonBar.h"
#include "app/window/CCRibbonStatusBar.h"
#include "search/window/CCSearchPane.h"
#include "app/window/CCBookPane.h"
#include "app/window/CDocumentArea.h"
#include "app/window/CContextHelpMode.h"
#include "app/window/CHelpViewer.h"
#include "app/window/CMainFrame.h"
#include "render/styles/StyleSheets.h"
#include "app/window/COptionsDialog.h"
#include "app/window/CVeskLib3App.h"
#include "base/window/CommandTable.h"
#include "app/window/LookPalette.h"
#include "base/window/ChooseColor.h"
#include "base/window/MessageBox.h"
#include "base/window/TextInput.h"
#include "store/Catalogue.h"
#include "store/CatalogueFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QRegularExpression>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QSlider>
#include <QTest>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <atomic>
#include <optional>

namespace {

// Only the folder part matters to the tests: the language modules are looked for relative to the
// program file. The first folder offers modules that load, such as 1065; the second lists 1049 and
// 1055 but loading them fails.
const QString kGoodProgram = QStringLiteral(VESK_BIN_DIR "/vesk-library");
const QString kBadProgram = QStringLiteral(VESK_TEST_LANGS "/bad/vesk-library");

// Owns one program at a time. A test calls Start, or builds m_app itself when it needs special
// options, and TearDown removes the program and the application-wide state it leaves behind.
class MainFrameTest : public ShellTest {
protected:
    // Also runs after a failed ASSERT, so a test that stops half-way in Farsi does not pass its
    // state on to the next one.
    void TearDown() override
    {
        // The program goes first, while the base fixture's surroundings still stand. It also has
        // to be gone before the members are destroyed: m_emptyProgramDir is declared after m_app,
        // so it would otherwise be removed while the program still existed.
        m_app.reset();
        // The layout direction belongs to QApplication, not to the program object, so destroying
        // the program does not bring it back from right-to-left.
        QApplication::setLayoutDirection(Qt::LeftToRight);
        ShellTest::TearDown();
    }

    // Starts the program with a program folder that holds (or lacks) language modules.
    bool Start(const QString& programFile, std::function<int()> openCatalogue = {})
    {
        // The openCatalogue of the quiet options is replaced even when the caller passes nothing;
        // the hook is then an empty function, and the program still starts.
        CVeskLib3App::Options options = QuietAppOptions(programFile);
        options.openCatalogue = std::move(openCatalogue);
        // If m_app still held a program, the new one would be constructed before the old one is
        // destroyed. Tests that call Start twice therefore reset m_app first.
        m_app = std::make_unique<CVeskLib3App>(std::move(options));
        // The book number is read back from the title: "Book 12" without its first five characters
        // gives 12. A title made from a file name has no number there, so "x.xml" leaves an empty
        // text and "good.xml" leaves "xml", and both give 0.
        m_app->SetDocumentFactory(0, [](const QString& title) -> QWidget* {
            return new TestBookWindow(title.mid(5).toInt()); // "Book N"
        });
        // Only templates 0 and 1 get a factory, which is why asking for template 2 yields no
        // document.
        m_app->SetDocumentFactory(1, [](const QString&) -> QWidget* { return new TestSearchWindow; });
        return m_app->InitInstance();
    }

    // Valid only after a start that succeeded: when the catalogue fails to open, MainFrame() is
    // null and this would dereference it.
    CMainFrame& Frame() { return *m_app->MainFrame(); }
    QAction* Action(int id) { return Frame().Commands().Action(id); }
    // Opens "Book N" or activates the window that already has this title; the false lets a missing
    // one be made.
    QWidget* OpenBook(int id) { return m_app->FindOrOpenDocument(0, QStringLiteral("Book %1").arg(id), false); }
    // Back points to `back`, Forward and Find Next to `forward`.
    void ExpectArrows(QStyle::StandardPixmap back, QStyle::StandardPixmap forward)
    {
        // QIcon has no comparison of its own, so both icons are drawn at 16 by 16 and their pixels
        // compared.
        const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
        const QStyle* style = QApplication::style();
        // The arrows are asked for as explicit left or right pictures, so the expectation itself
        // does not turn with the layout direction; the caller states which way each should point.
        EXPECT_EQ(image(Action(9453)->icon()), image(style->standardIcon(back)));
        EXPECT_EQ(image(Action(9454)->icon()), image(style->standardIcon(forward)));
        EXPECT_EQ(image(Action(1095)->icon()), image(style->standardIcon(forward)));
    }

    // Empty until Start and again after TearDown; tests that simulate a second run reset it in
    // between.
    std::unique_ptr<CVeskLib3App> m_app;
    // Holds no language modules, so a program started from here has English alone. The program
    // file named in it is never created; only its path is used.
    QTemporaryDir m_emptyProgramDir;
};

// Takes the program through a first start with nothing stored and pins the defaults: language,
// library, look, panes, command states, and what the find commands need before they are enabled.
TEST_F(MainFrameTest, StartsWithDefaultsOnEmptySettings)
{
    ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
    const AppSettings& settings = m_app->Settings();
    // Only English has a module: a first start takes it, unless the desktop
    // names no language, when built-in 31 and its primary form 1055 are
    // tried and missed.
    EXPECT_EQ(settings.applicationLanguage, DesktopUiLanguages().isEmpty() ? 31 : 1033);
    EXPECT_EQ(settings.library, QStringLiteral("5"));
    EXPECT_EQ(settings.libraryMode, 1);
    // The language in force can differ from the stored one: with 31 in the settings and no module
    // for it, the interface still ends up in 1033.
    EXPECT_EQ(m_app->CurrentLanguage(), 1033);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(m_app->Languages().Entries().size(), 1u);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Vesk al-Qesmar Library"));
    EXPECT_EQ(Frame().Look(), 32831);
    EXPECT_EQ(Frame().LibraryRoot().kind, 1);
    EXPECT_EQ(Frame().LibraryRoot().text, QStringLiteral("5"));
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);

    struct PaneCase {
        int id;
        const char* caption;
        bool visible;
    };
    // A child widget does not count as visible until its window is shown, so without this the
    // three panes expected to be open would fail too.
    Frame().show();
    const PaneCase panes[] = {{11, "Libraries", true}, {165, "Book Contents", true}, {13, "Search", true}, {14, "Links", false}};
    for (const PaneCase& pane : panes) {
        QDockWidget* dock = Frame().Pane(pane.id);
        // Stops here on a missing pane, as the next lines use the pointer.
        ASSERT_TRUE(dock) << pane.id;
        EXPECT_EQ(dock->windowTitle(), QString::fromLatin1(pane.caption));
        EXPECT_EQ(dock->isVisible(), pane.visible) << pane.id;
    }

    struct ControlCase {
        int id;
        const char* caption;
        bool enabled;
    };
    // Captions are compared raw, mnemonic included, as in "Close &All". The commands with an empty
    // caption have no text of their own to show. The disabled ones in the table are those that
    // need a book, a page or text in the find field at this point.
    const ControlCase controls[] = {
        {1339, "Open Book", true}, {1095, "Find Next", false}, {1078, "Page Layout", false},
        {1113, "Copy to ...", true}, {1102, "Library Pane", true}, {1105, "Selective List", false},
        {1120, "Full Screen", true}, {32852, "Field Chooser", false}, {57609, "Print Preview", false},
        {57607, "Print", false}, {57665, "Exit", true}, {57664, "About", true}, {32855, "Close &All", false},
        {1050, "Zoom", false}, {1066, "100%", false}, {1007, "", true}, {1019, "", true}, {1022, "", true},
        {1118, "", false}, {1124, "Other Alphabet", false}};
    // The returned actions are dropped; what counts is that they are asked for before
    // UpdateCommands. An action made on first request then exists when the states are set, and the
    // second loop reads states that belong to this update.
    for (const ControlCase& c : controls)
        Action(c.id);
    Frame().UpdateCommands();
    for (const ControlCase& c : controls) {
        EXPECT_EQ(Action(c.id)->text(), QString::fromLatin1(c.caption)) << c.id;
        EXPECT_EQ(Action(c.id)->isEnabled(), c.enabled) << c.id;
    }
    EXPECT_EQ(Action(1063)->toolTip(), QStringLiteral("Change interface language"));
    EXPECT_EQ(Frame().StatusBarEx()->ZoomPane()->text(), QStringLiteral("100%"));
    EXPECT_FALSE(Frame().StatusBarEx()->ZoomSlider()->isEnabled());
    for (int id : {1082, 1075, 1088, 1063, 1064, 1062, 1127, 1124})
        EXPECT_TRUE(Frame().Ribbon()->Control(id)) << id;

    // Without a book the find field and its options stay usable; Find Next
    // and Find Prev wait for text in the field.
    auto* find = qobject_cast<QComboBox*>(Frame().Ribbon()->Control(1088));
    ASSERT_TRUE(find);
    EXPECT_TRUE(find->isEnabled());
    EXPECT_TRUE(Action(1090)->isEnabled());
    EXPECT_TRUE(Action(1092)->isEnabled());
    EXPECT_FALSE(Action(1114)->isEnabled());
    // Typing alone is not relied on to enable the commands: the states are worked out in
    // UpdateCommands, so it is called again before they are read.
    find->setEditText(QStringLiteral("kitap"));
    Frame().UpdateCommands();
    EXPECT_TRUE(Action(1095)->isEnabled());
    EXPECT_TRUE(Action(1114)->isEnabled());
    // With a word to look for but no book open the command has nothing to search; it just has to
    // return.
    Frame().Command(1095);
}

// A result other than 0 from openCatalogue ends the start: InitInstance returns false, one message
// gives the code in hexadecimal (26 appears as 0x1a), and no main window has been made, so Frame()
// must not be used here.
TEST_F(MainFrameTest, CatalogueFailureEndsStartUpWithMessage127)
{
    EXPECT_FALSE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library")), [] { return 0x1a; }));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Can't initialize database! Err: 0x1a")});
    EXPECT_FALSE(m_app->MainFrame());
}

// Switches English to Farsi and back in one run. What the switch touches is checked in both
// directions, so anything that changes on the way in but not on the way out shows up in the second
// half.
TEST_F(MainFrameTest, SwitchesToTheFarsiModuleAndBack)
{
    ASSERT_TRUE(Start(kGoodProgram));
    ASSERT_TRUE(m_app->Languages().Find(1065));
    QComboBox* languages = Frame().Ribbon()->LanguageCombo();
    EXPECT_GE(languages->findData(1065), 0);

    // A switch made in the running program takes effect at once: the captions, direction, icons
    // and help file below are read with no restart in between.
    Frame().ChooseLanguage(1065);
    EXPECT_EQ(m_app->CurrentLanguage(), 1065);
    EXPECT_TRUE(m_app->Settings().rightToLeft);
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(Frame().Pane(11)->windowTitle(), QStringLiteral("کتابخانه‌ها"));
    EXPECT_EQ(Action(1339)->text(), QStringLiteral("باز کردن کتاب"));
    EXPECT_EQ(Action(1090)->text(), QStringLiteral("کل واژه"));
    EXPECT_EQ(Action(1110)->text(), QStringLiteral("سند جدید در Word"));
    EXPECT_TRUE(Frame().HelpFile().endsWith(QStringLiteral("Langs/VeskAlQesmarLib.FA.html")));
    // The combo is asked for again instead of using the pointer taken before the switch.
    EXPECT_EQ(Frame().Ribbon()->LanguageCombo()->currentData().toInt(), 1065);
    EXPECT_EQ(m_app->Skins().at(32831), QStringLiteral("پوسته ۱"));
    // Back leads against the reading direction, so in a right-to-left interface it points right,
    // and Forward and Find Next point left.
    ExpectArrows(QStyle::SP_ArrowRight, QStyle::SP_ArrowLeft);
    // The status bar's numbers are in Farsi digits.
    Frame().UpdateCommands();
    // Only the digits change; the percent sign stays the ASCII one.
    EXPECT_EQ(Frame().StatusBarEx()->ZoomPane()->text(), QStringLiteral("۱۰۰%"));
    // The date depends on the day the test runs, so its digits are checked rather than its text:
    // no ASCII digit may be left, and at least one Farsi digit must be there, which also rules out
    // an empty caption.
    const QString date = Frame().StatusBarEx()->DateButton()->text();
    EXPECT_FALSE(date.contains(QRegularExpression(QStringLiteral("[0-9]")))) << date.toStdString();
    EXPECT_TRUE(date.contains(QRegularExpression(QStringLiteral("[۰-۹]")))) << date.toStdString();
    // Qt's own dialogs speak the language too.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("جستجو در:"));
    EXPECT_EQ(OpenUserSettings()->value(QStringLiteral("Settings/ApplicationLanguage")).toInt(), 1065);

    // Choosing the language in force does nothing and writes nothing.
    OpenUserSettings()->remove(QStringLiteral("Settings/ApplicationLanguage"));
    // The key was removed just before so that a write becomes visible. With 1065 still stored, a
    // needless second write would leave the same value and go unnoticed.
    Frame().ChooseLanguage(1065);
    EXPECT_FALSE(OpenUserSettings()->contains(QStringLiteral("Settings/ApplicationLanguage")));

    Frame().ChooseLanguage(1033);
    EXPECT_FALSE(m_app->Settings().rightToLeft);
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(Frame().Pane(11)->windowTitle(), QStringLiteral("Libraries"));
    EXPECT_EQ(Action(1339)->text(), QStringLiteral("Open Book"));
    ExpectArrows(QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight);
    // Without a matching translation Qt returns the source text, so getting the English words back
    // shows that the Farsi texts for Qt's dialogs are no longer in use.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    EXPECT_TRUE(Messages().isEmpty());
}

// A switch with the search results in front keeps the query being written,
// and the page count shows no placeholder.
TEST_F(MainFrameTest, LanguageSwitchKeepsTheQueryAndThePageCount)
{
    ASSERT_TRUE(Start(kGoodProgram));
    m_app->FindOrOpenDocument(1, LoadString(125), false);
    // A lookup on each call, not a stored pointer: the panes are made anew by a language switch,
    // so a search box kept from before it would be gone.
    const auto searchBox = [this] {
        return qobject_cast<CCSearchPane*>(Frame().Pane(CMainFrame::kSearchPane)->widget())->SearchBox();
    };
    // The asterisk is part of the query and has to survive as typed.
    searchBox()->setCurrentText(QStringLiteral("رحمن*"));
    // Two switches in a row, to a right-to-left and then to a left-to-right language; the second
    // one has to carry over a text that was itself restored by the first.
    for (int langId : {1065, 1049}) {
        Frame().ChooseLanguage(langId);
        EXPECT_EQ(searchBox()->currentText(), QStringLiteral("رحمن*")) << langId;
        EXPECT_EQ(Action(1076)->text(), QStringLiteral("/")) << langId;
    }
}

TEST_F(MainFrameTest, StoredLanguageIsAppliedAtStartUp)
{
    // Written before Start, because the language is read while the program starts; nothing in this
    // test calls ChooseLanguage.
    OpenUserSettings()->setValue(QStringLiteral("Settings/ApplicationLanguage"), 1065);
    ASSERT_TRUE(Start(kGoodProgram));
    EXPECT_EQ(m_app->CurrentLanguage(), 1065);
    EXPECT_EQ(m_app->Settings().calendarType, 3);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("کتابخانه وسک القسمر"));
    // The panes and commands made before the language was known speak it too.
    EXPECT_EQ(Frame().Pane(11)->windowTitle(), QStringLiteral("کتابخانه‌ها"));
    EXPECT_EQ(Action(1339)->text(), QStringLiteral("باز کردن کتاب"));
}

// The sheet chosen in the style editor is in force at the next start; a
// stored index outside the slots falls back to the nearest one.
TEST_F(MainFrameTest, TheStyleSheetChosenLastIsInForceAtStartUp)
{
    // Indexes inside the range are taken as they are. Outside it they are clamped: 99 gives the
    // last slot, kStyleSlotCount - 1, and -4 gives slot 0.
    const struct {
        int stored;
        int current;
    } cases[] = {{kNightStyleSlot, kNightStyleSlot}, {2, 2}, {99, kStyleSlotCount - 1}, {-4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each round overwrites the 1 that the exit of the round before has stored.
        OpenUserSettings()->setValue(QStringLiteral("Settings/SelectedCSS"), c.stored);
        ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
        EXPECT_EQ(CurrentStyleSlot(), c.current);
        // Changes the slot while the program runs, so that the value read after ExitInstance comes
        // from the exit. For the stored 2, 99 and -4 a missing write would leave a number other
        // than 1.
        SetCurrentStyleSlot(1);
        EXPECT_EQ(m_app->ExitInstance(), 0);
        EXPECT_EQ(OpenUserSettings()->value(QStringLiteral("Settings/SelectedCSS")).toInt(), 1);
        m_app.reset();
    }
    // The current slot is process-wide and outlives the program object, so it is put back for the
    // tests that follow.
    SetCurrentStyleSlot(0);
}

// A module can be listed and still be refused when it is loaded. The switch then has to be
// abandoned as a whole: language, captions and stored setting stay those of the language in force.
TEST_F(MainFrameTest, RejectedModulesLeaveTheLanguageInForce)
{
    ASSERT_TRUE(Start(kBadProgram));
    for (int langId : {1049, 1055}) {
        // The language is on the list before it is chosen, so the failure below comes from loading
        // the module and not from an unknown number.
        ASSERT_TRUE(m_app->Languages().Find(langId)) << langId;
        Frame().ChooseLanguage(langId);
        EXPECT_EQ(m_app->CurrentLanguage(), 1033) << langId;
        // The entry stays in the list after the failure, but without a module.
        EXPECT_FALSE(m_app->Languages().Find(langId)->module) << langId;
        // The language now in force is what gets stored.
        EXPECT_EQ(OpenUserSettings()->value(QStringLiteral("Settings/ApplicationLanguage")).toInt(), 1033);
    }
    // One message for each of the two attempts. The double space is part of the text and is
    // compared as it stands.
    EXPECT_EQ(Messages(), (QStringList{QStringLiteral("Load language dll  failed!"), QStringLiteral("Load language dll  failed!")}));
    EXPECT_EQ(Frame().Pane(11)->windowTitle(), QStringLiteral("Libraries"));
}

// The counterpart of a refused choice made by the user: the same module 1049, refused during the
// start, leads to English with no message, since nobody has just asked for the language.
TEST_F(MainFrameTest, RejectedStoredLanguageFallsBackSilently)
{
    OpenUserSettings()->setValue(QStringLiteral("Settings/ApplicationLanguage"), 1049);
    ASSERT_TRUE(Start(kBadProgram));
    EXPECT_EQ(m_app->CurrentLanguage(), 1033);
    EXPECT_TRUE(Messages().isEmpty());
}

// A book view is made ahead of the main window only when books will open,
// for the window of the book shown first (the windows of the others are made
// while it is held back); once the start is over, also a failed one, the one
// no window took is dropped, after the windows were made.
TEST_F(MainFrameTest, BookViewIsPreparedForBooksToOpenAndDroppedAfterTheStart)
{
    // openBooks without a value means that the key does not exist, as on a first start; an empty
    // list means that the last run ended with no book open. The first opens book 1, the second
    // opens none. An activeBook of 0 names no book, and the last of the list is then shown first.
    struct Case {
        const char* name;
        std::optional<QList<int>> openBooks;
        int activeBook;
        bool catalogueOpens;
        int prepared;
        int windowsBeforeDrop;
        QList<int> windowsNotHeld;
    };
    // In the case of three books, 3, 4 and 5 with 4 active, three windows are made but only the
    // one of book 4 while the view is not held back. In the failing case a view is prepared
    // although no window follows, so the preparation does not wait for the catalogue's answer.
    const Case cases[] = {
        {"first start", std::nullopt, 0, true, 1, 1, {1}},
        {"no books were open", QList<int>{}, 0, true, 0, 0, {}},
        {"two books, the last one active", QList<int>{3, 4}, 0, true, 1, 2, {4}},
        {"three books, the middle one active", QList<int>{3, 4, 5}, 4, true, 1, 3, {4}},
        {"catalogue fails", QList<int>{3}, 0, false, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The first case needs the key to be absent, not empty, so it is removed before the
            // list is written where there is one. The braces end the handle's scope before the
            // program starts.
            auto settings = OpenUserSettings();
            settings->remove(QStringLiteral("Settings/OpenBooks"));
            if (c.openBooks)
                WriteOpenBooks(*settings, *c.openBooks);
            WriteActiveBook(*settings, c.activeBook);
        }
        // These are captured by reference in the hooks handed to the program. That holds because
        // m_app is reset at the end of the round, before they go out of scope.
        int prepared = 0;
        int windows = 0;
        bool held = false;
        QList<int> windowsNotHeld;
        QList<int> windowsAtDrop;
        CVeskLib3App::Options options = QuietAppOptions(kGoodProgram);
        options.openCatalogue = [&c] { return c.catalogueOpens ? 0 : 5; };
        options.prepareBookView = [&] { ++prepared; };
        // Records how many windows existed at the moment of the drop. The list also counts the
        // calls, so comparing it with a list of one number checks both that the drop happens once
        // and that it comes after the windows.
        options.discardPreparedBookView = [&] { windowsAtDrop.append(windows); };
        options.holdPreparedBookView = [&held](bool hold) { held = hold; };
        m_app = std::make_unique<CVeskLib3App>(std::move(options));
        // Replaces the factory that Start would register, as this one has to note for each window
        // whether the prepared view was free at the time.
        m_app->SetDocumentFactory(0, [&](const QString& title) -> QWidget* {
            ++windows;
            if (!held)
                windowsNotHeld.append(title.mid(5).toInt());
            return new TestBookWindow(title.mid(5).toInt());
        });
        // Gives the titles the form from which the factory reads the number back: 4 becomes "Book
        // 4" and mid(5) makes it 4 again.
        m_app->SetBookTitler([](int bookId) { return QStringLiteral("Book %1").arg(bookId); });
        EXPECT_EQ(m_app->InitInstance(), c.catalogueOpens);
        EXPECT_EQ(prepared, c.prepared);
        EXPECT_EQ(windowsAtDrop, QList<int>{c.windowsBeforeDrop});
        EXPECT_EQ(windowsNotHeld, c.windowsNotHeld);
        // The hold has to be lifted by the end of the start, on the failing path as well.
        EXPECT_FALSE(held);
        m_app.reset();
    }
}

// A document is identified by its template and its exact title together. The test covers opening,
// finding again, activating without opening, and the requests that yield no document.
TEST_F(MainFrameTest, FindOrOpenDocumentOpensOnceAndActivates)
{
    ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
    // Starts with the opposite of the expected answer, so the call has to set it.
    bool alreadyOpen = true;
    QWidget* first = m_app->FindOrOpenDocument(0, QStringLiteral("Book 1"), false, &alreadyOpen);
    ASSERT_TRUE(first);
    EXPECT_FALSE(alreadyOpen);
    QWidget* second = OpenBook(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(m_app->FindOrOpenDocument(0, QStringLiteral("Book 1"), false, &alreadyOpen), first);
    EXPECT_TRUE(alreadyOpen);
    EXPECT_EQ(Frame().DocumentArea()->ActiveSubWindow()->widget(), first);
    // With activateOnly the call returns null even though the window exists; that it was found is
    // told by alreadyOpen and by the window now being active. A caller must not read null as "not
    // open" here.
    EXPECT_EQ(m_app->FindOrOpenDocument(0, QStringLiteral("Book 2"), true, &alreadyOpen), nullptr);
    EXPECT_TRUE(alreadyOpen);
    EXPECT_EQ(Frame().DocumentArea()->ActiveSubWindow()->widget(), second);

    struct NoDocument {
        int templateIndex;
        QString title;
        bool activateOnly;
    };
    // In order: an empty title, a template without a factory, a book that is not open and may not
    // be opened, a title that differs in case, and the title of a book looked for among the search
    // windows. The last two would wrongly match if case or template were ignored.
    const NoDocument cases[] = {{0, QString(), false}, {2, QStringLiteral("Book 3"), false}, {0, QStringLiteral("Book 3"), true},
                                {0, QStringLiteral("book 1"), true}, {1, QStringLiteral("Book 1"), true}};
    for (const NoDocument& c : cases)
        EXPECT_EQ(m_app->FindOrOpenDocument(c.templateIndex, c.title, c.activateOnly, &alreadyOpen), nullptr);
    // None of the refused requests may have left a window behind.
    EXPECT_EQ(Frame().Documents().size(), 2);
}

TEST_F(MainFrameTest, CloseAllNeedsMoreThanOneDocument)
{
    ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
    // Reads 32855 (close all) and 32856 (close all but this) as a pair after an update, since
    // opening a book does not promise that the states are already current.
    const auto enabled = [this] {
        Frame().UpdateCommands();
        return std::make_pair(Action(32855)->isEnabled(), Action(32856)->isEnabled());
    };
    EXPECT_EQ(enabled(), std::make_pair(false, false));
    OpenBook(1);
    EXPECT_EQ(enabled(), std::make_pair(false, false));
    OpenBook(2);
    EXPECT_EQ(enabled(), std::make_pair(true, true));

    // All but this keeps the active book.
    OpenBook(3);
    Frame().Command(32856);
    // Waits because the windows need not be gone when the command returns. Book 3 is kept as it
    // was opened last and is therefore the active one.
    ASSERT_TRUE(WaitFor([this] { return Frame().Documents().size() == 1; }));
    EXPECT_EQ(Frame().Documents().front()->windowTitle(), QStringLiteral("Book 3"));
    EXPECT_EQ(enabled(), std::make_pair(false, false));

    // With a search window active nothing is kept.
    OpenBook(4);
    m_app->FindOrOpenDocument(1, QStringLiteral("Search Results"), false);
    // Three windows are open now: Book 3, Book 4 and the search results in front. The command
    // keeps the active book, and a search window is not one, so all three close.
    Frame().Command(32856);
    EXPECT_TRUE(WaitFor([this] { return Frame().Documents().isEmpty(); }));

    OpenBook(5);
    OpenBook(6);
    Frame().Command(32855);
    EXPECT_TRUE(WaitFor([this] { return Frame().Documents().isEmpty(); }));
}

TEST_F(MainFrameTest, BookFileThatCannotBeReadLeavesNoWindow)
{
    ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
    QStringList readable;
    // Replaces the reading of files: a path can be read exactly when it is in the list, so the
    // test decides the outcome of each call by changing the list.
    m_app->SetBookFileReader([&readable](QWidget*, const QString& path) { return readable.contains(path); });
    const auto titles = [this] {
        QStringList result;
        for (QMdiSubWindow* window : Frame().Documents())
            result.append(window->windowTitle());
        return result;
    };

    // A new window for an unreadable file is closed again after the message.
    EXPECT_FALSE(m_app->OpenBookFile(QStringLiteral("/books/broken.xml")));
    EXPECT_TRUE(WaitFor([this] { return Frame().Documents().isEmpty(); }));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Couldn't open the book file /books/broken.xml.")});
    Frame().UpdateCommands();
    EXPECT_FALSE(Action(32855)->isEnabled());

    // A readable file keeps its window; the other windows are left alone.
    OpenBook(1);
    readable.append(QStringLiteral("/books/good.xml"));
    EXPECT_TRUE(m_app->OpenBookFile(QStringLiteral("/books/good.xml")));
    EXPECT_FALSE(m_app->OpenBookFile(QStringLiteral("/other/broken.xml")));
    // The count is waited for, since the window of the unreadable file may still be closing; the
    // titles then show that it was the right one that went.
    ASSERT_TRUE(WaitFor([&] { return titles().size() == 2; }));
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Book 1"), QStringLiteral("good.xml")}));

    // A file of the same name elsewhere is another book: its own window,
    // closed again when it cannot be read, while the first keeps its book.
    EXPECT_FALSE(m_app->OpenBookFile(QStringLiteral("/elsewhere/good.xml")));
    // Had the book been looked up by its title "good.xml", the window of /books/good.xml would
    // have been taken for this one and possibly closed. The message count is 3 by now: two broken
    // files and this one.
    ASSERT_TRUE(WaitFor([&] { return titles().size() == 2; }));
    EXPECT_EQ(Messages().size(), 3);
    readable.append(QStringLiteral("/elsewhere/good.xml"));
    EXPECT_TRUE(m_app->OpenBookFile(QStringLiteral("/elsewhere/good.xml")));
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Book 1"), QStringLiteral("good.xml"), QStringLiteral("good.xml")}));

    // Opening a file again activates its window without reading it again.
    readable.clear();
    EXPECT_TRUE(m_app->OpenBookFile(QStringLiteral("/books/good.xml")));
    EXPECT_EQ(titles().size(), 3);
    // Index 1 is the window of /books/good.xml; the one with the same title from /elsewhere is at
    // index 2. This tells the two apart where the titles cannot.
    EXPECT_EQ(Frame().DocumentArea()->ActiveSubWindow(), Frame().Documents().at(1));
    EXPECT_EQ(Messages().size(), 3);
}

// Checks both directions: a zoom set in the book moves the slider and the percentage, and a moved
// slider sets the zoom of the book. Without a book the slider is disabled and the percentage goes
// back to 100.
TEST_F(MainFrameTest, ZoomSliderFollowsAndDrivesTheBookView)
{
    ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
    auto* view = dynamic_cast<TestBookWindow*>(OpenBook(1));
    ASSERT_TRUE(view);
    Frame().UpdateCommands();
    QSlider* slider = Frame().StatusBarEx()->ZoomSlider();
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_EQ(slider->value(), ZoomSteps::PositionOfZoom(100, slider->minimum(), slider->maximum()));

    // A zoom below what the slider can show: the pane gives the exact 27%, while the slider rests
    // at its minimum.
    view->SetZoom(0.27);
    Frame().UpdateCommands();
    EXPECT_EQ(Frame().StatusBarEx()->ZoomPane()->text(), QStringLiteral("27%"));
    EXPECT_EQ(slider->value(), slider->minimum());

    const int position200 = ZoomSteps::PositionOfZoom(200, slider->minimum(), slider->maximum());
    // QSlider reports a drag only while its handle is held down, so the test sets the position and
    // then emits the status bar's own signal by hand.
    slider->setSliderPosition(position200);
    Q_EMIT Frame().StatusBarEx()->ZoomSliderMoved(position200);
    EXPECT_DOUBLE_EQ(view->Zoom(), 2.0);
    // No UpdateCommands in between: after a move of the slider the text has to be right at once.
    EXPECT_EQ(Frame().StatusBarEx()->ZoomPane()->text(), QStringLiteral("200%"));

    Frame().Command(32855);
    // Close All is disabled with a single document open, so the area is also told directly to
    // close its windows.
    Frame().DocumentArea()->CloseAllSubWindows();
    ASSERT_TRUE(WaitFor([this] { return Frame().Documents().isEmpty(); }));
    Frame().UpdateCommands();
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_EQ(Frame().StatusBarEx()->ZoomPane()->text(), QStringLiteral("100%"));
    EXPECT_EQ(Action(1076)->text(), QStringLiteral("/")) << "no page count of a closed book";
}

TEST_F(MainFrameTest, ZoomKeysStepTheBookViewAndTheStatusBarFollows)
{
    ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
    auto* view = dynamic_cast<TestBookWindow*>(OpenBook(1));
    ASSERT_TRUE(view);
    Frame().show();
    Frame().activateWindow();
    // Key shortcuts act in the active window; without waiting for it the presses below could be
    // lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    // The rows build on one another, starting from 100%. Steps are 20 points above 100 and 10
    // points below it: 100, 120, 140, 160, 180, back to 160 and 140, then 100 by Ctrl+0 and 90 by
    // one step down. Ctrl with the equals key counts as plus, so no Shift is needed, and the
    // keypad's plus works too. Moving a row changes what the later ones should show.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* zoom;
    } cases[] = {
        {Qt::Key_Plus, Qt::ControlModifier, "120%"},
        {Qt::Key_Equal, Qt::ControlModifier, "140%"},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, "160%"},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "180%"},
        {Qt::Key_Minus, Qt::ControlModifier, "160%"},
        {Qt::Key_Minus, Qt::ControlModifier, "140%"},
        {Qt::Key_0, Qt::ControlModifier, "100%"},
        {Qt::Key_Minus, Qt::ControlModifier, "90%"},
    };
    for (const auto& c : cases) {
        QTest::keyClick(&Frame(), c.key, c.modifiers);
        EXPECT_EQ(Frame().StatusBarEx()->ZoomPane()->text(), QString::fromLatin1(c.zoom)) << c.zoom;
        // Compares the view itself with the pane: "120%" without its last character is 120. The
        // rounding is there because a factor such as 1.2 times 100 need not come out as a whole
        // number.
        EXPECT_EQ(qRound(view->Zoom() * 100), QString::fromLatin1(c.zoom).chopped(1).toInt());
    }
}

// The find field's history: newest first, no repeats, at most ten, kept in
// the settings and back at the next start.
TEST_F(MainFrameTest, FindHistoryIsCappedSavedAndRestored)
{
    ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
    // Twelve words go into ten places, which leaves word12 down to word3. Adding word5 again moves
    // it to the front instead of repeating it, so the count stays ten and word4 follows word6 in
    // the expected list.
    for (int n = 1; n <= 12; ++n)
        Frame().AddFindHistory(QStringLiteral("word%1").arg(n));
    Frame().AddFindHistory(QStringLiteral("word5"));
    const auto entries = [this] {
        auto* find = qobject_cast<QComboBox*>(Frame().Ribbon()->Control(1088));
        QStringList texts;
        for (int i = 0; find && i < find->count(); ++i)
            texts << find->itemText(i);
        return texts;
    };
    const QStringList expected{"word5", "word12", "word11", "word10", "word9", "word8", "word7", "word6", "word4", "word3"};
    EXPECT_EQ(entries(), expected);
    // Read before the exit: an addition is stored right away, with the newest entry under
    // History0.
    EXPECT_EQ(OpenUserSettings()->value(QStringLiteral("Find/History0")).toString(), "word5");
    EXPECT_EQ(m_app->ExitInstance(), 0);
    m_app.reset();
    // A new program object has to rebuild the same list in the same order from the settings alone.
    ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
    EXPECT_EQ(entries(), expected);
}

// Reading habits: Ctrl+F goes to the find field; F11 enters and leaves full
// screen, and Esc leaves it.
TEST_F(MainFrameTest, FindAndFullScreenKeys)
{
    ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
    Frame().show();
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    QWidget* find = Frame().Ribbon()->Control(1088);
    ASSERT_TRUE(find);
    find->setEnabled(true); // as with a book window open
    QTest::keyClick(&Frame(), Qt::Key_F, Qt::ControlModifier);
    // The field is an editable combo box, so the focus may land on the line edit inside it and not
    // on the combo itself.
    EXPECT_TRUE(QApplication::focusWidget() == find || find->isAncestorOf(QApplication::focusWidget()));

    // The last row presses Esc when full screen has already been left, and the window must stay as
    // it is: the key leaves the mode but does not toggle it.
    const struct {
        Qt::Key key;
        bool fullScreen;
    } keys[] = {{Qt::Key_F11, true}, {Qt::Key_F11, false}, {Qt::Key_F11, true}, {Qt::Key_Escape, false}, {Qt::Key_Escape, false}};
    for (const auto& k : keys) {
        QTest::keyClick(&Frame(), k.key);
        EXPECT_EQ(Frame().isFullScreen(), k.fullScreen) << k.key;
    }
}

TEST_F(MainFrameTest, PaneTogglesAndLibraryCommands)
{
    ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
    Frame().show();
    for (int id : {1102, 1103, 1104}) {
        // Pairs each command with the pane it toggles: 1102 with 11, 1103 with 165 and 1104 with
        // 13.
        QDockWidget* pane = Frame().Pane(id == 1102 ? 11 : id == 1103 ? 165 : 13);
        ASSERT_TRUE(pane->isVisible());
        // The command is run twice, so hiding and showing are both checked, and the check mark has
        // to follow the pane each time.
        Frame().Command(id);
        EXPECT_FALSE(pane->isVisible()) << id;
        EXPECT_FALSE(Action(id)->isChecked()) << id;
        Frame().Command(id);
        EXPECT_TRUE(pane->isVisible()) << id;
        EXPECT_TRUE(Action(id)->isChecked()) << id;
    }
    for (int id : {300, 317, 349}) {
        // Set to a library file again before each command. Otherwise the second and third would
        // start from the root the first one had set, and would pass without doing anything.
        Frame().SetLibraryRoot({0, QStringLiteral("/tmp/lib.xml"), 0});
        Frame().Command(id);
        EXPECT_EQ(Frame().LibraryRoot().kind, 1) << id;
        EXPECT_EQ(Frame().LibraryRoot().text, QStringLiteral("5")) << id;
        EXPECT_EQ(Frame().LibraryRoot().language, 9) << id;
    }
}

TEST_F(MainFrameTest, LooksAndTheStyleColourButton)
{
    ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
    // A set, because looks may share a window colour; the palettes have to differ, but not each
    // from every other.
    QSet<QRgb> windows;
    for (int look = kFirstLook; look <= kLastLook; ++look)
        windows.insert(LookPalette(look).color(QPalette::Window).rgb());
    EXPECT_GE(windows.size(), 4);

    Frame().Command(32832);
    EXPECT_EQ(Frame().Look(), 32832);
    EXPECT_EQ(Frame().Ribbon()->StyleCombo()->currentText(), QStringLiteral("Skin 2"));
    EXPECT_EQ(OpenUserSettings()->value(QStringLiteral("Settings/ApplicationLook")).toInt(), 32832);
    Frame().Command(32826);
    // The combo lists the skins only. For a look outside them its selection is cleared, so it does
    // not go on naming the skin used before.
    EXPECT_EQ(Frame().Ribbon()->StyleCombo()->currentIndex(), -1); // not one of the four skins
    EXPECT_TRUE(Action(32826)->isChecked());

    // The colour tints the look in force; the look stays.
    const QColor accent(200, 40, 90);
    Q_EMIT Frame().Ribbon()->ColorButton(1062)->ColorChosen(accent);
    EXPECT_EQ(Frame().Look(), 32826);
    EXPECT_EQ(Frame().Ribbon()->StyleCombo()->currentIndex(), -1);
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), accent);
    // The button shows its colour, not a letter.
    EXPECT_TRUE(Frame().Ribbon()->ColorButton(1062)->text().isEmpty());
    // The colour is stored without its alpha byte: 200, 40, 90 is 0xFFC8285A as a QRgb, and the
    // mask leaves 0xC8285A, which is 13117530. Without the mask the number would be negative as an
    // int.
    EXPECT_EQ(OpenUserSettings()->value(QStringLiteral("Settings/ApplicationLookColor")).toInt(),
              static_cast<int>(accent.rgb() & 0xFFFFFF));
}

// The drawn print icons outline in the text colour of the look in force,
// from the start and after each switch of look.
TEST_F(MainFrameTest, PrintIconsTakeTheOutlineColourOfTheLook)
{
    // An icon taken from the desktop's theme has colours of its own, so there is nothing to check
    // on such a system.
    if (QIcon::hasThemeIcon(QStringLiteral("document-print")))
        GTEST_SKIP() << "the icon theme draws the print icon";
    ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
    // One pixel of exactly the text colour is enough. The comparison includes the alpha value, and
    // rgb() gives an opaque colour, so the half-transparent pixels of a smoothed edge do not
    // count.
    const auto outlined = [this](int look) {
        const QImage image = Action(57607)->icon().pixmap(32, 32).toImage();
        const QRgb text = LookPalette(look).color(QPalette::WindowText).rgb();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == text)
                    return true;
        return false;
    };
    QApplication::processEvents();
    EXPECT_TRUE(outlined(Frame().Look()));
    // Ends on the look of the start, so the icon has to change back as well.
    for (int look : {32832, 32831}) {
        SCOPED_TRACE(look);
        Frame().Command(look);
        QApplication::processEvents();
        EXPECT_TRUE(outlined(look));
    }
}

// Pane contents that wait for the first page keep their room: the docks and
// the document area stand where they will be once the contents show, which
// happens at once without a book window, or as soon as a command runs.
TEST_F(MainFrameTest, PanesWaitingForTheFirstPageKeepTheLayoutAndShowWhenNeeded)
{
    // Does not use Start, as it needs another option and no document factories; no book window
    // opens, which is the case where the contents appear by themselves. Called again, it replaces
    // the program: the assignment destroys the old one before the new one's InitInstance runs.
    const auto start = [this](bool panesLater) {
        CVeskLib3App::Options options = QuietAppOptions(kGoodProgram);
        options.panesAfterFirstPage = panesLater;
        m_app = std::make_unique<CVeskLib3App>(std::move(options));
        return m_app->InitInstance();
    };
    // Takes the outer places, the docks and the document area, and not the contents inside them,
    // which are hidden in one of the runs compared.
    const auto layout = [this] {
        QList<QRect> places{Frame().DocumentArea()->geometry()};
        for (int pane : {CMainFrame::kLibraryPane, CMainFrame::kBookPane, CMainFrame::kSearchPane})
            places.append(Frame().Pane(pane)->geometry());
        return places;
    };
    const auto contentsShown = [this] {
        return Frame().LibraryPane()->isVisible() && Frame().BookPane()->isVisible()
            && Frame().Pane(CMainFrame::kSearchPane)->widget()->isVisible();
    };
    // Laid out as the start leaves it (posted layouts done, no timer run), then once events ran.
    const auto laidOut = [&layout] {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return layout();
    };
    // The first run shows its panes at once and gives the two measures to compare with: the layout
    // straight after the start and the layout after events have run. They are kept apart because
    // the two need not be equal.
    ASSERT_TRUE(start(false));
    const QList<QRect> started = laidOut();
    QApplication::processEvents();
    const QList<QRect> shown = layout();
    ASSERT_TRUE(contentsShown());

    ASSERT_TRUE(start(true));
    EXPECT_EQ(laidOut(), started);
    // The docks already have their places, but what is inside them is still hidden.
    EXPECT_FALSE(Frame().LibraryPane()->isVisible());
    EXPECT_FALSE(Frame().BookPane()->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(contentsShown());
    EXPECT_EQ(layout(), shown);

    ASSERT_TRUE(start(true));
    // No events have run since this start, so it is the command that brings the contents up. As
    // 1104 toggles the search pane, that one is hidden afterwards while the library pane shows its
    // contents.
    Frame().Command(1104);
    EXPECT_TRUE(Frame().LibraryPane()->isVisible());
    EXPECT_FALSE(Frame().Pane(CMainFrame::kSearchPane)->isVisible());
}

TEST_F(MainFrameTest, ImportReportsFilesItCannotTake)
{
    ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
    const QString notes = m_emptyProgramDir.filePath(QStringLiteral("notes.xml"));
    const QString peripheral = m_emptyProgramDir.filePath(QStringLiteral("extra.xml"));
    // Two files that exist but are refused: one with a foreign root element and one with a root of
    // peripheralInfo. The third path of the import names a file that does not exist.
    for (const auto& [path, text] : {std::pair{notes, QByteArray("<?xml version=\"1.0\"?><notes/>")},
                                     std::pair{peripheral, QByteArray("<peripheralInfo/>")}}) {
        // The file object ends with each round, which closes the file and writes out its text
        // before the import reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A refused file does not end the import: the messages come one for each path, in the order
    // the paths were given, with the same wording for a missing file as for an unsuitable one.
    Frame().ImportFiles({notes, m_emptyProgramDir.filePath(QStringLiteral("missing.xml")), peripheral});
    EXPECT_EQ(Messages(), (QStringList{QStringLiteral("THe file %1 is not support.").arg(notes),
                                       QStringLiteral("THe file %1 is not support.").arg(m_emptyProgramDir.filePath(QStringLiteral("missing.xml"))),
                                       QStringLiteral("THe file %1 is not support.").arg(peripheral)}));
}

// A program on a library of its own in `folder`, empty at first; the
// working folder comes back when the test ends.
class LibraryFrameTest : public MainFrameTest {
protected:
    // ASSERT_TRUE in a helper ends the helper, not the test that called it, so after a failed
    // start the test goes on with its next line.
    void StartOnEmptyLibrary()
    {
        // The old folder is remembered before it is replaced, and the new one is set before the
        // start, because the catalogue is opened during InitInstance.
        m_previous = DataPaths::WorkingFolder();
        DataPaths::SetWorkingFolder(m_library.path());
        QDir().mkpath(DataPaths::DataFolder());
        ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library")), [] { return OpenCatalogue(); }));
        m_app->SetBookTitler([](int bookId) { return QStringLiteral("Book %1").arg(bookId); });
    }
    // Works from the inside out: the program that uses the catalogue, then the catalogue, then the
    // working folder. The temporary library is removed only later, with the fixture's members. The
    // base TearDown resets m_app once more, which does nothing to an empty pointer.
    void TearDown() override
    {
        m_app.reset();
        CloseCatalogue();
        // Empty when no library was started, or when no working folder had been set before; there
        // is nothing to return to then.
        if (!m_previous.isEmpty())
            DataPaths::SetWorkingFolder(m_previous);
        MainFrameTest::TearDown();
    }

    // A fresh folder for each test, so no books, bookmarks or index pass from one to the next.
    QTemporaryDir m_library;
    QString m_previous;
};

// An empty library takes the sample library; its first book opens.
TEST_F(LibraryFrameTest, SampleLibraryFillsAnEmptyLibraryAndOpensItsFirstBook)
{
    StartOnEmptyLibrary();
    // Makes sure that the books found after the next step come from the sample.
    EXPECT_FALSE(Catalogue::HasAnyBook());

    Frame().AddSampleLibrary(QStringLiteral(VESK_TEST_DATA "/search-sample"));
    EXPECT_TRUE(Catalogue::HasAnyBook());
    EXPECT_EQ(Catalogue::GetLibraryName(6, 9), QStringLiteral("Translations"));
    EXPECT_EQ(Messages(), QStringList());
    ASSERT_NE(Frame().ActiveBookView(), nullptr);
    // The test window reports the number it read from its title, so the title has to have been
    // "Book 1".
    EXPECT_EQ(Frame().ActiveBookView()->BookId(), 1);

    // Both libraries can be reached from the library pane.
    QComboBox* libraries = Frame().LibraryPane()->Libraries();
    ASSERT_EQ(libraries->count(), 2);
    EXPECT_EQ(libraries->itemText(1), QStringLiteral("Translations"));
    // QComboBox emits activated only for a choice made by the user, so setting the index would not
    // do; the signal is emitted by hand. The index checked below is then the pane following the
    // new library root.
    Q_EMIT libraries->activated(1);
    EXPECT_EQ(Frame().LibraryRoot().text, QStringLiteral("6"));
    EXPECT_EQ(libraries->currentIndex(), 1);
}

// The index's files are checked at start only in a library with books: an
// empty one has no index until its first import, and is offered the sample
// library rather than a rebuild.
TEST_F(LibraryFrameTest, IndexFilesAreCheckedAtStartOnlyWithBooks)
{
    StartOnEmptyLibrary();
    // Atomic, so that the count stays correct if the check runs on another thread while the test
    // reads it.
    std::atomic<int> checks = 0;
    const auto restart = [&] {
        // The program goes before the catalogue it uses, and the catalogue is closed so that the
        // next start opens it again from the same folder, now with whatever was imported.
        m_app.reset();
        CloseCatalogue();
        CVeskLib3App::Options options = QuietAppOptions(m_emptyProgramDir.filePath(QStringLiteral("vesk-library")));
        options.openCatalogue = [] { return OpenCatalogue(); };
        options.indexProblem = [] { return QString(); };
        options.indexDamage = [&checks] {
            ++checks;
            return QString();
        };
        m_app = std::make_unique<CVeskLib3App>(std::move(options));
        return m_app->InitInstance();
    };
    ASSERT_TRUE(restart());
    // That something does not happen cannot be waited for as a condition, so a fixed time is given
    // in which a late check would show up in the count.
    QTest::qWait(200);
    EXPECT_EQ(checks, 0) << "an empty library";

    Frame().AddSampleLibrary(QStringLiteral(VESK_TEST_DATA "/search-sample"));
    ASSERT_TRUE(Catalogue::HasAnyBook());
    ASSERT_TRUE(restart());
    // The check need not be over when InitInstance returns, so its first call is waited for.
    EXPECT_TRUE(WaitFor([&checks] { return checks == 1; }));
}

// A bookmark is listed under its book, filtered, opens its place (Back
// returns from it) and can be deleted.
TEST_F(LibraryFrameTest, BookmarksPaneListsOpensAndDeletes)
{
    StartOnEmptyLibrary();
    Frame().AddSampleLibrary(QStringLiteral(VESK_TEST_DATA "/search-sample"));
    // The arguments are the book, the place in it and the name: clicking the row later opens book
    // 1 at item 5. A number above 0 means that the bookmark was stored.
    const int32_t id = Frame().Bookmarks().Add(BookmarkCatalogue::NewBookmark(1, 5, QStringLiteral("ikhlas")));
    ASSERT_GT(id, 0) << Frame().Bookmarks().LastError().toStdString();
    CCBookmarksPane& pane = *Frame().BookmarksPane();
    // The bookmark was added to the store directly and not through the pane, so the pane is told
    // to read it again.
    pane.Refresh();
    QTreeWidget* tree = pane.Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("القرآن الكريم"));
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    QTreeWidgetItem* row = tree->topLevelItem(0)->child(0);
    EXPECT_EQ(row->text(3), QStringLiteral("ikhlas"));

    pane.Filter()->setText(QStringLiteral("nothing like it"));
    // A book whose bookmarks are all filtered out disappears with them and leaves no empty
    // heading.
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    // Stored as "ikhlas" and found by capitals: the filter ignores case.
    pane.Filter()->setText(QStringLiteral("IKHLAS"));
    ASSERT_EQ(tree->topLevelItemCount(), 1);

    // The row is fetched from the tree again. The filter has emptied and refilled the list, so the
    // item taken earlier can no longer be used.
    Q_EMIT tree->itemClicked(tree->topLevelItem(0)->child(0), 0);
    // The active view comes as an interface type that is no widget type, hence the cast across to
    // QWidget before the one to the test window.
    auto* book = dynamic_cast<TestBookWindow*>(dynamic_cast<QWidget*>(Frame().ActiveBookView()));
    ASSERT_TRUE(book);
    EXPECT_EQ(book->BookId(), 1);
    ASSERT_FALSE(book->items.isEmpty());
    EXPECT_EQ(book->items.back(), 5);
    Frame().UpdateCommands();
    EXPECT_TRUE(Action(9453)->isEnabled());
    Frame().Command(9453);
    // Opening the bookmark left a place to go back to: the start of the book, item 0. Forward then
    // returns to item 5.
    EXPECT_EQ(book->items.back(), 0);
    Frame().Command(9454);
    EXPECT_EQ(book->items.back(), 5);

    // Removed by its number, and the tree has to follow without a call to Refresh.
    pane.Delete(id);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_TRUE(Frame().Bookmarks().List().empty());
}

TEST_F(MainFrameTest, FindProgressWindowCountsAndCancels)
{
    ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
    // The arguments are the progress value, whether the scan is still running, and the number of
    // hits so far. The result tells the scan whether to go on, and the window appears with the
    // first call.
    EXPECT_TRUE(Frame().FindProgress(10, true, 3));
    auto* dialog = Frame().findChild<QProgressDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Find"));
    EXPECT_EQ(dialog->labelText(), QStringLiteral("3 item(s) found!"));
    EXPECT_EQ(dialog->value(), 10);
    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    cancel->click();
    // The press is used up by this answer. The next call returns true again, so a scan has to stop
    // at the first false and cannot ask a second time.
    EXPECT_FALSE(Frame().FindProgress(20, true, 3)) << "the press is answered once";
    EXPECT_TRUE(Frame().FindProgress(30, true, 3));
    // The last call of a scan, marked by false, answers true as no new press has come, and removes
    // the window.
    EXPECT_TRUE(Frame().FindProgress(100, false, 3));
    // No events have run since the call, so the window is really deleted and not just hidden or
    // marked for later.
    EXPECT_FALSE(Frame().findChild<QProgressDialog*>()) << "closed when the scan ends";
}

// What is kept for the next start is written at two moments: the open books are read back right
// after the window closes, the library root after ExitInstance.
TEST_F(MainFrameTest, ClosingSavesOpenBooksAndLibraryRoot)
{
    ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
    OpenBook(4);
    m_app->FindOrOpenDocument(1, QStringLiteral("Search Results"), false);
    // A window opened from a book file has no catalogue number to reopen.
    m_app->FindOrOpenDocument(0, QStringLiteral("x.xml"), false);
    OpenBook(9);
    Frame().SetLibraryRoot({0, QStringLiteral("/data/lib.xml"), 0});
    EXPECT_TRUE(Frame().close());
    // Of the four windows two remain: the search results are no book, and "x.xml" has the number
    // 0. The order is the one in which the books were opened.
    EXPECT_EQ(OpenUserSettings()->value(QStringLiteral("Settings/OpenBooks")).toStringList(),
              (QStringList{QStringLiteral("4"), QStringLiteral("9")}));
    EXPECT_EQ(m_app->ExitInstance(), 0);
    EXPECT_EQ(OpenUserSettings()->value(QStringLiteral("Settings/LibraryMode")).toInt(), 0);
    EXPECT_EQ(OpenUserSettings()->value(QStringLiteral("Settings/Library")).toString(), QStringLiteral("/data/lib.xml"));
}

TEST_F(MainFrameTest, HelpOpensTheLanguagesPageAtTheContext)
{
    ASSERT_TRUE(Start(kGoodProgram));
    Frame().show();
    QApplication::setActiveWindow(&Frame());
    Frame().UpdateCommands();
    for (int id : {57667, 57669, 57670, 57671})
        EXPECT_TRUE(Action(id)->isEnabled()) << id;
    // The viewer does not exist until help is first shown, so both helpers allow for a null
    // pointer.
    const auto topic = [this] { return Frame().HelpViewer() ? Frame().HelpViewer()->Topic() : QUrl(); };
    const auto shows = [&](const QString& fragment) {
        return WaitFor([&] { return Frame().HelpViewer() && Frame().HelpViewer()->isVisible() && topic().fragment() == fragment; }, 2000);
    };

    // Contents, a context the page has and one it lacks.
    Frame().Command(57671);
    ASSERT_TRUE(shows(QString()));
    EXPECT_EQ(topic().toLocalFile(), Frame().HelpFile());
    // The anchor is the command number plus 0x10000: 1339 is 0x53b, which gives hid-0x1053b. In
    // the same way 1088 (0x440) gives 0x10440 and 1095 (0x447) gives 0x10447 below.
    Frame().ShowHelp(HelpTopic::OfCommand(1339));
    EXPECT_TRUE(shows(QStringLiteral("hid-0x1053b")));
    // The page has no anchor for this number, so it opens at its top rather than staying at the
    // topic shown before.
    Frame().ShowHelp(HelpTopic::OfCommand(7777));
    EXPECT_TRUE(shows(QString()));

    // F1 explains the ribbon control with the focus, else shows the top.
    auto* find = qobject_cast<QComboBox*>(Frame().Ribbon()->Control(1088));
    ASSERT_TRUE(find && find->lineEdit());
    find->setEnabled(true);
    find->lineEdit()->setFocus();
    ASSERT_TRUE(Frame().focusWidget() == find || find->isAncestorOf(Frame().focusWidget()));
    Frame().Command(57670);
    EXPECT_TRUE(shows(QStringLiteral("hid-0x10440")));
    // The library pane is not a ribbon control, so F1 has no context there and shows the top.
    Frame().Pane(11)->widget()->setFocus();
    Frame().Command(57670);
    EXPECT_TRUE(shows(QString()));

    // Click-for-help: the element clicked, the bar around it, or the top elsewhere.
    CCRibbonStatusBar* status = Frame().StatusBarEx();
    // Finds the empty stretch of the status bar by position: 30 pixels beyond the right edge of
    // the date button and 2 below its top. If the bar's layout changes, this point may fall on a
    // control or on nothing; the null case is caught before the click.
    QWidget* gap = status->childAt(status->DateButton()->mapTo(status, status->DateButton()->rect().topRight()) + QPoint(30, 2));
    struct ClickCase {
        const char* name;
        QWidget* widget;
        QString fragment;
    };
    const ClickCase clicks[] = {
        {"ribbon button", Frame().Ribbon()->Control(1095), QStringLiteral("hid-0x10447")},
        {"status-bar slider", Frame().StatusBarEx()->ZoomSlider(), QStringLiteral("hid-0x1041a")},
        {"panel title", Frame().Ribbon()->findChild<QLabel*>(QStringLiteral("panel7003")), QStringLiteral("hid-0xe806")},
        {"document area", Frame().DocumentArea()->Groups().front()->viewport(), QString()},
    };
    for (const ClickCase& c : clicks) {
        ASSERT_TRUE(c.widget) << c.name;
        // Moves the viewer to another topic first. Otherwise a click that did nothing could pass
        // on the fragment left by the case before.
        Frame().ShowHelp(HelpTopic::OfCommand(1339));
        Frame().Command(57669);
        ASSERT_TRUE(Frame().HelpMode()->IsActive()) << c.name;
        QTest::mouseClick(c.widget, Qt::LeftButton);
        EXPECT_TRUE(shows(c.fragment)) << c.name;
    }
    ASSERT_TRUE(gap);
    // The document area was clicked last and left the page at its top, so this fragment can only
    // come from the click on the gap.
    Frame().Command(57669);
    QTest::mouseClick(gap, Qt::LeftButton);
    EXPECT_TRUE(shows(QStringLiteral("hid-0xe806")));

    // The right-to-left language has its own page.
    Frame().ChooseLanguage(1065);
    // The same context as at the beginning, now in the Farsi page: the anchors are the same in
    // both languages, only the file differs.
    Frame().ShowHelp(HelpTopic::OfCommand(1339));
    EXPECT_TRUE(shows(QStringLiteral("hid-0x1053b")));
    EXPECT_TRUE(topic().toLocalFile().endsWith(QStringLiteral("Langs/VeskAlQesmarLib.FA.html")));
    EXPECT_EQ(Frame().HelpViewer()->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(Messages().isEmpty());
}

// Both ways to help, F1 and the contents, report the missing page once each, and no viewer is made
// that would have nothing to show.
TEST_F(MainFrameTest, MissingHelpPageIsReported)
{
    ASSERT_TRUE(Start(m_emptyProgramDir.filePath(QStringLiteral("vesk-library"))));
    for (int id : {57670, 57671}) {
        Frame().Command(id);
        EXPECT_FALSE(Frame().HelpViewer()) << id;
    }
    // The file name takes the text's placeholder.
    EXPECT_EQ(Messages(), QStringList(2, QStringLiteral("The help page %1 cannot be found.").arg(Frame().HelpFile())));
}

TEST_F(MainFrameTest, QuickAccessToolbarIsKeptAcrossRunsAndLanguages)
{
    const QString key = QStringLiteral("Settings/QuickAccess");
    // Two of the four stored numbers are dropped when the list is read: 424242, which no command
    // has, and 1082, although the ribbon has a control for it. The order of the others is kept.
    OpenUserSettings()->setValue(key, QStringList{"1339", "424242", "1082", "57607"});
    ASSERT_TRUE(Start(kGoodProgram));
    // This pointer is used again after the language switch below, so the ribbon object itself has
    // to survive the switch, unlike the panes.
    CCRibbonBar* ribbon = Frame().Ribbon();
    EXPECT_EQ(ribbon->QuickAccess().Ids(), (QList<int>{1339, 57607}));

    // A control's menu changes the toolbar and the stored list.
    QMenu menu;
    // Appends the toolbar's entry to a menu made here, as happens for a control's own menu.
    // Triggering it adds 1095 and stores the list at once, which also rids the stored list of the
    // two dropped numbers.
    ribbon->AddQuickAccessItem(menu, 1095);
    menu.actions().front()->trigger();
    EXPECT_EQ(OpenUserSettings()->value(key).toStringList(), (QStringList{"1339", "57607", "1095"}));

    Frame().ChooseLanguage(1065);
    EXPECT_EQ(ribbon->QuickAccess().Ids(), (QList<int>{1339, 57607, 1095}));
    EXPECT_TRUE(ribbon->QuickAccessButton(1095));

    // The customise entry opens the options: Cancel discards the edit, OK applies it.
    auto* customize = ribbon->findChild<QToolButton*>(QStringLiteral("quickCustomize"));
    ASSERT_TRUE(customize && customize->menu());
    // Cancel comes first: it has to leave the list as it was, and the OK round then starts from
    // the same three commands.
    for (const bool accept : {false, true}) {
        bool answered = false;
        QTimer poll;
        // The options dialog is modal and holds up the test until it is closed, so the timer works
        // it from inside its event loop. Ticks that come before the dialog is up return and try
        // again 10 ms later.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<COptionsDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Row 0 is 1339, so removing it leaves 57607 and 1095 when the edit is accepted.
            dialog->Toolbar()->setCurrentRow(0);
            dialog->findChild<QPushButton*>(QStringLiteral("remove"))->click();
            accept ? dialog->accept() : dialog->reject();
            answered = true;
        });
        poll.start(10);
        customize->menu()->actions().front()->trigger();
        ASSERT_TRUE(WaitFor([&] { return answered; })) << accept;
        const QList<int> expected = accept ? QList<int>{57607, 1095} : QList<int>{1339, 57607, 1095};
        EXPECT_EQ(ribbon->QuickAccess().Ids(), expected) << accept;
        // Reads the stored list with a filter that accepts every number, so it shows what was
        // written and not what the program would make of it.
        EXPECT_EQ(ReadQuickAccess(*OpenUserSettings(), [](int) { return true; }).Ids(), expected) << accept;
    }

    m_app.reset();
    ASSERT_TRUE(Start(kGoodProgram));
    EXPECT_EQ(Frame().Ribbon()->QuickAccess().Ids(), (QList<int>{57607, 1095}));
}

// In every language the options' command lists show their captions whole.
TEST_F(MainFrameTest, OptionsListsFitTheirCaptionsInEveryLanguage)
{
    ASSERT_TRUE(Start(kGoodProgram));
    for (int langId : {1033, 1065, 1025, 1068, 2092, 1049, 1055}) {
        Frame().ChooseLanguage(langId);
        // Made anew for each language, after the switch, so that it takes its captions and
        // direction from the language in force.
        COptionsDialog dialog(Frame().Commands(), *Frame().Ribbon(), m_app->Settings().rightToLeft);
        // The lists have their final width only once the dialog is laid out, which showing it
        // brings about.
        dialog.show();
        for (QListWidget* list : {dialog.Commands(), dialog.Toolbar()}) {
            for (int group = 0; group < 3; ++group) {
                // Changes the group of commands on offer, so the captions of the three groups are
                // measured in turn.
                dialog.findChild<QComboBox*>()->setCurrentIndex(group);
                for (int row = 0; row < list->count(); ++row) {
                    const QString text = list->item(row)->text();
                    // A caption fits when its text and the icon beside it are no wider than the
                    // viewport, which leaves out the frame and a vertical scroll bar.
                    EXPECT_LE(list->fontMetrics().horizontalAdvance(text) + list->iconSize().width(),
                              list->viewport()->width())
                        << langId << " " << text.toStdString();
                }
            }
        }
    }
}

// A change of direction mirrors the docks, but what the user has done to them has to survive it: a
// hidden pane stays hidden, a width stays, and the library pane stays above the book pane.
TEST_F(MainFrameTest, PanesChangeSidesWithTheInterfaceDirection)
{
    ASSERT_TRUE(Start(kGoodProgram));
    // A fixed size, so that the docks have room for the width set below and the comparisons with
    // half the width mean the same on each system.
    Frame().resize(1200, 800);
    Frame().show();
    QApplication::processEvents();
    // The panes are made anew on every language switch.
    const auto sides = [this] {
        QList<Qt::DockWidgetArea> areas;
        for (int pane : {11, 165, 13})
            areas.append(Frame().dockWidgetArea(Frame().Pane(pane)));
        return areas;
    };
    const QList<Qt::DockWidgetArea> leftToRight{Qt::LeftDockWidgetArea, Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea};
    const QList<Qt::DockWidgetArea> rightToLeft{Qt::RightDockWidgetArea, Qt::RightDockWidgetArea, Qt::LeftDockWidgetArea};
    ASSERT_EQ(sides(), leftToRight);
    Frame().Command(1104); // the search pane hidden by the user stays hidden
    Frame().resizeDocks({Frame().Pane(11)}, {330}, Qt::Horizontal); // and the width the user gave
    QApplication::processEvents();
    // The width is measured and not assumed to be 330, as the layout may not grant exactly what
    // was asked for.
    const int libraryWidth = Frame().Pane(11)->width();

    Frame().ChooseLanguage(1065);
    QApplication::processEvents();
    EXPECT_EQ(Frame().Pane(11)->width(), libraryWidth);
    EXPECT_EQ(sides(), rightToLeft);
    // Compares real positions besides the dock areas, since a pane can be assigned to an area
    // before the layout has moved it there.
    EXPECT_GT(Frame().Pane(11)->x(), Frame().width() / 2);
    EXPECT_LT(Frame().Pane(165)->y(), Frame().height());
    EXPECT_GT(Frame().Pane(165)->y(), Frame().Pane(11)->y()); // still below the library pane
    EXPECT_FALSE(Frame().Pane(13)->isVisible());
    // The Links pane belongs to neither side: it floats, and the switch must neither dock it nor
    // bring it up.
    EXPECT_TRUE(Frame().Pane(14)->isFloating());
    EXPECT_FALSE(Frame().Pane(14)->isVisible());

    Frame().ChooseLanguage(1033);
    QApplication::processEvents();
    EXPECT_EQ(sides(), leftToRight);
    EXPECT_LT(Frame().Pane(11)->x(), Frame().width() / 2);
    EXPECT_EQ(Frame().Pane(11)->width(), libraryWidth);
    EXPECT_FALSE(Frame().Pane(13)->isVisible());

    // A right-to-left language at start-up puts the panes on its sides at once.
    m_app.reset();
    OpenUserSettings()->setValue(QStringLiteral("Settings/ApplicationLanguage"), 1065);
    ASSERT_TRUE(Start(kGoodProgram));
    EXPECT_EQ(Frame().dockWidgetArea(Frame().Pane(11)), Qt::RightDockWidgetArea);
    EXPECT_EQ(Frame().dockWidgetArea(Frame().Pane(13)), Qt::LeftDockWidgetArea);
}

} // namespace

namespace {

// The buttons of a message box speak the interface language.
TEST(MessageBoxTest, ButtonsComeFromTheStringTable)
{
    // The string table is process-wide, and its text has one entry to a line: number, tab,
    // caption. In this table 9424 is the Yes button and 9425 the No button; 7007 is there too, but
    // its caption must not turn up in a box with just Yes and No.
    SetCurrentStringTable(std::make_shared<StringTable>(StringTable::Parse("7007\tFine\n9424\t&Sure\n9425\t&Never\n")));
    QStringList texts;
    QTimer poll;
    // VeskMessageBox returns only once it is answered, so the captions are read and No is pressed
    // from a timer running in the box's own event loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* button : box->buttons())
            texts << button->text();
        box->button(QMessageBox::No)->click();
    });
    poll.start(10);
    const auto answer = VeskMessageBox(nullptr, QStringLiteral("Go on?"), QStringLiteral("Vesk"), QMessageBox::Question,
                                       QMessageBox::Yes | QMessageBox::No, false);
    // Taken away before the checks, so that a failing one cannot leave the table to later tests.
    SetCurrentStringTable(nullptr);
    EXPECT_EQ(answer, QMessageBox::No);
    // The order of the buttons follows the platform's style, so the captions are sorted before
    // they are compared.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Never"), QStringLiteral("&Sure")}));
}

// The one-line question's buttons speak the interface language (Qt has no
// Azerbaijani of its own); confirming gives the edited text, cancelling none.
TEST(TextInputTest, ButtonsComeFromTheStringTable)
{
    // Parse is given the second caption as UTF-8 bytes, and the expected text below writes the
    // same letters as Unicode escapes, so the decoding is checked along with the button.
    SetCurrentStringTable(
        std::make_shared<StringTable>(StringTable::Parse("7007\tTamam\n7008\tL\xc9\x99\xc4\x9fv et\n")));
    for (const bool confirm : {true, false}) {
        QStringList texts;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            // The second condition keeps a further tick from collecting the captions twice while
            // the dialog is still closing.
            if (!dialog || !texts.isEmpty())
                return;
            for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                texts << button->text();
            // Changes the text in both rounds. When cancelled, neither the new nor the old note
            // may come back, only an empty answer.
            dialog->setTextValue(QStringLiteral("new note"));
            confirm ? dialog->accept() : dialog->reject();
        });
        poll.start(10);
        // Starts with the opposite of the expected result, so AskText has to set it when confirmed
        // and when cancelled.
        bool ok = !confirm;
        const QString answer =
            AskText(nullptr, QStringLiteral("Note"), QStringLiteral("Note:"), QStringLiteral("old note"), &ok);
        texts.sort();
        EXPECT_EQ(texts, (QStringList{QStringLiteral("L\u0259\u011Fv et"), QStringLiteral("Tamam")}));
        EXPECT_EQ(ok, confirm);
        EXPECT_EQ(answer, confirm ? QStringLiteral("new note") : QString());
    }
    SetCurrentStringTable(nullptr);
}

// The colour dialog's OK and Cancel speak the interface language; cancelling
// gives no colour.
TEST(ChooseColorTest, ButtonsComeFromTheStringTable)
{
    SetCurrentStringTable(std::make_shared<StringTable>(StringTable::Parse("7007\tFine\n7008\tDrop\n")));
    for (const bool confirm : {true, false}) {
        QStringList texts;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            if (!dialog || !texts.isEmpty())
                return;
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            // The two buttons are asked for by their role, so their order is fixed here and no
            // sorting is needed.
            texts << buttons->button(QDialogButtonBox::Ok)->text() << buttons->button(QDialogButtonBox::Cancel)->text();
            // Red is chosen before cancelling as well, so the result has to be an invalid colour
            // and neither red nor the initial white.
            dialog->setCurrentColor(Qt::red);
            confirm ? dialog->accept() : dialog->reject();
        });
        poll.start(10);
        const QColor chosen = ChooseColor(Qt::white, nullptr);
        EXPECT_EQ(texts, (QStringList{QStringLiteral("Fine"), QStringLiteral("Drop")}));
        EXPECT_EQ(chosen, confirm ? QColor(Qt::red) : QColor());
    }
    SetCurrentStringTable(nullptr);
}

} // namespace
