/*
 * Drives the search pane through its public members and checks what follows in three places: the
 * state of its controls, the stored user settings, and the calls that reach a fake results window.
 * Most tests first store settings, collections or an index in a temporary working folder, then
 * make a pane, then search, because the pane reads its choices when it is created. The results
 * window is opened through a callback that the pane receives, so a test can supply a working
 * window, a wrong one or none. Destroying the pane is a step of its own, since that is when its
 * flags and domain are written back. The last test repeats the path with the real main frame
 * around the pane.
 */
#include "tests/app/ShellTestSupport.h"

#include "base/DataPaths.h"
#include "base/UserSettings.h"
#include "textutil/window/CCComboBox.h"
#include "textutil/window/CCEdit.h"
#include "search/window/CCSearchPane.h"
#include "app/window/CMainFrame.h"
#include "search/window/ICSearchResults.h"
#include "search/CCDomain.h"
#include "search/IndexLayout.h"
#include "search/IndexSearch.h"
#include "search/IndexWriterHolder.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTimer>
#include <QDockWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// A results window that records what the pane asks of it.
class FakeResultsWindow : public QWidget, public ICSearchResults {
public:
    bool UpdateCommand(int, CommandState&) override { return false; }
    bool ExecuteCommand(int) override { return false; }
    // Counts the call and answers with clearWorks, so a test can make the clearing fail and see
    // what the pane reports.
    bool ClearResults() override
    {
        ++clears;
        return clearWorks;
    }
    // Replaces the rows instead of appending, so rows holds just the latest delivery, while builds
    // tells how many there were.
    bool BuildRows(const QList<SearchResultHit>& hits) override
    {
        rows = hits;
        ++builds;
        return true;
    }
    // Keeps just the latest query and count; a search that never gets this far leaves the previous
    // pair in place.
    void ShowQuery(const QString& shownQuery, int hitCount) override { query = {shownQuery, hitCount}; }

    bool clearWorks = true;
    int clears = 0;
    int builds = 0;
    QList<SearchResultHit> rows;
    std::pair<QString, int> query;
};

// One document for the index. The text is a pointer that Item doesn't own, so the characters must
// stay in place until BuildIndex has run. Titles and footnotes may be left out.
struct Item {
    int bookId;
    int itemNo;
    const char16_t* text;
    QStringList titles = {};
    QStringList footnotes = {};
};

// Reduces hits to (bookId, itemNo) pairs, which compare directly with literals. The order is kept,
// so a comparison also checks the ranking unless the test sorts first.
std::vector<std::pair<int, int>> Pairs(const QList<SearchResultHit>& hits)
{
    std::vector<std::pair<int, int>> pairs;
    for (const SearchResultHit& hit : hits)
        pairs.emplace_back(hit.bookId, hit.itemNo);
    return pairs;
}

// A pane over a working folder of its own, with a small index and a fake
// results window that the pane opens on demand.
class SearchPaneTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(m_workDir.isValid());
        // Must come before an index is built or a pane is made, because the index is located
        // through DataPaths.
        DataPaths::SetWorkingFolder(m_workDir.path());
    }
    void TearDown() override
    {
        // The pane goes first, while the base fixture is still up, because its destruction writes
        // settings. The window has no parent to delete it; if it is already gone the pointer is
        // null and the delete does nothing.
        m_pane.reset();
        delete m_window;
        ShellTest::TearDown();
    }

    // Adds one document per item and then finishes the writer. A failed ASSERT leaves just this
    // helper, not the calling test, so the failure is recorded and the test goes on.
    void BuildIndex(const std::vector<Item>& items)
    {
        vesk::IndexWriterHolder writer;
        ASSERT_TRUE(writer.Open(DataPaths::IndexFolder())) << writer.LastError().toStdString();
        for (const Item& item : items) {
            auto document = vesk::index::MakeItemDocument(item.bookId, item.itemNo, QString::fromUtf16(item.text),
                                                          item.titles, item.footnotes);
            ASSERT_TRUE(writer.Add(*document));
        }
        ASSERT_TRUE(writer.Finish()) << writer.LastError().toStdString();
    }

    // Replaces every stored collection.
    static void StoreCollections(const std::map<QString, std::set<long>>& collections)
    {
        // Starting from a fresh object is what makes the save a replacement: a name missing from
        // the map is gone afterwards, which the drop-down test uses to remove collections.
        CCDomain<long> domains;
        for (const auto& [name, ids] : collections)
            domains.SetIds(name, ids);
        ASSERT_TRUE(domains.Save(1));
    }

    // A new pane, as at start-up or after a language switch.
    CCSearchPane& MakePane(std::function<bool(const QString&)> countBox = {})
    {
        // The old pane must be destroyed before the new one is constructed. Assigning over it
        // would construct the new pane first, and that pane would read settings the old one had
        // not yet written.
        m_pane.reset();
        CCSearchPane::Context context;
        context.countBox = std::move(countBox);
        // Counts each request, but creates a window just when none is open. With an empty
        // m_factory the answer is null. The lambda captures the fixture, so the pane must not
        // outlive it.
        context.resultsWindow = [this]() -> QWidget* {
            ++m_windowRequests;
            if (!m_window && m_factory)
                m_window = m_factory();
            return m_window;
        };
        m_pane = std::make_unique<CCSearchPane>(std::move(context));
        return *m_pane;
    }

    // Sets the text as if typed and calls Search directly, without button or key. It needs an
    // earlier MakePane. The tests read the results as soon as it returns, so the delivery has to
    // be over by then.
    void SearchFor(const QString& query)
    {
        m_pane->SearchBox()->setEditText(query);
        m_pane->Search();
    }

    // Reads the drop-down entries from top to bottom, which is newest query first.
    QStringList History() const
    {
        QStringList entries;
        for (int i = 0; i < m_pane->SearchBox()->count(); ++i)
            entries << m_pane->SearchBox()->itemText(i);
        return entries;
    }

    // Null in two cases: no window is open, or the open one is not a FakeResultsWindow.
    FakeResultsWindow* Results() const { return dynamic_cast<FakeResultsWindow*>(m_window.data()); }

    QTemporaryDir m_workDir;
    std::function<QWidget*()> m_factory = [] { return new FakeResultsWindow; };
    // Becomes null by itself when the window is deleted, so a test can close the window and the
    // next request creates another.
    QPointer<QWidget> m_window;
    int m_windowRequests = 0;
    std::unique_ptr<CCSearchPane> m_pane;
};

