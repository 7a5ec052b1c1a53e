// The main frame's docking panes: the library, the book contents, the
// search pane, the links and the bookmarks. At start-up their contents may
// show once the first book page shows, the docks laid out for them meanwhile.

#include "app/window/CMainFrame.h"

#include "app/core/ProviderGuid.h"
#include "app/window/CCBookmarksPane.h"
#include "app/window/CCBookPane.h"
#include "app/window/CCLibraryPane.h"
#include "app/window/CVeskLib3App.h"
#include "app/window/PageShown.h"
#include "base/InterfaceLanguage.h"
#include "base/window/MessageBox.h"
#include "render/view/VeskLib3View.h"
#include "search/window/CCSearchPane.h"

#include <QDockWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>

namespace {
// A first page that does not show by then no longer holds the panes back.
constexpr int kPanesAtTheLatestMs = 2000;
} // namespace

void CMainFrame::CreatePanes()
{
    struct PaneSpec {
        int id;
        int caption;
        Qt::DockWidgetAreas areas;
    };
    // The order of the rows is the index used for m_panes and contents: 0 library, 1 book
    // contents, 2 search, 3 links, 4 bookmarks. PaneOfCommand and AddBookmark rely on these
    // numbers, so a change of order must be made there and in MakePaneContents too.
    const PaneSpec specs[5] = {
        {kLibraryPane, 105, Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::TopDockWidgetArea},
        {kBookPane, 106, Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea},
        {kSearchPane, 159, Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea},
        {kLinkPane, 108, Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea},
        {kBookmarksPane, 9455, Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea},
    };
    QWidget* contents[5] = {};
    MakePaneContents(contents);
    for (int i = 0; i < 5; ++i) {
        auto* dock = new QDockWidget(LoadString(specs[i].caption), this);
        // Qt recognises a dock by its object name when it saves and restores a window layout, so
        // the names must be unique and stay the same between runs.
        dock->setObjectName(QStringLiteral("pane%1").arg(specs[i].id));
        dock->setAllowedAreas(specs[i].areas);
        dock->setWidget(contents[i]);
        m_panes[i] = dock;
        // Contents waiting for the first page keep their room in the dock,
        // so that the docks are laid out as they will be shown.
        if (m_panesPending) {
            QSizePolicy policy = contents[i]->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            contents[i]->setSizePolicy(policy);
            // A widget hidden explicitly stays hidden when its dock is shown; FillPendingPanes has
            // to show it again.
            contents[i]->hide();
        }
    }
    addDockWidget(Qt::LeftDockWidgetArea, m_panes[0]);
    addDockWidget(Qt::LeftDockWidgetArea, m_panes[1]);
    // Puts the book contents below the library. The first dock must already be in the window for
    // the split to work.
    splitDockWidget(m_panes[0], m_panes[1], Qt::Vertical);
    addDockWidget(Qt::RightDockWidgetArea, m_panes[2]);
    resizeDocks({m_panes[0], m_panes[2]}, {260, 280}, Qt::Horizontal);
    // The links pane is given no dock area, so it starts as a floating window, hidden until asked
    // for.
    m_panes[3]->setFloating(true);
    m_panes[3]->hide();
    // The bookmarks go below the book contents when shown.
    addDockWidget(Qt::LeftDockWidgetArea, m_panes[4]);
    m_panes[4]->hide();
    m_panes[0]->show();
    m_panes[0]->raise();
}

