/*
 * Checks how the library tree is shown and how books are opened from it and restored at the next
 * start. The pane tests feed a standalone pane with fake nodes, send it key and mouse events and
 * record the titles it asks to open. The other tests run the whole application with a document
 * factory, a titler and a loader that only record, so the order of loading and the stored reading
 * positions can be compared. Settings written before InitInstance act as those left by an earlier
 * run.
 */
#include "ShellTestSupport.h"

#include "base/UserSettings.h"
#include "app/window/CCLibraryPane.h"
#include "app/window/CDocumentArea.h"
#include "app/window/CMainFrame.h"
#include "app/window/CVeskLib3App.h"
#include "store/ICTreeNode.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTreeWidget>

#include <map>

namespace {

// A library tree node with its attributes; counts how often its children are asked for.
class FakeLibraryNode : public ICTreeNode<QString> {
public:
    FakeLibraryNode(QString title, std::map<QString, QString> attributes,
                    std::vector<std::shared_ptr<FakeLibraryNode>> children = {})
        : m_title(std::move(title)), m_attributes(std::move(attributes)), m_children(std::move(children)) {}

    int GetChildCount() override { return static_cast<int>(m_children.size()); }
    std::shared_ptr<ICTreeNode<QString>> GetChild(int index) override
    {
        // Counted before the range check, so a request for an index that does not exist shows up
        // in the total too.
        ++childRequests;
        return index >= 0 && index < static_cast<int>(m_children.size()) ? m_children[static_cast<size_t>(index)] : nullptr;
    }
    // The fake keeps no link upwards, so code under test cannot reach a parent through it.
    std::shared_ptr<ICTreeNode<QString>> GetParent() override { return nullptr; }
    QStringList GetAttributeNames() override
    {
        QStringList names;
        for (const auto& [name, value] : m_attributes)
            names.append(name);
        return names;
    }
    bool GetAttribute(const QString& name, QString& value) override
    {
        // A missing attribute returns false and leaves the caller's value as it was.
        const auto it = m_attributes.find(name);
        if (it == m_attributes.end())
            return false;
        value = it->second;
        return true;
    }
    QString GetTitle() override { return m_title; }

    int childRequests = 0;

private:
    QString m_title;
    std::map<QString, QString> m_attributes;
    std::vector<std::shared_ptr<FakeLibraryNode>> m_children;
};

// A leaf: "hasChild" is "0", and "NodeId" carries the book's number as text.
std::shared_ptr<FakeLibraryNode> Book(const char* title, const char* id)
{
    return std::make_shared<FakeLibraryNode>(QString::fromUtf8(title),
        std::map<QString, QString>{{QStringLiteral("hasChild"), QStringLiteral("0")}, {QStringLiteral("NodeId"), QString::fromLatin1(id)}});
}

// The group must stay declared above the root, since members are initialised in declaration order
// and the root's initialiser copies the pointer to the group. The group's "hasChild" of "2" agrees
// with its two books; the root has no attributes at all and is still expected to show its
// children.
struct Library {
    std::shared_ptr<FakeLibraryNode> group = std::make_shared<FakeLibraryNode>(
        QStringLiteral("Hadith"), std::map<QString, QString>{{QStringLiteral("hasChild"), QStringLiteral("2")}},
        std::vector{Book("Book 3", "3"), Book("Book 4", "4")});
    std::shared_ptr<FakeLibraryNode> root = std::make_shared<FakeLibraryNode>(
        QStringLiteral("Library 5"), std::map<QString, QString>{}, std::vector{group, Book("Book 1", "1")});
};

class LibraryPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The size and the showing give the tree a real layout, which the double-click test needs
        // for its row rectangle.
        pane.resize(300, 400);
        pane.show();
        QObject::connect(&pane, &CCLibraryPane::OpenRequestHandled, [this] { ++handled; });
    }
    void PressEnter()
    {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(pane.Tree(), &event);
    }
    // Takes a point in viewport coordinates, the same system visualItemRect uses. The event goes
    // to the viewport because that is the widget of an item view which receives the mouse.
    void DoubleClick(const QPoint& pos)
    {
        const QPoint global = pane.Tree()->viewport()->mapToGlobal(pos);
        QMouseEvent event(QEvent::MouseButtonDblClick, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane.Tree()->viewport(), &event);
    }

    // Both records stand above the pane so that they outlive it, as its callback and its signal
    // write to them.
    QStringList opened;
    int handled = 0;
    CCLibraryPane pane{[this](const QString& title, const std::shared_ptr<ICTreeNode<QString>>&) { opened.append(title); }};
};