// The word "نماز" is the whole text of (3, 1), one of six words in (5, 2), and just in the title
// of (8, 0). "روزه" is in the texts of (5, 2) and (8, 0), and "حج" in (5, 2) alone, which gives
// counts of 3, 2 and 1.
const std::vector<Item> kLibrary = {
    {3, 1, u"نماز"},
    {5, 2, u"نماز روزه حج زکات خمس جهاد"},
    {8, 0, u"کتاب روزه", {QStringLiteral("باب نماز")}},
};

// The parentheses are exchanged for Arabic and Persian layouts but not for Urdu: 1008 gives ")"
// with Arabic and "(" with Urdu. An id that is no operator, such as the Search button's 1016,
// gives an empty string.
TEST(SearchPaneOperators, InsertedTextFollowsTheKeyboardLayout)
{
    struct Case {
        int id;
        QLocale::Language layout;
        const char* text;
    };
    const Case cases[] = {
        {1008, QLocale::English, "("}, {1009, QLocale::English, ")"},
        {1008, QLocale::Arabic, ")"},  {1009, QLocale::Arabic, "("},
        {1008, QLocale::Persian, ")"}, {1009, QLocale::Persian, "("},
        {1008, QLocale::Urdu, "("},    {1003, QLocale::Arabic, "?"},
        {1004, QLocale::English, "*"}, {1005, QLocale::English, "+"},
        {1006, QLocale::English, "-"}, {1010, QLocale::Persian, "~"},
        {1012, QLocale::English, "!"}, {1013, QLocale::English, "||"},
        {1014, QLocale::Arabic, "&&"}, {1016, QLocale::English, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCSearchPane::OperatorText(c.id, c.layout), QString::fromLatin1(c.text)) << c.id << " " << c.layout;
}

TEST_F(SearchPaneTest, ControlsStartFromTheirRules)
{
    // The pane is never shown here, so the loops below ask isHidden, which reports controls hidden
    // on purpose. isVisible would be false for all of them.
    CCSearchPane& pane = MakePane();
    for (int id : {1003, 1004, 1005, 1006, 1008, 1009, 1010, 1012})
        EXPECT_FALSE(pane.Button(id)->isHidden()) << id;
    for (int id : {1007, 1011, 1013, 1014})
        EXPECT_TRUE(pane.Button(id)->isHidden()) << id;
    EXPECT_EQ(pane.Button(1004)->toolTip(), QStringLiteral(
        "Multiple character wildcard within single terms (not within phrase queries)"));
    EXPECT_EQ(pane.Button(1009)->toolTip(), pane.Button(1008)->toolTip());
    EXPECT_TRUE(pane.Button(1010)->toolTip().endsWith(QStringLiteral("For example:\nvesk~.8")));
    EXPECT_EQ(pane.Button(1014)->toolTip(), QStringLiteral("&&"));

    const std::pair<int, const char*> captions[] = {{1019, "Exact"}, {1020, "Title"}, {1021, "Text"}, {1022, "Footnote"}};
    for (const auto& [id, caption] : captions)
        EXPECT_EQ(pane.CheckBox(id)->text(), QString::fromLatin1(caption));
    EXPECT_EQ(pane.Button(1016)->text(), QStringLiteral("Search"));
    EXPECT_EQ(pane.Button(1118)->text(), QStringLiteral("Stop"));
    // Exact and Footnote are choices of the user; Stop waits for a search.
    EXPECT_TRUE(pane.CheckBox(1019)->isEnabled());
    EXPECT_TRUE(pane.CheckBox(1022)->isEnabled());
    EXPECT_FALSE(pane.Button(1118)->isEnabled());
    EXPECT_TRUE(pane.Button(1016)->isEnabled());
    // Defaults on empty settings: titles and text searched, nothing else.
    EXPECT_FALSE(pane.CheckBox(1019)->isChecked());
    EXPECT_TRUE(pane.CheckBox(1020)->isChecked());
    EXPECT_TRUE(pane.CheckBox(1021)->isChecked());
    EXPECT_FALSE(pane.CheckBox(1022)->isChecked());
    // With no collections stored, the box still holds its fixed first entry, so in the other tests
    // the first collection is at index 1.
    EXPECT_EQ(pane.DomainBox()->count(), 1);
    EXPECT_EQ(pane.DomainBox()->currentText(), QStringLiteral("All"));
    EXPECT_EQ(pane.SearchBox()->currentText(), QString());
}

// The selected characters stay in the text, but the highlight is dropped and the caret ends after
// the insertion. For {5, -2} the selection runs from 5 back to 3, the caret is at 3, "~" goes in
// before "cd", and the caret moves to 4.
TEST_F(SearchPaneTest, InsertGoesInAtTheCaretAndKeepsTheSelection)
{
    struct Case {
        int selectionStart;
        int selectionLength; // the caret ends up at start + length
        const char* inserted;
        const char* result;
        int caret;
    };
    const Case cases[] = {
        {0, 0, "+", "+ab cd", 1},
        {2, 0, "*", "ab* cd", 3},
        {5, 0, "||", "ab cd||", 7},
        {0, 2, "(", "ab( cd", 3},   // a selection is not replaced
        {5, -2, "~", "ab ~cd", 4},  // selected backwards: the caret is at its start
    };
    CCSearchPane& pane = MakePane();
    CCEdit* edit = pane.SearchBox()->Edit();
    for (const Case& c : cases) {
        // Resets text and selection, so no case builds on the one before.
        edit->setText(QStringLiteral("ab cd"));
        edit->setSelection(c.selectionStart, c.selectionLength);
        pane.InsertAtCaret(QString::fromLatin1(c.inserted));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.result)) << c.result;
        EXPECT_EQ(edit->cursorPosition(), c.caret) << c.result;
        EXPECT_FALSE(edit->hasSelectedText()) << c.result;
    }
}

