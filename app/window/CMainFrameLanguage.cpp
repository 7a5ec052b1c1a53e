// The main frame's interface language and direction: switching the
// language module, mirroring the panes and bars for right-to-left, and
// help by context in the language's help page.

#include "app/window/CMainFrame.h"

#include "app/core/HelpTopic.h"
#include "base/InterfaceLanguage.h"
#include "base/PrintfText.h"
#include "base/Reporter.h"
#include "base/UserSettings.h"
#include "app/window/CCBookPane.h"
#include "textutil/window/CCComboBox.h"
#include "app/window/CCRibbonBar.h"
#include "app/window/CCRibbonStatusBar.h"
#include "search/window/CCSearchPane.h"
#include "app/window/CDocumentArea.h"
#include "app/window/CHelpViewer.h"
#include "base/window/CommandTable.h"
#include "app/window/ControlCommand.h"
#include "app/window/COptionsDialog.h"
#include "app/window/CVeskLib3App.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QMdiSubWindow>

// Switches the interface to another language while the program runs and keeps what the user had
// open. UseLanguage makes the strings, direction and language id current; SwitchLanguage then has
// RemakeTexts build the panes and bars anew, ShowLanguageTexts renew the titles and documents, and
// FinishLanguage turn painting back on and announce the change. The order matters, since each step
// reads the strings and settings left by the one before. The help methods use the help file that
// was found along with the language.
bool CMainFrame::UseLanguage(int langId, bool reportErrors)
{
    LanguageTable& table = m_app.Languages();
    LanguageEntry* entry = table.Find(langId);
    if (!entry)
        return false;
    m_helpFile = table.HelpFile(*entry, m_app.ProgramFile());

    // A module is loaded on first use and then kept in its table entry, so choosing the language
    // again does not load it again. If loading fails, the strings, direction and language id in
    // use stay.
    if (!entry->IsBuiltIn() && !entry->module) {
        LanguageModule::Status status = LanguageModule::Status::LoadFailed;
        std::unique_ptr<LanguageModule> module = LanguageModule::Load(table.ModuleFile(*entry), &status);
        if (!module) {
            if (reportErrors)
                ReportMessage(LoadString(154), MessageKind::Warning);
            return false;
        }
        entry->module = std::move(module);
    }

    // The built-in language has no module and is selected by a null table. Otherwise the strings
    // belong to the module, which the entry keeps.
    SetCurrentStringTable(entry->IsBuiltIn() ? nullptr : entry->module->Strings());
    // Without Qt's file its own dialogs keep their English texts; nothing else is lost.
    m_qtTexts.Apply(langId);
    m_app.Settings().rightToLeft = entry->rightToLeft;
    // Only the low 16 bits are the language id: 0x10409 becomes 0x0409, which is 1033.
    m_app.SetCurrentLanguage(langId & 0xFFFF);
    return true;
}

bool CMainFrame::UseStartLanguage()
{
    // The stored language, then its primary language with the default
    // sub-language, then English, silently.
    const int wanted = m_app.Settings().applicationLanguage;
    // For 2057 (0x0809) the primary language is 9, which gives 0x0409, or 1033.
    const int primaryDefault = InterfaceLanguage::PrimaryOf(wanted) | 0x400;
    // The second attempt is skipped if it would repeat the first. The result is false only if
    // English cannot be used either.
    return UseLanguage(wanted, false) || (primaryDefault != wanted && UseLanguage(primaryDefault, false))
        || UseLanguage(1033, false);
}

bool CMainFrame::SwitchLanguage(int langId, bool reloadAccelerators, bool reportErrors)
{
    Q_UNUSED(reloadAccelerators); // shortcuts are fixed keys, not language resources
    if (!UseLanguage(langId, reportErrors))
        return false;
    // The frame takes the focus itself because RemakeTexts destroys the panes, one of which may
    // hold it.
    setFocus();
    // Painting stays off until FinishLanguage turns it on again, so the half-built panes and bars
    // are not seen.
    setUpdatesEnabled(false);
    const CDocumentArea::Layout groups = m_documents->SaveLayout();
    RemakeTexts(m_app.Settings().rightToLeft);
    ShowLanguageTexts();
    m_documents->RestoreLayout(groups);
    FinishLanguage();
    return true;
}

