// The main frame as host of the book views: the interface language and
// calendar they show, the find field's history and progress, the contents
// panes, the send-to menus and the ribbon's section and page controls.

#include "app/window/CMainFrame.h"

#include "app/window/CCBookPane.h"
#include "app/window/CCRibbonBar.h"
#include "app/window/CVeskLib3App.h"
#include "app/window/CopyReferenceMenu.h"
#include "app/window/SendToMenu.h"
#include "app/window/SideBySideMenu.h"
#include "base/LanguageDigits.h"
#include "base/PrintfText.h"
#include "base/StringTable.h"
#include "base/UserSettings.h"
#include "base/window/CProgressWindow.h"
#include "base/window/MessageBox.h"
#include "render/send/CCVeskEditMenu.h"
#include "render/view/VeskLib3View.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

// Answers the book views' questions to the frame and carries their state into the ribbon.
// Language, calendar and copy mode are read straight from the application's settings object. The
// context menu and the ribbon's send-to menu are filled by the same helpers from m_sendTo, which
// SetWordProcessor must have created first. Section and page controls are refreshed in two steps:
// UpdateBookControlStates reads the active view into m_sections and m_pageField, then
// UpdateBookControls copies these into the widgets.
int CMainFrame::InterfaceLanguage() const
{
    return m_app.CurrentLanguage();
}

int CMainFrame::CalendarType() const
{
    return m_app.Settings().calendarType;
}

void CMainFrame::AddFindHistory(const QString& text)
{
    // Empty text changes neither the saved history nor what the find field shows.
    if (text.isEmpty())
        return;
    m_findHistory.Add(text);
    m_findHistory.Save(*OpenUserSettings());
    ShowFindHistory(text);
}

void CMainFrame::ShowFindHistory(const QString& text)
{
    auto* find = qobject_cast<QComboBox*>(m_ribbon->Control(1088));
    if (!find)
        return;
    find->clear();
    find->addItems(m_findHistory.Entries());
    // The field shows the text with no entry chosen.
    find->setCurrentIndex(-1);
    // This has to come last, because clearing the list and changing the index both rewrite the
    // edit text.
    find->setEditText(text);
}

// Returns false once a cancel has been taken from the progress window. A call with active false
// closes the window and returns true.
bool CMainFrame::FindProgress(int percent, bool active, int matchCount)
{
    if (!active) {
        m_findProgress.reset();
        return true;
    }
    // The window is made on the first active call and its texts, match count included, are set
    // then. Later calls pass on only the percentage.
    if (!m_findProgress) {
        m_findProgress = std::make_unique<CProgressWindow>(
            this, LoadString(185), FormatPrintf(LoadString(149), {LanguageDigits::Interface(matchCount)}), LoadString(7008));
    }
    m_findProgress->SetPercent(percent);
    return !m_findProgress->TakeCancel();
}

void CMainFrame::ShowBookContents(CVeskLib3View* view, bool force, bool convert)
{
    // A null view leaves the contents pane as it is.
    if (view)
        ShowBookContents(view->Provider(), force, convert);
}

void CMainFrame::OnBookViewFocused(CVeskLib3View*)
{
    UpdateCommands();
}

void CMainFrame::OnBookWindowActivated(CVeskLib3View*, bool)
{
    UpdateCommands();
}

void CMainFrame::SetWordProcessor(std::shared_ptr<ICWordProcessor> wordProcessor)
{
    // The callback shows the error followed by string 138 as a question, and gives true only for
    // Yes; closing the box counts as No.
    m_sendTo = std::make_unique<CCVeskEditMenu>(std::move(wordProcessor), [this](const QString& error) {
        return VeskMessageBox(this, error + QStringLiteral("\n\n") + LoadString(138), LoadString(57344), QMessageBox::Question,
                              QMessageBox::Yes | QMessageBox::No, m_app.Settings().rightToLeft)
            == QMessageBox::Yes;
    });
}