TEST_F(SearchPaneTest, OperatorButtonsInsertIntoTheSearchBox)
{
    CCSearchPane& pane = MakePane();
    CCEdit* edit = pane.SearchBox()->Edit();
    edit->setText(QStringLiteral("كتاب"));
    // Positions count characters in logical order, whatever the writing direction. From 2, "*"
    // moves the caret to 3, and "-" then lands behind it and moves the caret to 4, so the second
    // click depends on the caret left by the first.
    edit->setCursorPosition(2);
    pane.Button(1004)->click();
    pane.Button(1006)->click();
    EXPECT_EQ(edit->text(), QStringLiteral("كت*-اب"));
    EXPECT_EQ(edit->cursorPosition(), 4);
}

TEST_F(SearchPaneTest, DomainBoxListsCollectionsAndSelectsTheStoredOne)
{
    StoreCollections({{QStringLiteral("beta"), {2}}, {QStringLiteral("Alpha"), {1}}, {QStringLiteral("Zeta"), {3}}});
    struct Case {
        std::optional<QString> stored;
        QString selected;
    };
    const Case cases[] = {
        {std::nullopt, QStringLiteral("All")},
        {QStringLiteral("Zeta"), QStringLiteral("Zeta")},
        {QStringLiteral("ALPHA"), QStringLiteral("Alpha")}, // ignoring case
        {QStringLiteral("Removed"), QStringLiteral("All")}, // a collection deleted since
        {QStringLiteral("Alph"), QStringLiteral("All")},
    };
    for (const Case& c : cases) {
        {
            // The block ends the settings object before the pane is created. Each round sets or
            // removes the key, since the pane of the previous round wrote its own domain when it
            // was destroyed.
            auto settings = OpenUserSettings();
            if (c.stored)
                settings->setValue(QStringLiteral("Settings/SearchDomain"), *c.stored);
            else
                settings->remove(QStringLiteral("Settings/SearchDomain"));
        }
        // An empty context is enough, because this test never searches. The stored name must match
        // a whole entry apart from case: "ALPHA" selects "Alpha", but the prefix "Alph" falls back
        // to "All".
        CCSearchPane pane({});
        QStringList entries;
        for (int i = 0; i < pane.DomainBox()->count(); ++i)
            entries << pane.DomainBox()->itemText(i);
        // Ordinal order: capitals before small letters.
        EXPECT_EQ(entries, QStringList({"All", "Alpha", "Zeta", "beta"}));
        EXPECT_EQ(pane.DomainBox()->currentText(), c.selected) << c.stored.value_or(QString()).toStdString();
    }
}