// SetRoot reads the root's children at once but asks the group for none until it is opened. A null
// root simply leaves the tree empty.
TEST_F(LibraryPaneTest, FillsOneLevelAndExpandsLazilyOnce)
{
    pane.SetRoot(nullptr);
    EXPECT_EQ(pane.Tree()->topLevelItemCount(), 0);

    Library library;
    pane.SetRoot(library.root);
    QTreeWidgetItem* root = pane.Tree()->topLevelItem(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(0), QStringLiteral("Library 5"));
    ASSERT_EQ(root->childCount(), 2);
    QTreeWidgetItem* group = root->child(0);
    EXPECT_EQ(group->childCount(), 0);
    EXPECT_EQ(library.group->childRequests, 0);

    group->setExpanded(true);
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_EQ(group->child(1)->text(0), QStringLiteral("Book 4"));
    group->setExpanded(false);
    group->setExpanded(true);
    EXPECT_EQ(group->childCount(), 2);
    // Two children, one request each: the second expansion reads nothing from the node again.
    EXPECT_EQ(library.group->childRequests, 2);
}

// Enter on the root or on a group opens nothing; only a node without children passes its title to
// the callback.
TEST_F(LibraryPaneTest, EnterOpensLeavesOnly)
{
    Library library;
    pane.SetRoot(library.root);
    QTreeWidgetItem* root = pane.Tree()->topLevelItem(0);
    struct Case {
        QTreeWidgetItem* item;
        QStringList opened;
    };
    const Case cases[] = {{root, {}}, {root->child(0), {}}, {root->child(1), {QStringLiteral("Book 1")}}};
    for (const Case& c : cases) {
        opened.clear();
        pane.Tree()->setCurrentItem(c.item);
        PressEnter();
        EXPECT_EQ(opened, c.opened) << c.item->text(0).toStdString();
    }
    // Unlike `opened`, this count is not reset between the cases, so it also includes the two
    // presses that opened nothing.
    EXPECT_EQ(handled, 3); // the book pane is repainted every time
}

// The row is much wider than its title, and only a double click on the title itself may open the
// book.
TEST_F(LibraryPaneTest, DoubleClickCountsOnlyOnTheText)
{
    Library library;
    pane.SetRoot(library.root);
    QTreeWidgetItem* leaf = pane.Tree()->topLevelItem(0)->child(1);
    pane.Tree()->setCurrentItem(leaf);
    const QRect row = pane.Tree()->visualItemRect(leaf);
    // Five pixels inside the right edge of the row, well past the end of the short title.
    DoubleClick(QPoint(row.right() - 5, row.center().y()));
    EXPECT_TRUE(opened.isEmpty());
    // Eight pixels into the item's rectangle, which is over the title.
    DoubleClick(QPoint(row.left() + 8, row.center().y()));
    EXPECT_EQ(opened, QStringList{QStringLiteral("Book 1")});
}

class LibraryOpenTest : public AppShellTest {};