void CMainFrame::ShowLanguageTexts()
{
    // The system's title is made of both: the program's name goes first.
    QApplication::setApplicationDisplayName(LoadString(57344));
    // Only the first line of the string is the title: "A\nB" gives "A".
    setWindowTitle(LoadString(1).section(u'\n', 0, 0));
    for (QMdiSubWindow* window : Documents()) {
        if (auto* document = dynamic_cast<ICDocumentWindow*>(window->widget())) {
            // Windows of kind 1 take their title from the string table; for other kinds it is left
            // to RefreshTexts.
            if (document->DocumentKind() == 1)
                window->setWindowTitle(LoadString(125));
            document->RefreshTexts();
        }
    }
    ApplyLayoutDirection(m_app.Settings().rightToLeft);
}

void CMainFrame::FinishLanguage()
{
    m_app.RefillSkins();
    RefillSkinsCombo();
    setUpdatesEnabled(true);
    UpdateCommands();
    // The signal comes last, so its receivers find the skins, commands and texts already in the
    // new language.
    Q_EMIT LanguageSwitched(m_app.CurrentLanguage());
}

// Destroys the panes and creates them again in the current language, then puts back their layout,
// the search text and the book shown. All three have to be read before DestroyPanes.
void CMainFrame::RemakeTexts(bool rightToLeft)
{
    const QByteArray layout = saveState();
    // The shared pointer keeps the book's provider alive while no pane holds it.
    const std::shared_ptr<ICBookDP> shownBook = m_bookPane ? m_bookPane->Provider() : nullptr;
    // The query being written survives the search pane's remaking.
    auto* search = qobject_cast<CCSearchPane*>(m_panes[2] ? m_panes[2]->widget() : nullptr);
    const QString query = search ? search->SearchBox()->currentText() : QString();
    DestroyPanes();
    m_panesPending = false;
    CreatePanes();
    if (auto* remade = qobject_cast<CCSearchPane*>(m_panes[2]->widget()))
        remade->SearchBox()->setCurrentText(query);
    restoreState(layout);
    // Mirroring follows restoreState, because the saved layout still has the panes on their old
    // sides and would undo an earlier move.
    FacePanesTo(rightToLeft);
    m_bookPane->SetBook(true, false, shownBook);
    // Forgetting the item lets the next FollowReadingPosition move the new contents pane, though
    // the reader has not moved.
    m_followedItem = -1;
    m_commands->Retranslate();
    m_ribbon->Rebuild();
    m_statusBar->Rebuild();
    FillRibbonChoices();
}

void CMainFrame::FacePanesTo(bool rightToLeft)
{
    // The sides are swapped only when the direction differs from the one the panes were last
    // arranged for. Going from one right-to-left language to another moves nothing.
    if (rightToLeft != m_panesRightToLeft) {
        MirrorPaneSides();
        m_panesRightToLeft = rightToLeft;
    }
}

void CMainFrame::ChooseLanguage(int langId)
{
    if (langId == m_app.CurrentLanguage())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SwitchLanguage(langId, true, true);
    QApplication::restoreOverrideCursor();
    // The language actually in use is stored, not the one asked for. After a failed switch this is
    // the old one, and the combo box below returns to it.
    m_app.Settings().applicationLanguage = m_app.CurrentLanguage();
    OpenUserSettings()->setValue(QStringLiteral("Settings/ApplicationLanguage"), m_app.CurrentLanguage());
    if (QComboBox* languages = m_ribbon->LanguageCombo())
        languages->setCurrentIndex(languages->findData(m_app.CurrentLanguage()));
}