TEST_F(SearchPaneTest, DomainChooserSetsTheDomainOnOk)
{
    StoreCollections({{QStringLiteral("Alpha"), {1}}, {QStringLiteral("Beta"), {2}}});
    struct Case {
        const char* name;
        const char* pick;
        int result;
        const char* domain;
    };
    const Case cases[] = {
        {"OK", "Beta", QDialog::Accepted, "Beta"},
        {"Cancel", "Beta", QDialog::Rejected, "Alpha"},
    };
    for (const Case& c : cases) {
        CCSearchPane& pane = MakePane();
        // Index 1 is "Alpha", the first collection after "All". Setting it here also overrides the
        // "Beta" that the first round's pane stored on its way out.
        pane.DomainBox()->setCurrentIndex(1);
        QString preset;
        // ChooseDomain blocks while the dialog is open, so the timer must be started before it and
        // fires inside the dialog's event loop. Capturing locals by reference works because the
        // call returns after the dialog is done.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CCCollectionDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            preset = dialog->ChosenName();
            const QList<QListWidgetItem*> items = dialog->Sources()->findItems(QString::fromLatin1(c.pick), Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            dialog->Sources()->setCurrentItem(items[0]);
            dialog->done(c.result);
        });
        pane.ChooseDomain();
        // The dialog has to open on the pane's current domain. The unchanged count of 3 shows that
        // choosing selects an existing entry and adds none.
        EXPECT_EQ(preset, QStringLiteral("Alpha")) << c.name;
        EXPECT_EQ(pane.DomainBox()->currentText(), QString::fromLatin1(c.domain)) << c.name;
        EXPECT_EQ(pane.DomainBox()->count(), 3) << c.name;
    }
}

TEST_F(SearchPaneTest, DomainBoxReadsCollectionsChangedElsewhereWhenItDropsDown)
{
    StoreCollections({{QStringLiteral("Alpha"), {1}}, {QStringLiteral("Beta"), {2}}});
    CCSearchPane& pane = MakePane();
    pane.show();
    pane.DomainBox()->setCurrentIndex(2);
    StoreCollections({{QStringLiteral("Alpha"), {1}}, {QStringLiteral("Beta"), {2}}, {QStringLiteral("Gamma"), {3}}});
    // Opening the list is what rereads the collections; saving them alone does not reach the pane.
    // The selection is carried over by name, so "Beta" stays chosen when "Gamma" joins, and "All"
    // takes its place once "Beta" is removed.
    pane.DomainBox()->showPopup();
    pane.DomainBox()->hidePopup();
    EXPECT_EQ(pane.DomainBox()->count(), 4);
    EXPECT_EQ(pane.DomainBox()->currentText(), QStringLiteral("Beta"));

    StoreCollections({{QStringLiteral("Alpha"), {1}}}); // Beta and Gamma removed
    pane.DomainBox()->showPopup();
    pane.DomainBox()->hidePopup();
    EXPECT_EQ(pane.DomainBox()->count(), 2);
    EXPECT_EQ(pane.DomainBox()->currentText(), QStringLiteral("All"));
}

