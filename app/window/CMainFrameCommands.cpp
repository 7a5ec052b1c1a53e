// The command table of the main frame: the enabled and checked state of
// every command (run on every update pass) and what each command does.

#include "app/window/CMainFrame.h"

#include "store/BookmarkStore.h"
#include "app/core/HelpTopic.h"
#include "app/core/ProviderGuid.h"
#include "base/InterfaceLanguage.h"
#include "base/StringTable.h"
#include "app/window/CCBookPane.h"
#include "app/window/CCLibraryDBList.h"
#include "app/window/CContextHelpMode.h"
#include "app/window/CCRibbonBar.h"
#include "app/window/CDocumentArea.h"
#include "base/window/CommandTable.h"
#include "app/window/CVeskLib3App.h"
#include "app/window/CWindowsDialog.h"
#include "app/window/LookPalette.h"
#include "render/view/VeskLib3View.h"
#include "textutil/CCDateConvert.h"

#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QShortcut>

namespace {

// Why Bookmark stays disabled for a book file.
constexpr int kIdsBookmarkNeedsCatalogueCopy = 9662;

// Both ends belong to the range, so 1003 to 1016 covers 14 ids.
bool InRange(int id, int first, int last) { return id >= first && id <= last; }

} // namespace

// Offers the command to the active document, then to the frame, then to the application, and stops
// at the first that returns true. The document pointer is not used after that, since the command
// may have closed its window. The update pass at the end shows whatever the command changed.
void CMainFrame::Command(int id)
{
    FillPendingPanes();
    ICDocumentWindow* document = ActiveDocument();
    if (!(document && document->ExecuteCommand(id)) && !ExecuteCommand(id))
        m_app.ExecuteCommand(id);
    UpdateCommands();
}

// Asks for each command's state in the same order as Command, so the one that answers for a state
// is normally the one that executes it. The section and page states are read before the loop
// because UpdateCommand uses them for 1082 and 1075; the widgets are written after it.
void CMainFrame::UpdateCommands()
{
    ICDocumentWindow* document = ActiveDocument();
    UpdateBookControlStates();
    for (int id : m_commands->Ids()) {
        // Each id starts with a fresh state, so nothing carries over from the command before.
        CommandState state;
        if (!(document && document->UpdateCommand(id, state)) && !UpdateCommand(id, state))
            m_app.UpdateCommand(id, state);
        QAction* action = m_commands->Find(id);
        action->setEnabled(state.enabled);
        if (action->isCheckable())
            action->setChecked(state.checked);
        // Only commands that supply a text of their own, such as the date commands, have it
        // replaced here.
        if (state.hasText && action->text() != state.text)
            action->setText(state.text);
        // Falling back to the table's tool tip removes a reason given in an earlier pass, such as
        // the one for Bookmark, once it no longer applies.
        const QString toolTip = state.toolTip.isEmpty() ? CCommandTable::ToolTip(id) : state.toolTip;
        if (action->toolTip() != toolTip)
            action->setToolTip(toolTip);
    }
    UpdateZoom();
    UpdateBookControls();
    FollowReadingPosition();
}

// Moves the contents pane to the item being read in the active book window. It runs on every
// update pass, so it remembers the last window and item and acts only when one of them has
// changed.
void CMainFrame::FollowReadingPosition()
{
    QMdiSubWindow* window = m_documents->ActiveSubWindow();
    auto* book = window ? dynamic_cast<ICBookWindow*>(window->widget()) : nullptr;
    // The pane may show the same book from another window's provider (the
    // search preview's, when a hit was opened): the book is what counts.
    if (!book || !m_bookPane)
        return;
    const QUuid shown = ProviderGuid(m_bookPane->Provider().get());
    // The same provider object is enough to go on. Two different objects pass only if the pane's
    // GUID is not null and both GUIDs are equal, so two books without a GUID never count as the
    // same.
    if (m_bookPane->Provider() != book->Provider() && (shown.isNull() || shown != ProviderGuid(book->Provider().get())))
        return;
    const int item = book->ReadingItem();
    // The window is compared too, because two windows can stand at the same item number in
    // different books.
    if (window == m_followedWindow && item == m_followedItem)
        return;
    m_followedWindow = window;
    m_followedItem = item;
    m_bookPane->FollowItem(item);
}

