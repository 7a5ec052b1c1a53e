#include "app/window/CMainFrame.h"

#include "app/core/CollectionLibraryXml.h"
#include "app/core/HelpTopic.h"
#include "app/core/ImportFileKind.h"
#include "app/core/InterfaceLanguage.h"
#include "app/core/PrintfText.h"
#include "app/core/LibraryNodeBook.h"
#include "app/core/OpenBooks.h"
#include "app/core/ProviderGuid.h"
#include "app/core/QuickAccessList.h"
#include "app/core/Reporter.h"
#include "app/core/StringTable.h"
#include "app/core/UserSettings.h"
#include "app/core/ZoomSteps.h"
#include "app/window/CAboutDialog.h"
#include "app/window/CCCollectionDlg.h"
#include "app/window/CCBookPane.h"
#include "app/window/CCColorButton.h"
#include "app/window/CCLibraryDBList.h"
#include "app/window/CCLibraryPane.h"
#include "app/window/CCRibbonBar.h"
#include "app/window/CCRibbonStatusBar.h"
#include "app/window/CCSearchPane.h"
#include "app/window/CContextHelpMode.h"
#include "app/window/CDocumentArea.h"
#include "app/window/CHelpViewer.h"
#include "app/window/COptionsDialog.h"
#include "app/window/CVeskLib3App.h"
#include "app/window/CWindowsDialog.h"
#include "app/window/CommandTable.h"
#include "app/window/ControlCommand.h"
#include "app/window/LookPalette.h"
#include "render/view/VeskLib3View.h"
#include "search/BookImporter.h"
#include "search/CCDomain.h"
#include "store/CCLibraryTreeSource.h"
#include "textutil/CCDateConvert.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kUpdateIntervalMs = 200;

bool InRange(int id, int first, int last) { return id >= first && id <= last; }

} // namespace

CMainFrame::CMainFrame(CVeskLib3App& app)
    : m_app(app)
    , m_commands(new CCommandTable(this))
    , m_libraryTreeBuilder([](const LibraryRootDescriptor& root) {
        CCLibraryTreeSource source;
        source.SetSource(root.kind, root.text, root.language);
        return source.GetRoot();
    })
{
    setObjectName(QStringLiteral("mainFrame"));
}

CMainFrame::~CMainFrame()
{
    // Children die after this body; their signals must not reach a half-destroyed frame.
    if (BookViewHost() == this)
        SetBookViewHost(nullptr);
    disconnect(qApp, nullptr, this, nullptr);
    if (m_documents)
        m_documents->disconnect(this);
}

QDockWidget* CMainFrame::Pane(int paneId) const
{
    switch (paneId) {
    case kLibraryPane: return m_panes[0];
    case kBookPane: return m_panes[1];
    case kSearchPane: return m_panes[2];
    case kLinkPane: return m_panes[3];
    default: return nullptr;
    }
}