TEST_F(SearchPaneTest, FlagsAndDomainAreWrittenWhenThePaneGoes)
{
    StoreCollections({{QStringLiteral("Alpha"), {1}}});
    {
        auto settings = OpenUserSettings();
        settings->setValue(QStringLiteral("Settings/Search_Exact"), 1);
        settings->setValue(QStringLiteral("Settings/Search_Content_Footnote"), 1);
    }
    CCSearchPane& pane = MakePane();
    EXPECT_TRUE(pane.CheckBox(1019)->isChecked());
    EXPECT_TRUE(pane.CheckBox(1022)->isChecked());
    pane.CheckBox(1020)->setChecked(false);
    pane.DomainBox()->setCurrentIndex(1);
    // Destruction triggers the write, and the reference pane must not be used after it. Title goes
    // from its default 1 to 0, while the untouched Text flag is written as 1 too.
    m_pane.reset();

    auto settings = OpenUserSettings();
    EXPECT_EQ(settings->value(QStringLiteral("Settings/Search_Exact")).toInt(), 1);
    EXPECT_EQ(settings->value(QStringLiteral("Settings/Search_Content_Title")).toInt(), 0);
    EXPECT_EQ(settings->value(QStringLiteral("Settings/Search_Content_Text")).toInt(), 1);
    EXPECT_EQ(settings->value(QStringLiteral("Settings/Search_Content_Footnote")).toInt(), 1);
    // The domain is stored by name and not by index, so it still fits when the list of collections
    // changes.
    EXPECT_EQ(settings->value(QStringLiteral("Settings/SearchDomain")).toString(), QStringLiteral("Alpha"));

    CCSearchPane& next = MakePane();
    EXPECT_FALSE(next.CheckBox(1020)->isChecked());
    EXPECT_EQ(next.DomainBox()->currentText(), QStringLiteral("Alpha"));
}

TEST_F(SearchPaneTest, SearchDeliversTheHitsToTheResultsWindowInOrder)
{
    BuildIndex(kLibrary);
    CCSearchPane& pane = MakePane();
    SearchFor(QStringLiteral("نماز"));
    ASSERT_TRUE(Results());
    // One clear and one build for three hits: the hits are gathered first and handed over
    // together.
    EXPECT_EQ(Results()->clears, 1);
    EXPECT_EQ(Results()->builds, 1);
    // Best first: the two-word title, the one-word item, the six-word item.
    const std::vector<std::pair<int, int>> expected = {{8, 0}, {3, 1}, {5, 2}};
    EXPECT_EQ(Pairs(Results()->rows), expected);
    EXPECT_EQ(Pairs(pane.Hits()), expected);
    EXPECT_EQ(pane.ExpectedHits(), 3);
    EXPECT_EQ(Messages(), QStringList({"Search Finished: Count = 3."}));
    EXPECT_EQ(Results()->query, std::pair(QStringLiteral("نماز"), 3));
}

// The count box offers "Do not show this again"; once chosen, searches end
// without it, and the count is still shown over the results. A query that
// cannot be parsed leaves the previous query named over its results.
TEST_F(SearchPaneTest, CountBoxCanBeTurnedOffAndTheResultsKeepTheirQuery)
{
    BuildIndex(kLibrary);
    QStringList boxes;
    bool never = false;
    // The callback's result means "do not show again". Because never is captured by reference, the
    // change below applies to the next box: that box still appears, the stored key becomes 0, and
    // the third search asks nothing.
    MakePane([&](const QString& text) {
        boxes << text;
        return never;
    });
    SearchFor(QStringLiteral("نماز"));
    EXPECT_EQ(boxes, QStringList{"Search Finished: Count = 3."});
    never = true;
    SearchFor(QStringLiteral("روزه"));
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(OpenUserSettings()->value(CCSearchPane::CountBoxKey()).toInt(), 0);
    SearchFor(QStringLiteral("حج"));
    EXPECT_EQ(boxes.size(), 2) << "turned off";
    EXPECT_EQ(Results()->query, std::pair(QStringLiteral("حج"), 1));
    EXPECT_TRUE(Messages().isEmpty());

    // The OR has no right-hand side, so parsing fails. The error is reported once, and the window
    // keeps both the rows and the query of the earlier search.
    SearchFor(QStringLiteral("نماز OR"));
    EXPECT_EQ(Messages().size(), 1) << "the syntax error is reported";
    EXPECT_EQ(Results()->query, std::pair(QStringLiteral("حج"), 1));
    EXPECT_EQ(Pairs(Results()->rows), (std::vector<std::pair<int, int>>{{5, 2}}));
}

TEST_F(SearchPaneTest, ContentFlagsAndDomainLimitTheSearch)
{
    BuildIndex(kLibrary);
    StoreCollections({{QStringLiteral("Fives"), {5}}});
    struct Case {
        bool title;
        bool text;
        int domainEntry;
        std::vector<std::pair<int, int>> hits;
    };
    // Turning titles off drops (8, 0), which has the word just in its title; turning text off
    // leaves it alone. With both off the search still finishes, with a count of 0 and empty rows.
    // Domain entry 1 is "Fives", which holds just book 5.
    const Case cases[] = {
        {true, true, 0, {{8, 0}, {3, 1}, {5, 2}}},
        {false, true, 0, {{3, 1}, {5, 2}}},
        {true, false, 0, {{8, 0}}},
        {false, false, 0, {}},
        {true, true, 1, {{5, 2}}},
    };
    CCSearchPane& pane = MakePane();
    for (const Case& c : cases) {
        // Messages add up over the rounds, so they are cleared to compare each search's own
        // message.
        m_reporter->messages.clear();
        pane.CheckBox(1020)->setChecked(c.title);
        pane.CheckBox(1021)->setChecked(c.text);
        pane.DomainBox()->setCurrentIndex(c.domainEntry);
        SearchFor(QStringLiteral("نماز"));
        ASSERT_TRUE(Results());
        EXPECT_EQ(Pairs(Results()->rows), c.hits) << c.title << c.text << c.domainEntry;
        EXPECT_EQ(Messages(), QStringList({QStringLiteral("Search Finished: Count = %1.").arg(c.hits.size())}))
            << c.title << c.text << c.domainEntry;
    }
}