// Returning true claims the command and ends the search; false passes it on to the application. A
// claimed command may still be disabled.
bool CMainFrame::UpdateCommand(int id, CommandState& state)
{
    const int documents = static_cast<int>(Documents().size());
    switch (id) {
    case 1102: case 1103: case 1104: case 9452: {
        QDockWidget* pane = PaneOfCommand(id);
        state.enabled = true;
        state.checked = pane && pane->isVisible();
        return true;
    }
    case 9451: {
        const ICBookWindow* book = ActiveBookView();
        // A bookmark needs a positive book id and an open bookmark store. With id 0 the command is
        // disabled and the tool tip says why; with id 12 and a closed store it is disabled with
        // its usual tool tip.
        state.enabled = book && book->BookmarkBookId() > 0 && m_bookmarks->IsOpen();
        // A book file the catalogue has no copy of: a bookmark would have no
        // book to name.
        if (book && book->Provider() && book->BookmarkBookId() <= 0)
            state.toolTip = LoadString(kIdsBookmarkNeedsCatalogueCopy);
        return true;
    }
    case 9453: case 9454: {
        const ICBookWindow* book = ActiveBookView();
        // The test for a book comes first, because the history is looked up by book window.
        state.enabled = book && (id == 9453 ? HistoryOf(book).CanGoBack() : HistoryOf(book).CanGoForward());
        return true;
    }
    case 1120:
        state.enabled = true;
        state.checked = isFullScreen();
        return true;
    case 1113: // the send-to button stays enabled; its items belong to the view
    case 57665: case 1063: case 1064: case 1062: case 32825: case 32841: case 32847: case 57602: case 9420:
        state.enabled = true;
        return true;
    case 57667: case 57669: case 57670: case 57671:
        // This tests only that a help file name is known. Whether the file exists is checked in
        // ShowHelp, which reports a missing one.
        state.enabled = !m_helpFile.isEmpty();
        return true;
    case 1134: case 1136: case 1139: case 1141: {
        // Ids 1136, 1139 and 1141 stand for calendar types 2, 3 and 0, and 1134 takes the current
        // type. With type 2 set, 1134 and 1136 show the same date, but only 1136 is checked.
        const int calendar = id == 1136 ? 2 : id == 1139 ? 3 : id == 1141 ? 0 : m_app.Settings().calendarType;
        state.enabled = true;
        state.checked = id != 1134 && calendar == m_app.Settings().calendarType;
        state.hasText = true;
        state.text = CCDateConvert::TodayText(calendar, m_app.CurrentLanguage());
        return true;
    }
    case 1050: case 1066:
        state.enabled = ActiveBookView() != nullptr;
        return true;
    case 32855: case 32856:
        // These commands act on several windows, so a single open one is not enough.
        state.enabled = documents > 1;
        return true;
    // The flags are a bit mask; each of the four group commands is enabled when its own bit is
    // set.
    case 32838: state.enabled = m_documents->GroupFlags() & CDocumentArea::NewVerticalGroup; return true;
    case 32839: state.enabled = m_documents->GroupFlags() & CDocumentArea::NewHorizontalGroup; return true;
    case 32840: state.enabled = m_documents->GroupFlags() & CDocumentArea::PreviousGroup; return true;
    case 32842: state.enabled = m_documents->GroupFlags() & CDocumentArea::NextGroup; return true;
    case 1088: // the find field takes text with or without a book
        state.enabled = true;
        return true;
    case 1095: case 1114: {
        const auto* find = qobject_cast<QComboBox*>(m_ribbon->Control(1088));
        // Find in either direction needs text in the field, but not a book: without a view
        // ExecuteCommand simply does nothing.
        state.enabled = find && !find->currentText().isEmpty();
        return true;
    }
    case 1076: // the page count of the active book, "/" alone without one
        state.hasText = true;
        state.text = QStringLiteral("/");
        return true;
    // The section list and the page field follow the book view's own rules:
    // a book without sections or with a single page has nothing to choose.
    case 1082:
        // The view is tested first because m_sections still holds the state of the last view after
        // that one has closed.
        state.enabled = ActiveView() != nullptr && m_sections.IsEnabled();
        return true;
    case 1075:
        state.enabled = ActiveView() != nullptr && m_pageField.IsEnabled();
        return true;
    case 1090: case 1092:
        state.enabled = true;
        state.checked = id == 1090 ? m_wholeWord : m_matchCase;
        return true;
    case 1340: case 1341: case 1342: case 1343: case 32885: case 1328:
        state.enabled = true;
        return true;
    case 32884: {
        // A book's own style is kept in the catalogue.
        const CVeskLib3View* view = ActiveView();
        state.enabled = view && view->GetBookId() > 0;
        return true;
    }
    default:
        break;
    }
    if (InRange(id, kFirstLook, kLastLook)) {
        state.enabled = true;
        // Comparing with the one current look leaves at most one look command checked.
        state.checked = id == m_look;
        return true;
    }
    // Ids 1017 and 1018 are left out of these two ranges on purpose of the test, which claims only
    // the ids on either side.
    if (InRange(id, 1003, 1016) || InRange(id, 1019, 1022)) {
        state.enabled = true;
        return true;
    }
    return false;
}