// Fills the array in the order of the pane indexes. The widgets are made without a parent;
// setWidget in CreatePanes gives each one to its dock, which then owns it. The members set here
// are therefore only borrowed pointers. m_bookmarks must exist before this call.
void CMainFrame::MakePaneContents(QWidget* contents[5])
{
    m_libraryPane = new CCLibraryPane([this](const QString& title, const std::shared_ptr<ICTreeNode<QString>>& node) {
        OpenLibraryBook(title, node);
    });
    // SetLibraryRoot may have run before there was a pane, so the tree it stored is handed over
    // now.
    m_libraryPane->SetRoot(m_libraryTree);
    ShowLibraryChoices();
    m_bookPane = new CCBookPane([this](const QUuid& book, int item) {
        ICBookWindow* view = ActiveBookView();
        // The contents shown may belong to a book that is no longer the active one. Without
        // comparing the guids, the item number would be applied to a different book.
        if (view && ProviderGuid(view->Provider().get()) == book)
            JumpTo(view, item);
    });
    m_bookmarksPane = new CCBookmarksPane(*m_bookmarks, InterfaceLanguage::PrimaryOf(m_app.CurrentLanguage()),
                                          [this](int bookId, int item) {
                                              OpenCatalogueBook(bookId);
                                              // Opening can fail and leave another book active, so
                                              // the number is compared before the jump.
                                              if (ICBookWindow* book = ActiveBookView(); book && book->BookId() == bookId)
                                                  JumpTo(book, item);
                                          });
    connect(m_libraryPane, &CCLibraryPane::BookContentsWanted, this, [this] { m_bookPane->Tabs()->show(); });
    connect(m_libraryPane, &CCLibraryPane::OpenRequestHandled, this, [this] { m_bookPane->update(); });
    connect(m_libraryPane, &CCLibraryPane::LibraryChosen, this, [this](int libraryId) {
        // The number travels as text, 12 as "12", and ShowLibraryChoices turns it back into a
        // number.
        SetLibraryRoot({1, QString::number(libraryId), InterfaceLanguage::PrimaryOf(m_app.CurrentLanguage())});
    });
    CCSearchPane::Context searchContext;
    searchContext.resultsWindow = [this] { return m_app.FindOrOpenDocument(1, LoadString(125), false); };
    // Without message boxes countBox stays unset, so the code that uses the context must allow for
    // an empty function.
    if (m_app.ShowsMessageBoxes()) {
        searchContext.countBox = [this](const QString& text) {
            bool never = false;
            VeskMessageBox(this, text, LoadString(57344), QMessageBox::Information, QMessageBox::Ok,
                           m_app.Settings().rightToLeft, LoadString(9491), &never);
            // Passes back whether the user ticked the box's check mark.
            return never;
        };
    }
    searchContext.collectionContext = [this] { return m_app.CollectionDialogContext(); };
    contents[0] = m_libraryPane;
    contents[1] = m_bookPane;
    contents[2] = new CCSearchPane(std::move(searchContext));
    contents[3] = new QWidget;
    contents[4] = m_bookmarksPane;
}

// Starts two triggers, the page being shown and a time limit of 2000 ms. Whichever comes first
// fills the panes, and the later one finds m_panesPending false and does nothing. With no active
// view there is no page to wait for, so the panes are filled as soon as the event loop runs.
void CMainFrame::FillPanesAfterFirstPage()
{
    if (!m_panesPending)
        return;
    QTimer::singleShot(kPanesAtTheLatestMs, this, &CMainFrame::FillPendingPanes);
    if (auto* view = ActiveView())
        WhenPageShown(view, [frame = QPointer<CMainFrame>(this)] {
            if (frame)
                frame->FillPendingPanes();
        });
    else
        QTimer::singleShot(0, this, &CMainFrame::FillPendingPanes);
}

void CMainFrame::FillPendingPanes()
{
    if (!m_panesPending)
        return;
    // Cleared before any content is shown, so a second call, even one made from within this work,
    // returns at once.
    m_panesPending = false;
    for (QDockWidget* dock : m_panes) {
        QWidget* content = dock->widget();
        QSizePolicy policy = content->sizePolicy();
        // Undoes what CreatePanes set; otherwise a content hidden later would go on taking up
        // room.
        policy.setRetainSizeWhenHidden(false);
        content->setSizePolicy(policy);
        content->show();
    }
    if (ICBookWindow* book = ActiveBookView())
        ShowBookContents(book->Provider(), false, false);
}

void CMainFrame::DestroyPanes()
{
    // The loop runs by reference so that the array itself is cleared. Deleting a dock deletes its
    // content as well, which is why the three pane pointers below are reset and not deleted.
    // SetLibraryRoot relies on the null to leave the pane alone.
    for (QDockWidget*& dock : m_panes) {
        removeDockWidget(dock);
        delete dock;
        dock = nullptr;
    }
    m_libraryPane = nullptr;
    m_bookPane = nullptr;
    m_bookmarksPane = nullptr;
}