TEST_F(SearchPaneTest, ExactAndFootnoteChoicesReachTheSearch)
{
    BuildIndex({
        {8, 0, u"كتاب الصلاة"},
        {9, 4, u"والكتاب"},
        {10, 1, u"متن", {}, {QStringLiteral("حاشية الكتاب")}},
    });
    struct Case {
        bool exact;
        bool footnote;
        std::vector<std::pair<int, int>> hits;
    };
    // Without Exact, "كتاب" also matches "والكتاب". The footnote holds "الكتاب", so it is found
    // just when Exact is off: {true, true} still gives (8, 0) alone, while {false, true} gives all
    // three.
    const Case cases[] = {
        {true, false, {{8, 0}}},
        {false, false, {{8, 0}, {9, 4}}},
        {true, true, {{8, 0}}},
        {false, true, {{8, 0}, {9, 4}, {10, 1}}},
    };
    CCSearchPane& pane = MakePane();
    for (const Case& c : cases) {
        pane.CheckBox(1019)->setChecked(c.exact);
        pane.CheckBox(1022)->setChecked(c.footnote);
        SearchFor(QStringLiteral("كتاب"));
        ASSERT_TRUE(Results());
        auto hits = Pairs(Results()->rows);
        // This test is about which items match, so the ranking is sorted away.
        std::sort(hits.begin(), hits.end());
        EXPECT_EQ(hits, c.hits) << c.exact << c.footnote;
    }
    // The search state is shared by the whole program and keeps the fields of the last search,
    // here the one with footnotes on.
    EXPECT_EQ(vesk::ProgramSearchState().fields,
              QStringList({QStringLiteral("Title"), QStringLiteral("Text"), QStringLiteral("Footnote")}));
}

TEST_F(SearchPaneTest, StopEndsTheDeliveryAndKeepsWhatCame)
{
    std::vector<Item> items;
    std::vector<std::u16string> texts;
    // The strings are completed before pointers into them are taken. Short strings can keep their
    // characters inside the object, so growing texts later would move them and leave the items
    // with dangling pointers.
    for (int i = 0; i < 50; ++i)
        texts.push_back(u"نماز " + QString::number(i).toStdU16String());
    for (int i = 0; i < 50; ++i)
        items.push_back({3, i, texts[static_cast<size_t>(i)].c_str()});
    BuildIndex(items);
    CCSearchPane& pane = MakePane();
    // The click lands while the first hit is delivered.
    QTimer::singleShot(0, &pane, [&pane] {
        EXPECT_TRUE(pane.IsSearching());
        EXPECT_TRUE(pane.Button(1118)->isEnabled());
        pane.Button(1118)->click();
    });
    SearchFor(QStringLiteral("نماز"));
    ASSERT_TRUE(Results());
    // The number pins how soon the stop takes hold: 2 of the 50 hits have arrived, and they are
    // still built into rows instead of being dropped.
    EXPECT_EQ(Results()->rows.size(), 2);
    EXPECT_EQ(Messages(), QStringList({QStringLiteral("Search stopped: 2 of 50 results are shown.")}));
    EXPECT_FALSE(pane.IsSearching());
    EXPECT_FALSE(pane.Button(1118)->isEnabled());
}

TEST_F(SearchPaneTest, EmptyQueryOrMissingResultsWindowDoesNothing)
{
    BuildIndex(kLibrary);
    struct Case {
        const char* name;
        QString query;
        std::function<QWidget*()> factory;
    };
    // The three ways to have nowhere to deliver or nothing to ask. Each must end without a message
    // and without a history entry.
    const Case cases[] = {
        {"empty query", QString(), [] { return new FakeResultsWindow; }},
        {"no results window", QStringLiteral("نماز"), nullptr},
        {"window without results view", QStringLiteral("نماز"), [] { return new TestSearchWindow; }},
    };
    for (const Case& c : cases) {
        m_factory = c.factory;
        CCSearchPane& pane = MakePane();
        m_windowRequests = 0;
        SearchFor(c.query);
        // An empty query stops before the window is asked for; otherwise it is asked for exactly
        // once, with no second try after a null or unsuitable answer.
        EXPECT_EQ(m_windowRequests, c.query.isEmpty() ? 0 : 1) << c.name;
        EXPECT_FALSE(Results()) << c.name;
        EXPECT_TRUE(Messages().isEmpty()) << c.name;
        EXPECT_EQ(pane.SearchBox()->count(), 0) << c.name;
        // A window left open would be returned to the next case in place of its own factory's.
        delete m_window;
    }
}