bool CMainFrame::Create()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    auto settings = OpenUserSettings();
    m_lookColor = QColor();
    const int storedColor = settings->value(QStringLiteral("Settings/ApplicationLookColor"), -1).toInt();
    if (storedColor != -1)
        m_lookColor = QColor(static_cast<QRgb>(storedColor));
    SetLook(settings->value(QStringLiteral("Settings/ApplicationLook"), kDefaultLook).toInt(), false);

    m_documents = new CDocumentArea(this);
    m_documents->setObjectName(QStringLiteral("documents"));
    m_documents->SetBackground(QApplication::palette().color(QPalette::Mid));
    setCentralWidget(m_documents);
    connect(m_documents, &CDocumentArea::TabMenuRequested, this, &CMainFrame::ShowTabMenu);
    connect(m_documents, &CDocumentArea::TabDropped, this, &CMainFrame::ShowTabDropMenu);

    m_ribbon = new CCRibbonBar(*m_commands, this);
    setMenuWidget(m_ribbon);
    connect(m_ribbon, &CCRibbonBar::MenuAboutToShow, this, [this](int) { UpdateCommands(); });
    m_ribbon->SetQuickAccess(ReadQuickAccess(*settings, [this](int id) { return m_ribbon->CanQuickAccess(id); }));
    connect(m_ribbon, &CCRibbonBar::QuickAccessChanged, this,
            [this] { WriteQuickAccess(*OpenUserSettings(), m_ribbon->QuickAccess()); });
    // The options dialog runs after the customise menu has closed.
    connect(m_ribbon, &CCRibbonBar::CustomizeRequested, this, [this] { Command(32847); }, Qt::QueuedConnection);
    m_statusBar = new CCRibbonStatusBar(*m_commands, this);
    setStatusBar(m_statusBar);
    connect(m_statusBar, &CCRibbonStatusBar::ZoomSliderMoved, this, &CMainFrame::OnZoomSliderMoved);
    FillRibbonChoices();

    setDockNestingEnabled(true);
    CreatePanes();
    if (!m_panes[0] || !m_panes[1] || !m_panes[2] || !m_panes[3])
        return false;

    connect(m_commands, &CCommandTable::Triggered, this, &CMainFrame::Command);
    SetBookViewHost(this);
    connect(m_documents, &CDocumentArea::ActiveSubWindowChanged, this, &CMainFrame::OnDocumentActivated);
    connect(qApp, &QApplication::focusChanged, this, &CMainFrame::UpdateCommands);
    m_updateTimer = new QTimer(this);
    m_updateTimer->setInterval(kUpdateIntervalMs);
    connect(m_updateTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommands);
    m_updateTimer->start();

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { Command(57670); });
    m_commands->Action(57670)->setShortcut(QKeySequence(Qt::Key_F1));
    // The tab menus' commands take part in every update pass from the start,
    // so their first menu does not show them disabled.
    for (int id : {57602, 32856, 32855, 32839, 32838, 32842, 32840, 32841})
        m_commands->Action(id);
    m_commands->Action(57670)->setShortcutContext(Qt::WidgetShortcut);
    auto* helpMode = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
    connect(helpMode, &QShortcut::activated, this, [this] { Command(57669); });
    m_commands->Action(57669)->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    m_commands->Action(57669)->setShortcutContext(Qt::WidgetShortcut);
    for (int id : {57667, 57671}) // commands without a control, offered for the quick-access toolbar
        m_commands->Action(id);
    m_helpMode = new CContextHelpMode(this);
    connect(m_helpMode, &CContextHelpMode::Chosen, this, &CMainFrame::OnHelpChosen);

    const QStyle* style = QApplication::style();
    const int button = style->pixelMetric(QStyle::PM_TitleBarHeight);
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    setMinimumSize(2 * (2 * button + frame + 200), button + 2 * frame + 460);

    // The interface language at start-up: the stored one, then its primary
    // language with the default sub-language, then English, silently.
    const int wanted = m_app.Settings().applicationLanguage;
    const int primaryDefault = InterfaceLanguage::PrimaryOf(wanted) | 0x400;
    if (!SwitchLanguage(wanted, false, false) && !(primaryDefault != wanted && SwitchLanguage(primaryDefault, false, false)))
        SwitchLanguage(1033, false, false);
    UpdateCommands();
    return true;
}