// Keeps the same contract as UpdateCommand: true means the id was handled here, even if there was
// nothing to do, and keeps it from reaching the application.
bool CMainFrame::ExecuteCommand(int id)
{
    switch (id) {
    case 9451:
        AddBookmark();
        return true;
    case 9453: case 9454:
        GoBackOrForward(id == 9453);
        return true;
    case 1102: case 1103: case 1104: case 9452: {
        QDockWidget* pane = PaneOfCommand(id);
        if (pane->isVisible()) {
            pane->hide();
        } else {
            // Showing alone is not enough for a pane tabbed behind another; raising brings its tab
            // to the front, and its content then takes the focus.
            pane->show();
            pane->raise();
            pane->widget()->setFocus();
        }
        return true;
    }
    case 1120:
        if (isFullScreen()) {
            m_wasMaximized ? showMaximized() : showNormal();
        } else {
            // The maximized state must be read before entering full screen, since it decides which
            // state the next use of the command returns to.
            m_wasMaximized = isMaximized();
            showFullScreen();
        }
        // Esc belongs to the fields and dialogs except in full screen.
        m_leaveFullScreen->setEnabled(isFullScreen());
        return true;
    case 1136: case 1139: case 1141:
        // Only the settings object changes here. When the call comes through Command, its update
        // pass then moves the check mark and renews the text of 1134.
        m_app.Settings().calendarType = id == 1136 ? 2 : id == 1139 ? 3 : 0;
        return true;
    case 1134: case 32841:
        // Claimed without any action, so that these ids do not go on to the application.
        return true;
    case 1113: // without a book view the face only opens the menu, whose targets need a selection
        OpenSendToMenu();
        return true;
    case 1090:
        m_wholeWord = !m_wholeWord;
        return true;
    case 1092:
        m_matchCase = !m_matchCase;
        return true;
    case 1095: case 1114:
        if (CVeskLib3View* view = ActiveView()) {
            auto* find = qobject_cast<QComboBox*>(m_ribbon->Control(1088));
            // The place is remembered before the search, which may move the view away from it.
            RememberPlace(view);
            // The two find commands differ only in the third argument, true for 1095 and false for
            // 1114. Without a find field the text is empty.
            view->Find(find ? find->currentText() : QString(), id == 1095, m_wholeWord, m_matchCase);
        }
        return true;
    case 57665:
        close();
        return true;
    case 57602:
        if (QMdiSubWindow* window = m_documents->ActiveSubWindow())
            window->close();
        return true;
    case 32838: case 32839:
        m_documents->MoveToNewGroup(id == 32838 ? Qt::Horizontal : Qt::Vertical);
        return true;
    case 32840: case 32842:
        // The argument is a step among the groups: -1 for the previous one, 1 for the next.
        m_documents->MoveToGroup(id == 32840 ? -1 : 1);
        return true;
    case 32855:
        CloseDocuments(false);
        return true;
    case 32856:
        CloseDocuments(true);
        return true;
    case 32825: {
        CWindowsDialog dialog(*m_documents, this);
        dialog.exec();
        return true;
    }
    case 32847:
        ShowOptions();
        return true;
    case 9420:
        SwitchLibraryFolder();
        return true;
    case 57670:
        // The topic depends on the control that has the focus, whereas 57667 and 57671 open the
        // contents page.
        ShowHelp(CurrentHelpContext());
        return true;
    case 57667: case 57671:
        ShowHelp(HelpTopic::kContents);
        return true;
    case 57669:
        m_helpMode->Start();
        return true;
    case 1328: case 32884:
        // The argument is true for 32884, which UpdateCommand enables only for a view whose book
        // id is positive.
        OpenStyleEditor(id == 32884);
        return true;
    case 1127:
        ApplyPageColor();
        return true;
    default:
        break;
    }
    if (InRange(id, kFirstLook, kLastLook)) {
        SetLook(id, true);
        return true;
    }
    if (id == 1340 || id == 1341) {
        CCLibraryDBList dialog(m_app.CurrentLanguage(), m_app.Settings().rightToLeft, this);
        // The root changes only if the dialog was accepted with a library chosen; a negative id
        // means there is none.
        if (dialog.exec() == QDialog::Accepted && dialog.LibraryId() >= 0)
            SetLibraryRoot({1, QString::number(dialog.LibraryId()), InterfaceLanguage::PrimaryOf(m_app.CurrentLanguage())});
        return true;
    }
    if (id == 1342) {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          QStringLiteral("XML Files (*.XML *.xml);;All Files (*)"));
        // An empty path means the file dialog was cancelled, and the present root stays.
        if (!path.isEmpty())
            SetLibraryRoot({0, path, 0});
        return true;
    }
    if (id == 1343) {
        ShowCollectionAsLibrary();
        return true;
    }
    if (id == 32885) {
        const QStringList paths = QFileDialog::getOpenFileNames(this, QString(), QString(),
                                                                QStringLiteral("XML Files (*.XML *.xml);;All Files (*)"));
        if (!paths.isEmpty())
            ImportFiles(paths);
        return true;
    }
    if (InRange(id, 300, 349)) {
        SetLibraryRoot({1, QStringLiteral("5"), InterfaceLanguage::PrimaryOf(m_app.CurrentLanguage())});
        return true;
    }
    // Ids not claimed above go on to the application when the call comes from Command.
    return false;
}