TEST_F(SearchPaneTest, EnterInTheSearchBoxSearchesOnce)
{
    BuildIndex(kLibrary);
    CCSearchPane& pane = MakePane();
    pane.show();
    pane.SearchBox()->setEditText(QStringLiteral("نماز"));
    QTest::keyClick(pane.SearchBox()->Edit(), Qt::Key_Return);
    ASSERT_TRUE(Results());
    // Exactly one clear shows that a single Return does not start two searches. The keypad Enter
    // on a check box below starts the second one.
    EXPECT_EQ(Results()->clears, 1);
    EXPECT_EQ(Results()->rows.size(), 3);
    QTest::keyClick(pane.CheckBox(1021), Qt::Key_Enter);
    EXPECT_EQ(Results()->clears, 2);
}

TEST_F(SearchPaneTest, HistoryKeepsTenDistinctQueriesAcrossRestarts)
{
    BuildIndex(kLibrary);
    MakePane();
    SearchFor(QStringLiteral("نماز"));
    SearchFor(QStringLiteral("روزه"));
    SearchFor(QStringLiteral("نماز"));
    // Repeating a query moves it to the front instead of adding it again, so three searches leave
    // two entries.
    EXPECT_EQ(History(), QStringList({"نماز", "روزه"}));
    SearchFor(QStringLiteral("Kitab"));
    SearchFor(QStringLiteral("KITAB")); // the same query in other letters' case replaces it
    EXPECT_EQ(History(), QStringList({"KITAB", "نماز", "روزه"}));

    QStringList expected = History();
    // Eight new queries on top of three entries make eleven. From the front they are q7 to q0,
    // "KITAB", "نماز" and "روزه", which puts "نماز" in the last kept slot, index 9.
    for (int i = 0; i < 8; ++i) {
        const QString query = QStringLiteral("q%1").arg(i);
        SearchFor(query);
        expected.prepend(query);
    }
    expected = expected.mid(0, 10); // the eleventh, "روزه", is gone
    EXPECT_EQ(History(), expected);
    EXPECT_EQ(m_pane->SearchBox()->currentText(), QStringLiteral("q7"));

    MakePane();
    EXPECT_EQ(History(), expected);
    // The list is restored on a restart, but the edit field starts empty.
    EXPECT_EQ(m_pane->SearchBox()->currentText(), QString());
    auto settings = OpenUserSettings();
    EXPECT_EQ(settings->value(QStringLiteral("Search/History9")).toString(), QStringLiteral("نماز"));
}

TEST_F(SearchPaneTest, HistoryReadsStoredEntriesSkippingEmptyOnes)
{
    {
        auto settings = OpenUserSettings();
        // Gaps do not end the reading: slot 1 is empty and 2 and 3 are missing, yet slot 4 is
        // still read. Slot 12 lies beyond the ten slots 0 to 9 and is ignored.
        settings->setValue(QStringLiteral("Search/History0"), QStringLiteral("a"));
        settings->setValue(QStringLiteral("Search/History1"), QString());
        settings->setValue(QStringLiteral("Search/History4"), QStringLiteral("b"));
        settings->setValue(QStringLiteral("Search/History12"), QStringLiteral("c"));
    }
    MakePane();
    EXPECT_EQ(History(), QStringList({"a", "b"}));
}