void CMainFrame::CreatePanes()
{
    struct PaneSpec {
        int id;
        int caption;
        Qt::DockWidgetAreas areas;
    };
    const PaneSpec specs[4] = {
        {kLibraryPane, 105, Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::TopDockWidgetArea},
        {kBookPane, 106, Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea},
        {kSearchPane, 159, Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea},
        {kLinkPane, 108, Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea},
    };
    m_libraryPane = new CCLibraryPane([this](const QString& title, const std::shared_ptr<ICTreeNode<QString>>& node) {
        OpenLibraryBook(title, node);
    });
    m_libraryPane->SetRoot(m_libraryTree);
    m_bookPane = new CCBookPane([this](const QUuid& book, int item) {
        ICBookWindow* view = ActiveBookView();
        if (view && ProviderGuid(view->Provider().get()) == book)
            view->GoToItem(item);
    });
    connect(m_libraryPane, &CCLibraryPane::BookContentsWanted, this, [this] { m_bookPane->Tabs()->show(); });
    connect(m_libraryPane, &CCLibraryPane::OpenRequestHandled, this, [this] { m_bookPane->update(); });
    CCSearchPane::Context searchContext;
    searchContext.resultsWindow = [this] { return m_app.FindOrOpenDocument(1, LoadString(125), false); };
    searchContext.collectionContext = [this] { return m_app.CollectionDialogContext(); };
    QWidget* contents[4] = {m_libraryPane, m_bookPane, new CCSearchPane(std::move(searchContext)), new QWidget};
    for (int i = 0; i < 4; ++i) {
        auto* dock = new QDockWidget(LoadString(specs[i].caption), this);
        dock->setObjectName(QStringLiteral("pane%1").arg(specs[i].id));
        dock->setAllowedAreas(specs[i].areas);
        dock->setWidget(contents[i]);
        m_panes[i] = dock;
    }
    addDockWidget(Qt::LeftDockWidgetArea, m_panes[0]);
    addDockWidget(Qt::LeftDockWidgetArea, m_panes[1]);
    splitDockWidget(m_panes[0], m_panes[1], Qt::Vertical);
    addDockWidget(Qt::RightDockWidgetArea, m_panes[2]);
    resizeDocks({m_panes[0], m_panes[2]}, {260, 280}, Qt::Horizontal);
    m_panes[3]->setFloating(true);
    m_panes[3]->hide();
    m_panes[0]->show();
    m_panes[0]->raise();
}

void CMainFrame::DestroyPanes()
{
    for (QDockWidget*& dock : m_panes) {
        removeDockWidget(dock);
        delete dock;
        dock = nullptr;
    }
    m_libraryPane = nullptr;
    m_bookPane = nullptr;
}

void CMainFrame::FillRibbonChoices()
{
    QComboBox* languages = m_ribbon->LanguageCombo();
    languages->blockSignals(true);
    languages->clear();
    for (const auto& [langId, entry] : m_app.Languages().Entries()) {
        languages->addItem(entry.displayName, langId);
        if (langId == m_app.CurrentLanguage())
            languages->setCurrentIndex(languages->count() - 1);
    }
    languages->blockSignals(false);
    // The switch rebuilds the ribbon, combo included, so it runs after the signal.
    connect(languages, &QComboBox::activated, this, [this, languages](int index) {
        const int langId = languages->itemData(index).toInt();
        QMetaObject::invokeMethod(this, [this, langId] { ChooseLanguage(langId); }, Qt::QueuedConnection);
    });

    RefillSkinsCombo();
    if (auto* sections = qobject_cast<QComboBox*>(m_ribbon->Control(1082))) {
        connect(sections, &QComboBox::activated, this, [this](int index) {
            if (CVeskLib3View* view = ActiveView())
                m_sections.Choose(*view, index);
        });
    }
    if (auto* page = qobject_cast<QLineEdit*>(m_ribbon->Control(1075))) {
        connect(page, &QLineEdit::returnPressed, this, [this, page] {
            if (CVeskLib3View* view = ActiveView())
                m_pageField.Enter(*view, page->text());
        });
    }
    if (auto* find = qobject_cast<QComboBox*>(m_ribbon->Control(1088))) {
        connect(find->lineEdit(), &QLineEdit::returnPressed, this, [this] { Command(1095); });
    }
    QComboBox* looks = m_ribbon->StyleCombo();
    connect(looks, &QComboBox::activated, this, [this, looks](int index) { SetLook(looks->itemData(index).toInt(), true); });
    connect(m_ribbon->ColorButton(1062), &CCColorButton::ColorChosen, this, &CMainFrame::SetLookColor);
}

void CMainFrame::RefillSkinsCombo()
{
    QComboBox* looks = m_ribbon->StyleCombo();
    if (!looks)
        return;
    looks->blockSignals(true);
    looks->clear();
    for (const auto& [lookId, name] : m_app.Skins())
        looks->addItem(name, lookId);
    looks->setCurrentIndex(looks->findData(m_look));
    looks->blockSignals(false);
}

