/*
 * Drives the book pane, first alone and then inside the running application, and checks its
 * contents tree and its title list. In the pane tests a fixture owns the pane and records the
 * moves it reports; a test hands it a fake book through SetBook, acts on the tree, list or filter,
 * and compares what is shown and what was reported. Books are told apart by GUID, so two
 * separately built fakes with one GUID count as the same book. The last test opens book and search
 * windows in the application and watches the pane change with the active one.
 */
#include "FakeBook.h"
#include "ShellTestSupport.h"

#include "app/core/ProviderGuid.h"
#include "app/window/CCBookPane.h"
#include "textutil/window/CCEdit.h"
#include "app/window/CMainFrame.h"
#include "app/window/CVeskLib3App.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTreeWidget>

namespace {

// One GUID is written with braces and the other without, so both spellings pass through the pane's
// own comparison as well.
const QString kGuidA = QStringLiteral("{6F1C2E44-0D3B-4F7A-9C55-1B2A3C4D5E6F}");
const QString kGuidB = QStringLiteral("0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D");

// An entry without children, starting at the given item of the book.
std::shared_ptr<FakeTocNode> Leaf(const char* title, int item)
{
    return std::make_shared<FakeTocNode>(QString::fromUtf8(title), item);
}

// Builds new nodes and a new provider on every call, always under kGuidA. Entries start at items
// 0, 10, 11, 12 and 20 in the tree and at 3, 7, 9 and 12 in the list, so one position usually
// falls on unrelated entries of the two pages.
std::shared_ptr<FakeBook> BookA()
{
    auto chapter = std::make_shared<FakeTocNode>(QStringLiteral("Fəsil bir"), 10,
                                                 std::vector{Leaf("Hissə a", 11), Leaf("Hissə b", 12)});
    auto root = std::make_shared<FakeTocNode>(QStringLiteral("Kitab"), 0, std::vector{chapter, Leaf("Son", 20)});
    return std::make_shared<FakeBook>(kGuidA, root,
        std::vector<NamedId>{{QStringLiteral("باب الصلاة"), 3}, {QStringLiteral("كِتَابُ الإيمان"), 7},
                             {QStringLiteral("باب الزكاة"), 9}, {QStringLiteral("مسائل ی"), 12}});
}

// One reported move. The defaulted comparison lets whole lists of moves be checked at once, in
// order and without extras.
struct Navigation {
    QUuid book;
    int item;
    friend bool operator==(const Navigation&, const Navigation&) = default;
};

// Gives each test a fresh pane, without a main frame, whose navigation callback only records.
class BookPaneTest : public ::testing::Test {
protected:
    // Declared before the pane because members are destroyed in reverse order: the callback
    // appends here, so the list has to outlive the pane.
    QList<Navigation> moves;
    CCBookPane pane{[this](const QUuid& book, int item) { moves.append({book, item}); }};