// Calls the notifications directly, without a search. OnResultClear answers 0 for success or 1 for
// failure; OnResultUpdate answers 0, or 2 when there is no usable results window.
TEST_F(SearchPaneTest, NotificationsAnswerForAMissingOrFailingResultsWindow)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> factory;
        bool clearWorks;
        int clearAnswer;
    };
    const Case cases[] = {
        {"results window", [] { return new FakeResultsWindow; }, true, 0},
        {"clear fails", [] { return new FakeResultsWindow; }, false, 1},
        {"window without results view", [] { return new TestSearchWindow; }, true, 1},
        {"no window", nullptr, true, 1},
    };
    for (const Case& c : cases) {
        m_factory = c.factory;
        CCSearchPane& pane = MakePane();
        pane.OnResultAdd({9, 9}); // left from an earlier search
        // The window is created here and not by the pane's request, so that clearWorks can be set
        // before OnResultClear runs. The callback then returns this same window.
        if (QWidget* window = m_factory ? m_factory() : nullptr) {
            m_window = window;
            if (Results())
                Results()->clearWorks = c.clearWorks;
        }
        EXPECT_EQ(pane.OnResultClear(2), c.clearAnswer) << c.name;
        if (c.clearAnswer != 0) {
            EXPECT_EQ(pane.OnResultUpdate(), 2) << c.name;
        } else {
            // A successful clear must drop the stale {9, 9} and take over the announced count of
            // 2. The two hits added next are delivered in the order they came, not sorted.
            EXPECT_TRUE(pane.Hits().isEmpty()) << c.name;
            EXPECT_EQ(pane.ExpectedHits(), 2) << c.name;
            pane.OnResultAdd({4, 7});
            pane.OnResultAdd({2, 1});
            EXPECT_EQ(pane.OnResultUpdate(), 0) << c.name;
            EXPECT_EQ(Pairs(Results()->rows), (std::vector<std::pair<int, int>>{{4, 7}, {2, 1}})) << c.name;
            delete m_window; // closed before the next update
            // m_factory could still open a window, but the answer 2 means the update does not put
            // the hits into a fresh one.
            EXPECT_EQ(pane.OnResultUpdate(), 2) << c.name;
        }
        delete m_window;
    }
}

TEST_F(SearchPaneTest, PaneThatGoesIsNoLongerTheSearchTarget)
{
    BuildIndex(kLibrary);
    MakePane();
    SearchFor(QStringLiteral("نماز"));
    // The program-wide state points at the pane without owning it, so the pane must withdraw
    // itself on destruction or the pointer would dangle.
    EXPECT_EQ(vesk::ProgramSearchState().target, m_pane.get());
    m_pane.reset();
    EXPECT_EQ(vesk::ProgramSearchState().target, nullptr);
}

// The frame puts the pane in its search dock and opens its results window
// through the program's factory for search-results documents.
class SearchPaneFrameTest : public AppShellTest {
protected:
    void TearDown() override
    {
        m_app.reset();
        // The layout direction belongs to the whole application and would otherwise carry over
        // into later tests.
        QApplication::setLayoutDirection(Qt::LeftToRight);
        AppShellTest::TearDown();
    }
};

TEST_F(SearchPaneFrameTest, SearchOpensTheSearchResultsWindow)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    DataPaths::SetWorkingFolder(work.path());
    {
        // The block closes the finished writer before the application starts.
        vesk::IndexWriterHolder writer;
        ASSERT_TRUE(writer.Open(DataPaths::IndexFolder()));
        ASSERT_TRUE(writer.Add(*vesk::index::MakeItemDocument(4, 2, QStringLiteral("نماز"), {})));
        ASSERT_TRUE(writer.Finish());
    }
    m_app = std::make_unique<CVeskLib3App>(QuietOptions());
    FakeResultsWindow* made = nullptr;
    // Set before InitInstance, so it is in place when the pane first asks for its window. made
    // records the window, which the frame then holds as a document.
    m_app->SetDocumentFactory(1, [&made](const QString&) -> QWidget* { return made = new FakeResultsWindow; });
    ASSERT_TRUE(m_app->InitInstance());

    auto* pane = qobject_cast<CCSearchPane*>(m_app->MainFrame()->Pane(CMainFrame::kSearchPane)->widget());
    ASSERT_TRUE(pane) << m_app->MainFrame()->Pane(CMainFrame::kSearchPane)->widget()->metaObject()->className();
    // Moves the flag off its default, so that its survival of the language switch below proves it
    // was stored and read back.
    pane->CheckBox(1020)->setChecked(false);
    pane->SearchBox()->setEditText(QStringLiteral("نماز"));
    pane->Button(1016)->click();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->windowTitle(), QStringLiteral("Search Results"));
    EXPECT_EQ(Pairs(made->rows), (std::vector<std::pair<int, int>>{{4, 2}}));
    EXPECT_EQ(m_app->MainFrame()->Documents().size(), 1);

    // A language switch rebuilds the pane from the settings.
    ASSERT_TRUE(m_app->MainFrame()->SwitchLanguage(1033, false, true));
    // The switch replaces the pane, so the old pointer is no longer usable and the new pane has to
    // be fetched from the dock.
    pane = qobject_cast<CCSearchPane*>(m_app->MainFrame()->Pane(CMainFrame::kSearchPane)->widget());
    ASSERT_TRUE(pane);
    EXPECT_FALSE(pane->CheckBox(1020)->isChecked());
    EXPECT_EQ(pane->SearchBox()->itemText(0), QStringLiteral("نماز"));
}

} // namespace