// Asks for books 3, 1 and 3 again. The third request must find the existing window and bring it to
// the front, leaving two documents.
TEST_F(LibraryOpenTest, OpensTheBookOnceAndActivatesItLater)
{
    m_app = std::make_unique<CVeskLib3App>(QuietOptions());
    m_app->SetDocumentFactory(0, [](const QString&) -> QWidget* { return new TestBookWindow(0); });
    m_app->SetBookLoader([](QWidget* window, int bookId, bool deferred, int) {
        dynamic_cast<TestBookWindow*>(window)->loaded.append({bookId, deferred});
    });
    ASSERT_TRUE(m_app->InitInstance());
    CMainFrame& frame = *m_app->MainFrame();
    Library library;
    // Only the root described by "5" gets a tree; for any other the builder returns null. It is
    // installed before the command that makes the pane show the library.
    frame.SetLibraryTreeBuilder([&](const LibraryRootDescriptor& root) -> std::shared_ptr<ICTreeNode<QString>> {
        return root.text == u"5" ? library.root : nullptr;
    });
    frame.Command(300);
    ASSERT_EQ(frame.LibraryPane()->Tree()->topLevelItem(0)->text(0), QStringLiteral("Library 5"));

    // Every call gets a newly built node, so finding the open book cannot depend on the node being
    // the same object.
    frame.OpenLibraryBook(QStringLiteral("Book 3"), Book("Book 3", "3"));
    frame.OpenLibraryBook(QStringLiteral("Book 1"), Book("Book 1", "1"));
    frame.OpenLibraryBook(QStringLiteral("Book 3"), Book("Book 3", "3"));
    ASSERT_EQ(frame.Documents().size(), 2);
    EXPECT_EQ(frame.DocumentArea()->ActiveSubWindow()->windowTitle(), QStringLiteral("Book 3"));
    using Loads = QList<std::pair<int, bool>>;
    // One entry, although the book was requested twice: activating a window does not load it
    // again. The flag false means the book was read at once.
    EXPECT_EQ(dynamic_cast<TestBookWindow*>(frame.Documents()[0]->widget())->loaded, (Loads{{3, false}}));
    EXPECT_EQ(dynamic_cast<TestBookWindow*>(frame.Documents()[1]->widget())->loaded, (Loads{{1, false}}));

    // A language switch recreates the pane with the same root.
    frame.SwitchLanguage(1033, false, false);
    // The pane is asked for anew, since the switch replaced the earlier one.
    EXPECT_EQ(frame.LibraryPane()->Tree()->topLevelItem(0)->text(0), QStringLiteral("Library 5"));
}

TEST_F(LibraryOpenTest, RestoringOpenBooksReadsOnlyTheLast)
{
    // Book 3 is listed twice on purpose; the repeated entry must not produce a second window.
    OpenUserSettings()->setValue(QStringLiteral("Settings/OpenBooks"), QStringList{"3", "1", "3", "2"});
    m_app = std::make_unique<CVeskLib3App>(QuietOptions());
    // The number is cut from the title after the five characters of "Book ", so this has to match
    // what the titler below produces.
    m_app->SetDocumentFactory(0, [](const QString& title) -> QWidget* { return new TestBookWindow(title.mid(5).toInt()); });
    m_app->SetBookTitler([](int bookId) { return QStringLiteral("Book %1").arg(bookId); });
    QList<std::tuple<int, int, bool>> loads; // window's book, book loaded, deferred
    m_app->SetBookLoader([&](QWidget* window, int bookId, bool deferred, int) {
        loads.append({dynamic_cast<TestBookWindow*>(window)->BookId(), bookId, deferred});
    });
    ASSERT_TRUE(m_app->InitInstance());
    CMainFrame& frame = *m_app->MainFrame();
    ASSERT_EQ(frame.Documents().size(), 3);
    // All three windows are first created with a deferred load, in the stored order without the
    // repeat, and then only the last one, book 2, is loaded for real. This keeps a start with many
    // open books from reading each of them.
    EXPECT_EQ(loads, (QList<std::tuple<int, int, bool>>{{3, 3, true}, {1, 1, true}, {2, 2, true}, {2, 2, false}}));
    EXPECT_EQ(frame.DocumentArea()->ActiveSubWindow()->windowTitle(), QStringLiteral("Book 2"));
    // The restoring state has to be over by the time InitInstance returns.
    EXPECT_FALSE(frame.IsRestoring());
}