void CMainFrame::SetLook(int lookId, bool persist)
{
    if (!InRange(lookId, kFirstLook, kLastLook))
        lookId = kDefaultLook;
    m_look = lookId;
    const QPalette palette = LookPalette(lookId, m_lookColor);
    QApplication::setPalette(palette);
    if (m_documents)
        m_documents->SetBackground(palette.color(QPalette::Mid));
    if (m_ribbon) {
        if (QComboBox* looks = m_ribbon->StyleCombo())
            looks->setCurrentIndex(looks->findData(m_look));
    }
    if (persist)
        OpenUserSettings()->setValue(QStringLiteral("Settings/ApplicationLook"), m_look);
}

void CMainFrame::SetLookColor(QColor color)
{
    m_lookColor = color;
    OpenUserSettings()->setValue(QStringLiteral("Settings/ApplicationLookColor"),
                                 color.isValid() ? static_cast<int>(color.rgb() & 0xFFFFFF) : -1);
    SetLook(kDefaultLook, true);
}

void CMainFrame::SetLibraryRoot(const LibraryRootDescriptor& root)
{
    m_libraryRoot = root;
    m_libraryTree = m_libraryTreeBuilder ? m_libraryTreeBuilder(root) : nullptr;
    if (m_libraryPane)
        m_libraryPane->SetRoot(m_libraryTree);
}

void CMainFrame::ShowCollectionAsLibrary()
{
    CCCollectionDlg dialog(CCCollectionDlg::DomainMode, m_app.CollectionDialogContext(), this);
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenName().isEmpty())
        return;
    CCDomain<long> domains;
    domains.Load(1);
    const auto& ids = domains.GetIds(dialog.ChosenName());
    const QString xml = CollectionLibraryXml(dialog.ChosenName(), std::set<int>(ids.begin(), ids.end()),
                                             InterfaceLanguage::PrimaryOf(m_app.CurrentLanguage()));
    SetLibraryRoot({2, xml, 0});
}

void CMainFrame::ImportFiles(const QStringList& paths)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    vesk::BookImporter importer;
    for (const QString& path : paths) {
        switch (ClassifyImportFile(path)) {
        case ImportFileKind::Book:
            if (importer.ImportBook(path) == 0)
                ReportMessage(importer.LastError(), MessageKind::Warning);
            break;
        case ImportFileKind::Library:
            if (!importer.ImportLibraryFile(path))
                ReportMessage(importer.LastError(), MessageKind::Warning);
            break;
        case ImportFileKind::PeripheralInfo: // no import routine for these
        case ImportFileKind::Unsupported:
            ReportMessage(FormatPrintf(LoadString(7012), {path}), MessageKind::Warning);
            break;
        }
    }
    if (!importer.Finish())
        ReportMessage(importer.LastError(), MessageKind::Warning);
    QApplication::restoreOverrideCursor();
    SetLibraryRoot(m_libraryRoot);
}

void CMainFrame::OpenLibraryBook(const QString& title, const std::shared_ptr<ICTreeNode<QString>>& node)
{
    bool alreadyOpen = false;
    QWidget* document = m_app.FindOrOpenDocument(0, title, false, &alreadyOpen);
    auto* book = dynamic_cast<ICBookWindow*>(document);
    if (alreadyOpen || !book)
        return;
    const int bookId = LibraryNodeBookId(node.get());
    if (bookId < 0)
        return;
    m_app.LoadBook(document, bookId, false);
    ShowBookContents(book->Provider(), false, false);
}

QList<QMdiSubWindow*> CMainFrame::Documents() const
{
    return m_documents ? m_documents->SubWindows() : QList<QMdiSubWindow*>();
}

ICDocumentWindow* CMainFrame::ActiveDocument() const
{
    QMdiSubWindow* window = m_documents ? m_documents->ActiveSubWindow() : nullptr;
    return window ? dynamic_cast<ICDocumentWindow*>(window->widget()) : nullptr;
}

ICBookWindow* CMainFrame::ActiveBookView() const
{
    return dynamic_cast<ICBookWindow*>(ActiveDocument());
}