void CMainFrame::ApplyLayoutDirection(bool rightToLeft)
{
    QApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

void CMainFrame::ShowHelp(int context)
{
    if (!QFileInfo::exists(m_helpFile)) {
        ReportMessage(FormatPrintf(LoadString(7010), {m_helpFile}), MessageKind::Warning);
        return;
    }
    // The viewer is created on first use, owned by the frame and used again for later topics.
    if (!m_helpViewer)
        m_helpViewer = new CHelpViewer(this);
    m_helpViewer->ShowTopic(HelpTopic::Address(m_helpFile, context), m_app.Settings().rightToLeft);
}

CHelpViewer* CMainFrame::HelpViewer() const
{
    return m_helpViewer;
}

// Finds the topic for the focused control if it lies in the ribbon or the status bar; any other
// focus, or none, gives the contents page.
int CMainFrame::CurrentHelpContext() const
{
    QWidget* focus = focusWidget();
    for (QWidget* bar : {static_cast<QWidget*>(m_ribbon), static_cast<QWidget*>(m_statusBar)}) {
        if (focus && bar->isAncestorOf(focus))
            return ControlHelpContext(bar, focus);
    }
    return HelpTopic::kContents;
}

void CMainFrame::OnHelpChosen(QWidget* widget, const QPoint& pos)
{
    int context = HelpTopic::kContents;
    // The position is relative to the clicked widget. mapTo needs the bar to be that widget or an
    // ancestor of it, which the condition ensures.
    if (widget == m_ribbon || m_ribbon->isAncestorOf(widget))
        context = m_ribbon->HelpHitTest(widget->mapTo(m_ribbon, pos));
    else if (widget == m_statusBar || m_statusBar->isAncestorOf(widget))
        context = m_statusBar->HelpHitTest(widget->mapTo(m_statusBar, pos));
    // The click is still being delivered: the help window comes up after it.
    QMetaObject::invokeMethod(this, [this, context] { ShowHelp(context); }, Qt::QueuedConnection);
}

void CMainFrame::ShowOptions()
{
    COptionsDialog dialog(*m_commands, *m_ribbon, m_app.Settings().rightToLeft, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The accepted choice is applied to the ribbon at once and also stored; cancelling the dialog
    // changes neither.
    m_ribbon->SetQuickAccess(dialog.QuickAccess());
    WriteQuickAccess(*OpenUserSettings(), dialog.QuickAccess());
}

// Swaps the left and right dock columns, keeping their order, tab groups, hidden panes and sizes.
// Floating panes and those docked at the top or bottom stay where they are.
void CMainFrame::MirrorPaneSides()
{
    // The docked panes of each side from top to bottom (pane order where the
    // frame has no geometry yet); a tab group moves with its first pane.
    QList<QDockWidget*> sides[2];
    QList<std::pair<QDockWidget*, QDockWidget*>> tabbed;
    for (QDockWidget* dock : m_panes) {
        const Qt::DockWidgetArea area = dockWidgetArea(dock);
        if (dock->isFloating() || (area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea))
            continue;
        QList<QDockWidget*>& side = sides[area == Qt::LeftDockWidgetArea ? 0 : 1];
        // A pane tabbed with one already listed is noted with that host instead of being listed
        // itself. With A and B tabbed on the left and C on the right, the lists hold A and C, and
        // B is paired with A; afterwards C is on the left and A with B on the right.
        const auto host = std::find_if(side.cbegin(), side.cend(),
                                       [this, dock](QDockWidget* first) { return tabifiedDockWidgets(first).contains(dock); });
        if (host != side.cend())
            tabbed.append(std::pair{*host, dock});
        else
            side.append(dock);
    }
    struct Kept {
        QDockWidget* dock;
        bool hidden;
        QSize size;
    };
    QList<Kept> kept;
    for (QList<QDockWidget*>& side : sides) {
        // The sort is stable, so panes with equal tops keep their pane order.
        std::stable_sort(side.begin(), side.end(),
                         [](const QDockWidget* a, const QDockWidget* b) { return a->geometry().top() < b->geometry().top(); });
        // Sizes and hidden flags are recorded here because docking the panes anew can change them.
        for (QDockWidget* dock : side)
            kept.append(Kept{dock, dock->isHidden(), dock->size()});
    }
    // The right column first joins the left one, then the left panes leave for the right.
    for (QDockWidget* dock : sides[1])
        addDockWidget(Qt::LeftDockWidgetArea, dock, Qt::Vertical);
    for (QDockWidget* dock : sides[0])
        addDockWidget(Qt::RightDockWidgetArea, dock, Qt::Vertical);
    // The hosts are in their new column by now, so their tabs can join them there.
    for (const auto& [host, dock] : tabbed)
        tabifyDockWidget(host, dock);
    QList<QDockWidget*> shown;
    QList<int> widths;
    QList<int> heights;
    for (const Kept& pane : kept) {
        pane.dock->setHidden(pane.hidden);
        // Hidden panes are left out of all three lists together, since resizeDocks pairs panes and
        // sizes by position.
        if (!pane.hidden) {
            shown.append(pane.dock);
            widths.append(pane.size.width());
            heights.append(pane.size.height());
        }
    }
    // Sizes are restored only in a visible frame, where the panes have been laid out and the
    // recorded sizes mean something.
    if (isVisible() && !shown.isEmpty()) {
        resizeDocks(shown, widths, Qt::Horizontal);
        resizeDocks(shown, heights, Qt::Vertical);
    }
}