void CMainFrame::ShowBookContextMenu(CVeskLib3View* view, const QPoint& globalPos)
{
    UpdateCommands();
    QMenu menu(this);
    // The menu runs its own event loop, in which the view may be destroyed. The guarded pointer
    // then turns null and the chosen command is dropped.
    QPointer<CVeskLib3View> target(view);
    FillSendToMenu(menu, *m_sendTo, view->HasSelection(), [target](int id) {
        if (target)
            target->ExecuteCommand(id);
    });
    AddCopyReferenceMenu(menu, CopyReferenceMode(), [this](int mode) { SetCopyReferenceMode(mode); });
    menu.exec(globalPos);
}

int CMainFrame::CopyReferenceMode() const
{
    return m_app.Settings().copyReference;
}

void CMainFrame::SetCopyReferenceMode(int mode)
{
    // The settings object serves CopyReferenceMode at once, while the stored value is for later
    // runs, so both are written.
    m_app.Settings().copyReference = mode;
    OpenUserSettings()->setValue(QStringLiteral("Settings/CopyReference"), mode);
}

void CMainFrame::FillCopyToMenu()
{
    auto* button = qobject_cast<QToolButton*>(m_ribbon->Control(CVeskLib3View::IdCopyTo));
    if (!button || !button->menu())
        return;
    // The active window's own rule for the button says whether it has a selection to send.
    ICDocumentWindow* document = ActiveDocument();
    CommandState state;
    const bool hasSelection = document && document->UpdateCommand(CVeskLib3View::IdCopyTo, state) && state.enabled;
    // Unlike the context menu, which calls its view directly, the choice goes through Command and
    // so reaches whichever document is active by then.
    FillSendToMenu(*button->menu(), *m_sendTo, hasSelection, [this](int id) { Command(id); });
    AddCopyReferenceMenu(*button->menu(), CopyReferenceMode(), [this](int mode) { SetCopyReferenceMode(mode); });
}

void CMainFrame::FillSideBySideMenuOfActiveView()
{
    auto* button = qobject_cast<QToolButton*>(m_ribbon->Control(CVeskLib3View::IdSideBySide));
    if (button && button->menu())
        FillSideBySideMenu(*button->menu(), dynamic_cast<CVeskLib3View*>(ActiveDocument()), InterfaceLanguage());
}

void CMainFrame::OpenSendToMenu()
{
    if (auto* button = qobject_cast<QToolButton*>(m_ribbon->Control(CVeskLib3View::IdCopyTo)))
        button->showMenu();
}

void CMainFrame::UpdateBookControlStates()
{
    // Without an active view both objects keep their last state, so readers such as UpdateCommand
    // test ActiveView first.
    if (CVeskLib3View* view = ActiveView()) {
        m_sections.Update(*view);
        m_pageField.Update(*view);
    }
}

void CMainFrame::UpdateBookControls()
{
    CVeskLib3View* view = ActiveView();
    auto* sections = qobject_cast<QComboBox*>(m_ribbon->Control(1082));
    auto* page = qobject_cast<QLineEdit*>(m_ribbon->Control(1075));
    if (!view) {
        // No book window: no section or page of a closed book stays behind.
        if (sections && sections->count() > 0) {
            // Signals are blocked so that emptying the list is not taken for a choice of section.
            sections->blockSignals(true);
            sections->clear();
            sections->blockSignals(false);
        }
        if (page && !page->text().isEmpty())
            page->clear();
        m_pageField.Clear();
        ShowPageColor();
        return;
    }
    if (sections) {
        const QList<CCSectionChooser::Entry>& entries = m_sections.Entries();
        // The list is refilled only if the count or a title differs. With A, C shown and A, B
        // wanted, the loop stops at index 1 and the list is rebuilt.
        bool same = sections->count() == entries.size();
        for (int i = 0; same && i < entries.size(); ++i)
            same = sections->itemText(i) == entries[i].title;
        sections->blockSignals(true);
        if (!same) {
            sections->clear();
            for (const CCSectionChooser::Entry& entry : entries)
                sections->addItem(entry.title);
        }
        // While the drop-down is open the selection stays where the user has moved it.
        if (!sections->view()->isVisible())
            sections->setCurrentIndex(m_sections.Selected());
        sections->blockSignals(false);
    }
    if (page) {
        // A page number being typed is not overwritten; the field catches up on a pass after it
        // loses the focus.
        if (!page->hasFocus() && page->text() != m_pageField.Text())
            page->setText(m_pageField.Text());
    }
    ShowPageColor();
}