CVeskLib3View* CMainFrame::ActiveView() const
{
    return dynamic_cast<CVeskLib3View*>(ActiveDocument());
}

int CMainFrame::InterfaceLanguage() const
{
    return m_app.CurrentLanguage();
}

void CMainFrame::AddFindHistory(const QString& text)
{
    auto* find = qobject_cast<QComboBox*>(m_ribbon->Control(1088));
    if (!find || text.isEmpty())
        return;
    const int existing = find->findText(text);
    if (existing >= 0)
        find->removeItem(existing);
    find->insertItem(0, text);
    find->setCurrentIndex(0);
}

bool CMainFrame::FindProgress(int percent, bool active, int matchCount)
{
    if (active)
        statusBar()->showMessage(QStringLiteral("%1 - %2%").arg(FormatPrintf(LoadString(149), {QString::number(matchCount)})).arg(percent));
    else
        statusBar()->clearMessage();
    return true;
}

void CMainFrame::ShowBookContents(CVeskLib3View* view, bool force, bool convert)
{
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

void CMainFrame::ShowBookContextMenu(CVeskLib3View*, const QPoint& globalPos)
{
    UpdateCommands();
    QMenu menu(this);
    menu.addAction(m_commands->Action(57634));
    menu.addAction(m_commands->Action(1110));
    menu.exec(globalPos);
}

void CMainFrame::UpdateBookControlStates()
{
    if (CVeskLib3View* view = ActiveView()) {
        m_sections.Update(*view);
        m_pageField.Update(*view);
    }
}

void CMainFrame::UpdateBookControls()
{
    CVeskLib3View* view = ActiveView();
    if (auto* sections = qobject_cast<QComboBox*>(m_ribbon->Control(1082)); sections && view) {
        const QList<CCSectionChooser::Entry>& entries = m_sections.Entries();
        bool same = sections->count() == entries.size();
        for (int i = 0; same && i < entries.size(); ++i)
            same = sections->itemText(i) == entries[i].title;
        sections->blockSignals(true);
        if (!same) {
            sections->clear();
            for (const CCSectionChooser::Entry& entry : entries)
                sections->addItem(entry.title);
        }
        if (!sections->view()->isVisible())
            sections->setCurrentIndex(m_sections.Selected());
        sections->blockSignals(false);
    }
    if (auto* page = qobject_cast<QLineEdit*>(m_ribbon->Control(1075)); page && view) {
        if (!page->hasFocus() && page->text() != m_pageField.Text())
            page->setText(m_pageField.Text());
    }
}

void CMainFrame::OnDocumentActivated()
{
    if (!m_bookPane)
        return;
    if (ICBookWindow* book = ActiveBookView()) {
        if (!m_restoring)
            ShowBookContents(book->Provider(), false, false);
    } else {
        m_bookPane->Clear();
    }
    UpdateCommands();
}

void CMainFrame::ShowBookContents(const std::shared_ptr<ICBookDP>& provider, bool force, bool convert)
{
    if (!m_bookPane)
        return;
    m_bookPane->SetBook(force, convert, provider);
    m_bookPane->Tabs()->show();
}

void CMainFrame::Command(int id)
{
    ICDocumentWindow* document = ActiveDocument();
    if (!(document && document->ExecuteCommand(id)) && !ExecuteCommand(id))
        m_app.ExecuteCommand(id);
    UpdateCommands();
}

void CMainFrame::UpdateCommands()
{
    ICDocumentWindow* document = ActiveDocument();
    UpdateBookControlStates();
    for (int id : m_commands->Ids()) {
        CommandState state;
        if (!(document && document->UpdateCommand(id, state)) && !UpdateCommand(id, state))
            m_app.UpdateCommand(id, state);
        QAction* action = m_commands->Find(id);
        action->setEnabled(state.enabled);
        if (action->isCheckable())
            action->setChecked(state.checked);
        if (state.hasText && action->text() != state.text)
            action->setText(state.text);
    }
    UpdateZoom();
    UpdateBookControls();
}

bool CMainFrame::UpdateCommand(int id, CommandState& state)
{
    const int documents = static_cast<int>(Documents().size());
    switch (id) {
    case 1102: case 1103: case 1104: {
        QDockWidget* pane = m_panes[id - 1102];
        state.enabled = true;
        state.checked = pane && pane->isVisible();
        return true;
    }
    case 1120:
        state.enabled = true;
        state.checked = isFullScreen();
        return true;
    case 1113: // the send-to button stays enabled; its items belong to the view
    case 57665: case 1063: case 1064: case 1062: case 32825: case 32841: case 32847: case 57602:
        state.enabled = true;
        return true;
    case 57667: case 57669: case 57670: case 57671:
        state.enabled = !m_helpFile.isEmpty();
        return true;
    case 1134: case 1136: case 1139: case 1141: {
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
        state.enabled = documents > 1;
        return true;
    case 32838: state.enabled = m_documents->GroupFlags() & CDocumentArea::NewVerticalGroup; return true;
    case 32839: state.enabled = m_documents->GroupFlags() & CDocumentArea::NewHorizontalGroup; return true;
    case 32840: state.enabled = m_documents->GroupFlags() & CDocumentArea::PreviousGroup; return true;
    case 32842: state.enabled = m_documents->GroupFlags() & CDocumentArea::NextGroup; return true;
    case 1019: case 1022: case 1118:
        state.enabled = false;
        return true;
    case 1088: case 1095: case 1114:
        state.enabled = ActiveView() != nullptr;
        return true;
    // The section list and the page field follow the book view's own rules:
    // a book without sections or with a single page has nothing to choose.
    case 1082:
        state.enabled = ActiveView() != nullptr && m_sections.IsEnabled();
        return true;
    case 1075:
        state.enabled = ActiveView() != nullptr && m_pageField.IsEnabled();
        return true;
    case 1090: case 1092:
        state.enabled = ActiveView() != nullptr;
        state.checked = id == 1090 ? m_wholeWord : m_matchCase;
        return true;
    case 1340: case 1341: case 1342: case 1343: case 32885:
        state.enabled = true;
        return true;
    default:
        break;
    }
    if (InRange(id, kFirstLook, kLastLook)) {
        state.enabled = true;
        state.checked = id == m_look;
        return true;
    }
    if (InRange(id, 1003, 1016) || id == 1020 || id == 1021) {
        state.enabled = true;
        return true;
    }
    return false;
}

bool CMainFrame::ExecuteCommand(int id)
{
    switch (id) {
    case 1102: case 1103: case 1104: {
        QDockWidget* pane = m_panes[id - 1102];
        if (pane->isVisible()) {
            pane->hide();
        } else {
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
            m_wasMaximized = isMaximized();
            showFullScreen();
        }
        return true;
    case 1136: case 1139: case 1141:
        m_app.Settings().calendarType = id == 1136 ? 2 : id == 1139 ? 3 : 0;
        return true;
    case 1134: case 32841:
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
    case 57670:
        ShowHelp(CurrentHelpContext());
        return true;
    case 57667: case 57671:
        ShowHelp(HelpTopic::kContents);
        return true;
    case 57669:
        m_helpMode->Start();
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
        if (dialog.exec() == QDialog::Accepted && dialog.LibraryId() >= 0)
            SetLibraryRoot({1, QString::number(dialog.LibraryId()), InterfaceLanguage::PrimaryOf(m_app.CurrentLanguage())});
        return true;
    }
    if (id == 1342) {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          QStringLiteral("XML Files (*.XML *.xml);;All Files (*)"));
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
    return false;
}

void CMainFrame::ShowTabMenu(const QPoint& globalPos)
{
    UpdateCommands();
    QMenu menu(this);
    menu.addAction(m_commands->Action(57602));
    menu.addAction(m_commands->Action(32856));
    menu.addAction(m_commands->Action(32855));
    menu.addSeparator();
    AddTabGroupItems(menu);
    menu.exec(globalPos);
}

void CMainFrame::ShowTabDropMenu(const QPoint& globalPos)
{
    UpdateCommands();
    QMenu menu(this);
    AddTabGroupItems(menu);
    menu.addSeparator();
    menu.addAction(m_commands->Action(32841));
    menu.exec(globalPos);
}

void CMainFrame::AddTabGroupItems(QMenu& menu)
{
    // Moves the active tab may not make are left out.
    const int flags = m_documents->GroupFlags();
    const std::pair<int, int> items[] = {{32839, CDocumentArea::NewHorizontalGroup},
                                         {32838, CDocumentArea::NewVerticalGroup},
                                         {32842, CDocumentArea::NextGroup},
                                         {32840, CDocumentArea::PreviousGroup}};
    for (const auto& [itemId, flag] : items) {
        if (flags & flag)
            menu.addAction(m_commands->Action(itemId));
    }
}

void CMainFrame::CloseDocuments(bool keepActiveBook)
{
    QMdiSubWindow* keep = nullptr;
    if (keepActiveBook && ActiveBookView())
        keep = m_documents->ActiveSubWindow();
    for (QMdiSubWindow* window : Documents()) {
        if (window != keep)
            window->close();
    }
}

void CMainFrame::UpdateZoom()
{
    QSlider* slider = m_statusBar->ZoomSlider();
    ICBookWindow* view = ActiveBookView();
    const double zoom = view ? view->Zoom() : 1.0;
    const QString text = QStringLiteral("%1%").arg(qRound(zoom * 100));
    if (m_statusBar->ZoomPane()->text() != text)
        m_statusBar->ZoomPane()->setText(text);
    if (!view)
        return;
    const int position = ZoomSteps::PositionOfZoom(zoom * 100, slider->minimum(), slider->maximum());
    if (position != m_zoomSliderPosition) {
        m_zoomSliderPosition = slider->value();
        slider->setValue(position);
    }
}

void CMainFrame::OnZoomSliderMoved(int position)
{
    ICBookWindow* view = ActiveBookView();
    if (!view)
        return;
    QSlider* slider = m_statusBar->ZoomSlider();
    int c = position;
    if (c == ZoomSteps::PositionOfZoom(view->Zoom() * 100, slider->minimum(), slider->maximum()))
        c = m_zoomSliderPosition;
    view->SetZoom(ZoomSteps::ZoomOfPosition(c, slider->minimum(), slider->maximum()) / 100.0);
    UpdateCommands();
}

bool CMainFrame::SwitchLanguage(int langId, bool reloadAccelerators, bool reportErrors)
{
    Q_UNUSED(reloadAccelerators); // shortcuts are fixed keys, not language resources
    LanguageTable& table = m_app.Languages();
    LanguageEntry* entry = table.Find(langId);
    if (!entry)
        return false;
    m_helpFile = table.HelpFile(*entry, m_app.ProgramFile());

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

    SetCurrentStringTable(entry->IsBuiltIn() ? nullptr : entry->module->Strings());
    m_app.Settings().rightToLeft = entry->rightToLeft;
    m_app.SetCurrentLanguage(langId & 0xFFFF);

    setFocus();
    if (!m_firstLanguage)
        setUpdatesEnabled(false);
    const QByteArray layout = saveState();
    const CDocumentArea::Layout groups = m_documents->SaveLayout();
    const std::shared_ptr<ICBookDP> shownBook = m_bookPane ? m_bookPane->Provider() : nullptr;
    DestroyPanes();
    CreatePanes();
    restoreState(layout);
    if (entry->rightToLeft != m_panesRightToLeft) {
        MirrorPaneSides();
        m_panesRightToLeft = entry->rightToLeft;
    }
    m_bookPane->SetBook(true, false, shownBook);
    m_commands->Retranslate();
    m_ribbon->Rebuild();
    m_statusBar->Rebuild();
    FillRibbonChoices();

    setWindowTitle(LoadString(1).section(u'\n', 0, 0));
    QApplication::setApplicationDisplayName(LoadString(57344));
    for (QMdiSubWindow* window : Documents()) {
        if (auto* document = dynamic_cast<ICDocumentWindow*>(window->widget())) {
            if (document->DocumentKind() == 1)
                window->setWindowTitle(LoadString(125));
            document->RefreshTexts();
        }
    }
    ApplyLayoutDirection(entry->rightToLeft);
    m_documents->RestoreLayout(groups);
    m_app.RefillSkins();
    RefillSkinsCombo();

    setUpdatesEnabled(true);
    m_firstLanguage = false;
    UpdateCommands();
    Q_EMIT LanguageSwitched(m_app.CurrentLanguage());
    return true;
}

void CMainFrame::ChooseLanguage(int langId)
{
    if (langId == m_app.CurrentLanguage())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SwitchLanguage(langId, true, true);
    QApplication::restoreOverrideCursor();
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
    if (!m_helpViewer)
        m_helpViewer = new CHelpViewer(this);
    m_helpViewer->ShowTopic(HelpTopic::Address(m_helpFile, context), m_app.Settings().rightToLeft);
}

CHelpViewer* CMainFrame::HelpViewer() const
{
    return m_helpViewer;
}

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
    m_ribbon->SetQuickAccess(dialog.QuickAccess());
    WriteQuickAccess(*OpenUserSettings(), dialog.QuickAccess());
}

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
        std::stable_sort(side.begin(), side.end(),
                         [](const QDockWidget* a, const QDockWidget* b) { return a->geometry().top() < b->geometry().top(); });
        for (QDockWidget* dock : side)
            kept.append(Kept{dock, dock->isHidden(), dock->size()});
    }
    // The right column first joins the left one, then the left panes leave for the right.
    for (QDockWidget* dock : sides[1])
        addDockWidget(Qt::LeftDockWidgetArea, dock, Qt::Vertical);
    for (QDockWidget* dock : sides[0])
        addDockWidget(Qt::RightDockWidgetArea, dock, Qt::Vertical);
    for (const auto& [host, dock] : tabbed)
        tabifyDockWidget(host, dock);
    QList<QDockWidget*> shown;
    QList<int> widths;
    QList<int> heights;
    for (const Kept& pane : kept) {
        pane.dock->setHidden(pane.hidden);
        if (!pane.hidden) {
            shown.append(pane.dock);
            widths.append(pane.size.width());
            heights.append(pane.size.height());
        }
    }
    if (isVisible() && !shown.isEmpty()) {
        resizeDocks(shown, widths, Qt::Horizontal);
        resizeDocks(shown, heights, Qt::Vertical);
    }
}