// Each book comes back at the item it was read at, and the window that was
// active is active again; a book closed and opened later opens where it was.
TEST_F(LibraryOpenTest, ReadingPositionsAndTheActiveBookComeBack)
{
    auto settings = OpenUserSettings();
    settings->setValue(QStringLiteral("Settings/OpenBooks"), QStringList{"3", "1", "2"});
    settings->setValue(QStringLiteral("Settings/ActiveBook"), 1);
    settings->setValue(QStringLiteral("ReadingPositions/1"), 595);
    settings->setValue(QStringLiteral("ReadingPositions/3"), 7);
    // Lets go of the settings before the application opens them itself.
    settings.reset();
    // Starts the application as a new run would and records each load. It must return nothing,
    // because ASSERT_TRUE needs a void function; a failure there leaves only this lambda, not the
    // test.
    const auto start = [this](QList<std::tuple<int, bool, int>>& loads) {
        m_app = std::make_unique<CVeskLib3App>(QuietOptions());
        m_app->SetDocumentFactory(0, [](const QString& title) -> QWidget* { return new TestBookWindow(title.mid(5).toInt()); });
        m_app->SetBookTitler([](int bookId) { return QStringLiteral("Book %1").arg(bookId); });
        m_app->SetBookLoader([&loads](QWidget* window, int bookId, bool deferred, int startItem) {
            // Gives the window its starting item, standing in for a real load that would place the
            // reader there.
            dynamic_cast<TestBookWindow*>(window)->startItem = startItem;
            loads.append({bookId, deferred, startItem});
        });
        ASSERT_TRUE(m_app->InitInstance());
        m_app->MainFrame()->show();
    };
    QList<std::tuple<int, bool, int>> loads; // book, deferred, start item
    start(loads);
    CMainFrame& frame = *m_app->MainFrame();
    // Book 2 has no stored position and so starts at 0. The final, undeferred load goes to book 1
    // because it is the stored active book, not to the last in the list, and it repeats the item
    // 595.
    EXPECT_EQ(loads, (QList<std::tuple<int, bool, int>>{{3, true, 7}, {1, true, 595}, {2, true, 0}, {1, false, 595}}));
    EXPECT_EQ(frame.DocumentArea()->ActiveSubWindow()->windowTitle(), QStringLiteral("Book 1"));

    // The reader moves on in two books and closes one of them.
    const auto window = [&frame](int book) {
        // Maps a book to its place in the opening order 3, 1, 2. This holds only while all three
        // documents are open, so it must not be used after the close below.
        return dynamic_cast<TestBookWindow*>(frame.Documents()[book == 3 ? 0 : book == 1 ? 1 : 2]->widget());
    };
    window(2)->GoToItem(40);
    window(3)->GoToItem(12);
    frame.Documents()[0]->close();
    // Closing a single window already stores its position, before the application ends.
    EXPECT_EQ(OpenUserSettings()->value(QStringLiteral("ReadingPositions/3")).toInt(), 12);
    // Makes book 2 the active window, so that closing the frame has a different active book to
    // store than the one it started with.
    m_app->FindOrOpenDocument(0, QStringLiteral("Book 2"), true);
    EXPECT_TRUE(frame.close());
    settings = OpenUserSettings();
    EXPECT_EQ(settings->value(QStringLiteral("Settings/ActiveBook")).toInt(), 2);
    EXPECT_EQ(settings->value(QStringLiteral("ReadingPositions/2")).toInt(), 40);
    // Book 1 was never moved, and its position survives the run unchanged.
    EXPECT_EQ(settings->value(QStringLiteral("ReadingPositions/1")).toInt(), 595);
    settings.reset();
    // Destroys the first application before the next is built; assigning in `start` alone would
    // create the second while the first still existed. From here `frame` and `window` must not be
    // used.
    m_app.reset();

    // The next run opens book 3 again at its item from the library.
    loads.clear();
    start(loads);
    EXPECT_EQ(m_app->MainFrame()->DocumentArea()->ActiveSubWindow()->windowTitle(), QStringLiteral("Book 2"));
    m_app->OpenBook(3, false);
    // Only the last load matters here: book 3 was closed, so it is opened on request, read at once
    // and placed at item 12, where it was left.
    EXPECT_EQ(loads.back(), (std::tuple<int, bool, int>{3, false, 12}));
}

} // namespace