    QTreeWidget* Tree() { return pane.TreePage()->Tree(); }
    // Reads every row the list holds without asking whether it is hidden, so titles that a filter
    // excludes must really leave the list.
    QStringList ListTitles()
    {
        QStringList titles;
        for (int i = 0; i < pane.ListPage()->List()->count(); ++i)
            titles.append(pane.ListPage()->List()->item(i)->text());
        return titles;
    }
};

// The tree selects the entry the reading position is in, opening its branch,
// without moving the book; a right-to-left book's contents read right to left.
TEST_F(BookPaneTest, TreeAndListFollowTheReadingPositionInTheBooksDirection)
{
    auto book = BookA();
    book->langId = 1; // Arabic
    pane.SetBook(false, false, book);
    EXPECT_EQ(Tree()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(pane.ListPage()->List()->layoutDirection(), Qt::RightToLeft);
    struct Case {
        int item;
        const char* entry;
        int listRow; // of the list page, whose titles start at items 3, 7, 9, 12
    };
    // The expected entry is the last one starting at or before the item. Item 15 lies between
    // "Hissə b" at 12 and "Son" at 20, so it selects "Hissə b"; in the list 12 is also the last
    // start reached, hence row 3. Item 8 comes before the chapter at 10, so the tree falls back to
    // the root, while the list is at row 1, which starts at 7. Item 12 goes first so that the
    // chapter's children have to be loaded by the following itself.
    for (const Case& c : {Case{12, "Hissə b", 3}, Case{10, "Fəsil bir", 2}, Case{15, "Hissə b", 3}, Case{25, "Son", 3},
                          Case{4, "Kitab", 0}, Case{8, "Kitab", 1}}) {
        SCOPED_TRACE(c.item);
        pane.FollowItem(c.item);
        ASSERT_NE(Tree()->currentItem(), nullptr);
        EXPECT_EQ(Tree()->currentItem()->text(0), QString::fromUtf8(c.entry));
        EXPECT_EQ(pane.ListPage()->List()->currentRow(), c.listRow);
        for (QTreeWidgetItem* parent = Tree()->currentItem()->parent(); parent; parent = parent->parent())
            EXPECT_TRUE(parent->isExpanded());
    }
    // Changing the current entry does report a move in ChoosingEntriesNavigatesTheirBook, so
    // following has to select without taking that route.
    EXPECT_TRUE(moves.isEmpty());

    pane.SetBook(false, false, std::make_shared<FakeBook>(kGuidB, Leaf("Book", 0), std::vector<NamedId>{}));
    EXPECT_EQ(Tree()->layoutDirection(), Qt::LeftToRight);
}

// A book whose properties carry a GUID text of their own on every call, as a
// book file's provider builds them; a reading that outlives them is caught.
class FreshGuidBook : public FakeBook {
public:
    using FakeBook::FakeBook;
    BookProperties GetBookProperties() override
    {
        BookProperties properties = FakeBook::GetBookProperties();
        // Building from pointer and length copies the characters into a buffer owned by this
        // QString alone. It is freed with the returned properties, whereas a shared literal would
        // stay readable and hide a view kept too long.
        properties.Guid = QString(properties.Guid.constData(), properties.Guid.size());
        return properties;
    }
};

// Book files write the GUID with or without braces.
TEST(ProviderGuidTest, ReadsBracedAndBareGuids)
{
    const QString bare = QStringLiteral("6f1c2e44-0d3b-4f7a-9c55-1b2a3c4d5e6f");
    const QUuid expected = QUuid::fromString(bare);
    ASSERT_FALSE(expected.isNull());
    // Doubled braces must be accepted too, and all three spellings must give the same QUuid.
    for (const QString& guid : {bare, u'{' + bare + u'}', QStringLiteral("{{") + bare + QStringLiteral("}}")}) {
        SCOPED_TRACE(guid.toStdString());
        FreshGuidBook book(guid, nullptr, {});
        EXPECT_EQ(ProviderGuid(&book), expected);
    }
    // Without a provider the result is a null GUID, with no call made on the pointer.
    EXPECT_TRUE(ProviderGuid(nullptr).isNull());
}

// SetBook creates the root and its direct children only. The chapter has no child items yet, so
// its expansion arrow must be forced by the indicator policy; without it the user could not open
// the branch that triggers the loading.
TEST_F(BookPaneTest, TreeLoadsLevelsOnFirstExpansion)
{
    ASSERT_TRUE(pane.SetBook(false, false, BookA()));
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(0), QStringLiteral("Kitab"));
    ASSERT_EQ(root->childCount(), 2);
    QTreeWidgetItem* chapter = root->child(0);
    EXPECT_EQ(chapter->childCount(), 0);
    EXPECT_EQ(chapter->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(root->child(1)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);

    chapter->setExpanded(true);
    ASSERT_EQ(chapter->childCount(), 2);
    EXPECT_EQ(chapter->child(1)->text(0), QStringLiteral("Hissə b"));
    // Collapsing and expanding again must not append the two children a second time.
    chapter->setExpanded(false);
    chapter->setExpanded(true);
    EXPECT_EQ(chapter->childCount(), 2);
}

// Each choice reports the book's GUID and the entry's first item. The exact comparison also shows
// that filling the pane and expanding the chapter report nothing, and that item 0 of the root is a
// valid target.
TEST_F(BookPaneTest, ChoosingEntriesNavigatesTheirBook)
{
    pane.SetBook(false, false, BookA());
    const QUuid book = QUuid::fromString(kGuidA);
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    root->child(0)->setExpanded(true);
    Tree()->setCurrentItem(root->child(0)->child(1));
    Tree()->setCurrentItem(root);
    Tree()->setCurrentItem(root->child(1));
    EXPECT_EQ(moves, (QList<Navigation>{{book, 12}, {book, 0}, {book, 20}}));

    moves.clear();
    pane.ListPage()->List()->setCurrentRow(2);
    EXPECT_EQ(moves, (QList<Navigation>{{book, 9}}));
}

// The address of the top-level item tells whether the tree was rebuilt: it stays the same when
// kept and changes when forced.
TEST_F(BookPaneTest, SameBookIsNotRebuiltUnlessForced)
{
    auto book = BookA();
    pane.SetBook(false, false, book);
    QTreeWidgetItem* first = Tree()->topLevelItem(0);
    // The result is true although nothing is refilled, so it tells that the book has a contents
    // tree, not that work was done.
    EXPECT_TRUE(pane.SetBook(false, false, BookA())); // another provider of the same GUID
    EXPECT_EQ(Tree()->topLevelItem(0), first);
    pane.SetBook(true, false, book);
    EXPECT_NE(Tree()->topLevelItem(0), first);
    EXPECT_EQ(pane.TreePage()->Book(), QUuid::fromString(kGuidA));

    // A null provider empties both pages and forgets the GUID, even without forcing.
    pane.SetBook(false, false, nullptr);
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(pane.ListPage()->List()->count(), 0);
    EXPECT_TRUE(pane.TreePage()->Book().isNull());
}

// With no contents root SetBook returns false and empties the tree, but does not pass the book on
// to the list page, which keeps the four titles and the GUID of the book before.
TEST_F(BookPaneTest, BookWithoutContentsTreeLeavesTheListPage)
{
    pane.SetBook(false, false, BookA());
    auto bare = std::make_shared<FakeBook>(kGuidB, nullptr, std::vector<NamedId>{{QStringLiteral("x"), 1}});
    EXPECT_FALSE(pane.SetBook(false, false, bare));
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(pane.ListPage()->List()->count(), 4);
    EXPECT_EQ(pane.ListPage()->Book(), QUuid::fromString(kGuidA));

    // A GUID text that does not parse counts as no GUID.
    auto odd = std::make_shared<FakeBook>(QStringLiteral("{not a guid}"), nullptr, std::vector<NamedId>{});
    // The list page is set directly here, since the pane would stop at the missing tree. It held
    // kGuidA until now, so a null GUID shows that the new book was taken.
    pane.ListPage()->SetBook(false, false, odd);
    EXPECT_TRUE(pane.ListPage()->Book().isNull());
}

// The second argument of SetBook turns Latin titles into Cyrillic ones. Entries loaded later, on
// expansion, must be converted as well, so the tree has to remember the setting.
TEST_F(BookPaneTest, ConvertShowsTitlesInTheOtherAlphabet)
{
    pane.SetBook(false, true, BookA());
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Китаб"));
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Фәсил бир"));
    root->child(0)->setExpanded(true);
    EXPECT_EQ(root->child(0)->child(0)->text(0), QStringLiteral("Һиссә а"));

    // The GUID is unchanged, so the rebuild is forced to bring back the titles as the book has
    // them.
    pane.SetBook(true, false, BookA());
    EXPECT_EQ(Tree()->topLevelItem(0)->text(0), QStringLiteral("Kitab"));
}

// Matching ignores vowel signs and treats variants of a letter as equal, while the rows keep the
// original spelling. A filter with matches moves the book once, to the first of them.
TEST_F(BookPaneTest, FilterFoldsLetterFormsAndDiacritics)
{
    pane.SetBook(false, false, BookA());
    const QUuid book = QUuid::fromString(kGuidA);
    struct Case {
        QString filter;
        QStringList titles;
        QList<Navigation> moves;
    };
    // In turn: two plain matches, of which only the first, item 3, is navigated to; final heh for
    // teh marbuta; alef without its hamza; Persian kaf against a title with vowel signs; a
    // zero-width non-joiner inside the word together with the other yeh; and no match, which
    // leaves the list empty and reports no move. The second case reports item 3 again although the
    // first had already gone there.
    const Case cases[] = {
        {QStringLiteral("باب"), {QStringLiteral("باب الصلاة"), QStringLiteral("باب الزكاة")}, {{book, 3}}},
        {QStringLiteral("صلاه"), {QStringLiteral("باب الصلاة")}, {{book, 3}}},
        {QStringLiteral("الايمان"), {QStringLiteral("كِتَابُ الإيمان")}, {{book, 7}}},
        {QStringLiteral("کتاب"), {QStringLiteral("كِتَابُ الإيمان")}, {{book, 7}}},
        {QString::fromUtf16(u"مسا\u200Cئل ي"), {QStringLiteral("مسائل ی")}, {{book, 12}}},
        {QStringLiteral("zzz"), {}, {}},
    };
    for (const Case& c : cases) {
        moves.clear();
        pane.ListPage()->Filter()->setText(c.filter);
        EXPECT_EQ(ListTitles(), c.titles) << c.filter.toStdString();
        EXPECT_EQ(moves, c.moves) << c.filter.toStdString();
    }

    // A new book empties the filter; that change navigates only within the old book.
    moves.clear();
    pane.ListPage()->Filter()->setText(QStringLiteral("باب"));
    // Drops the move caused by typing the filter, leaving only what SetBook causes.
    moves.clear();
    auto other = std::make_shared<FakeBook>(kGuidB, std::make_shared<FakeTocNode>(QStringLiteral("B"), 0),
                                            std::vector<NamedId>{{QStringLiteral("one"), 1}});
    pane.SetBook(false, false, other);
    EXPECT_TRUE(pane.ListPage()->Filter()->text().isEmpty());
    // Passes with no moves at all; if there are some, none may carry the new book's GUID with an
    // item of the old list.
    for (const Navigation& move : moves)
        EXPECT_EQ(move.book, book);
    EXPECT_EQ(ListTitles(), QStringList{QStringLiteral("one")});
}

// Keys are sent to the filter box, which keeps the focus: Up and Down go to the list, while Home
// and End edit the text unless Ctrl is held.
TEST_F(BookPaneTest, PagingKeysMoveTheListAndHomeEndNeedCtrl)
{
    pane.SetBook(false, false, BookA());
    CCBookPaneListDlg* page = pane.ListPage();
    // This one letter occurs in all four titles, so no row is lost, and the text cursor can only
    // be at 0 or 1.
    page->Filter()->setText(QStringLiteral("ا"));
    ASSERT_EQ(page->List()->count(), 4);
    page->Filter()->setCursorPosition(0);

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
        int cursor;
    };
    // The cases build on each other and must keep their order. Down goes from row 0 to 1, End only
    // moves the cursor to 1, Ctrl+End jumps to row 3, Up returns to 2, Home resets the cursor and
    // Ctrl+Home goes to row 0.
    const Case cases[] = {
        {Qt::Key_Down, Qt::NoModifier, 1, 0},
        {Qt::Key_End, Qt::NoModifier, 1, 1},
        {Qt::Key_End, Qt::ControlModifier, 3, 1},
        {Qt::Key_Up, Qt::NoModifier, 2, 1},
        {Qt::Key_Home, Qt::NoModifier, 2, 0},
        {Qt::Key_Home, Qt::ControlModifier, 0, 0},
    };
    for (const Case& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(page->Filter(), &event);
        EXPECT_EQ(page->List()->currentRow(), c.row) << c.key;
        EXPECT_EQ(page->Filter()->cursorPosition(), c.cursor) << c.key;
    }
}

class FollowingTest : public AppShellTest {};

// Opening or activating a window must update the pane with no direct call to SetBook.
TEST_F(FollowingTest, PaneFollowsTheActiveBookWindow)
{
    m_app = std::make_unique<CVeskLib3App>(QuietOptions());
    const auto bookA = BookA();
    const auto bookB = std::make_shared<FakeBook>(kGuidB, std::make_shared<FakeTocNode>(QStringLiteral("B"), 0),
                                                  std::vector<NamedId>{{QStringLiteral("b1"), 4}});
    // Titles beginning with A share one provider, so "A first" and "A second" are two windows on
    // the same book.
    m_app->SetDocumentFactory(0, [&](const QString& title) -> QWidget* {
        return new TestBookWindow(1, title.startsWith(u'A') ? std::shared_ptr<ICBookDP>(bookA) : bookB);
    });
    m_app->SetDocumentFactory(1, [](const QString&) -> QWidget* { return new TestSearchWindow; });
    ASSERT_TRUE(m_app->InitInstance());
    CMainFrame& frame = *m_app->MainFrame();
    CCBookPane& pane = *frame.BookPane();
    const auto rootText = [&] {
        QTreeWidgetItem* root = pane.TreePage()->Tree()->topLevelItem(0);
        return root ? root->text(0) : QString();
    };

    auto* a1 = dynamic_cast<TestBookWindow*>(m_app->FindOrOpenDocument(0, QStringLiteral("A first"), false));
    EXPECT_EQ(rootText(), QStringLiteral("Kitab"));
    QTreeWidgetItem* shown = pane.TreePage()->Tree()->topLevelItem(0);
    m_app->FindOrOpenDocument(0, QStringLiteral("A second"), false);
    EXPECT_EQ(pane.TreePage()->Tree()->topLevelItem(0), shown); // same book: not rebuilt

    // A search window has no book, so the pane is emptied instead of keeping the last one.
    m_app->FindOrOpenDocument(1, QStringLiteral("Search Results"), false);
    EXPECT_TRUE(rootText().isEmpty());
    m_app->FindOrOpenDocument(0, QStringLiteral("B"), false);
    EXPECT_EQ(rootText(), QStringLiteral("B"));
    // This title is already open, so its window is activated and becomes the one that the choice
    // below moves.
    m_app->FindOrOpenDocument(0, QStringLiteral("A first"), false);
    EXPECT_EQ(rootText(), QStringLiteral("Kitab"));

    // Choosing an entry moves only the active view of that book.
    pane.ListPage()->List()->setCurrentRow(1);
    // Row 1 of the list starts at item 7, and it is the only move this window has received.
    EXPECT_EQ(a1->items, QList<int>{7});

    // A language switch rebuilds the panes and shows the same book again.
    frame.SwitchLanguage(1033, false, false);
    // The pane is fetched from the frame again, because `pane` and rootText still refer to the one
    // from before the switch.
    EXPECT_EQ(frame.BookPane()->TreePage()->Tree()->topLevelItem(0)->text(0), QStringLiteral("Kitab"));
}

} // namespace