void CMainFrame::RestoreState()
{
    m_restoring = true;
    // Every book but the last is read when its window is first shown.
    const QList<int> books = ReadOpenBooks(*OpenUserSettings());
    QWidget* last = nullptr;
    for (int bookId : books)
        last = m_app.OpenBook(bookId, true);
    m_restoring = false;
    if (last && !books.isEmpty())
        m_app.LoadBook(last, books.back(), false);
    m_lastRestored = last;
    if (ICBookWindow* book = ActiveBookView())
        ShowBookContents(book->Provider(), false, false);
    const AppSettings& app = m_app.Settings();
    SetLibraryRoot({app.libraryMode, app.library, InterfaceLanguage::PrimaryOf(m_app.CurrentLanguage())});
}

QList<int> CMainFrame::OpenCatalogueBooks() const
{
    // Windows of book files have no catalogue number.
    QList<int> books;
    for (QMdiSubWindow* window : Documents()) {
        auto* book = dynamic_cast<ICBookWindow*>(window->widget());
        if (book && book->BookId() > 0)
            books.append(book->BookId());
    }
    return books;
}

void CMainFrame::SaveState()
{
    WriteOpenBooks(*OpenUserSettings(), OpenCatalogueBooks());
    m_app.Settings().libraryMode = m_libraryRoot.kind;
    m_app.Settings().library = m_libraryRoot.text;
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Windows opened while the frame was hidden are activated once it shows.
    if (m_lastRestored) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(m_lastRestored->parentWidget()))
            m_documents->SetActiveSubWindow(window);
        m_lastRestored.clear();
    }
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    SaveState();
    m_documents->CloseAllSubWindows();
    if (!Documents().isEmpty()) {
        event->ignore();
        return;
    }
    m_updateTimer->stop();
    event->accept();
}
