#pragma once

#include "app/core/NavigationHistory.h"
#include "app/core/QtTranslation.h"
#include "base/window/CommandTarget.h"
#include "render/view/BookRibbonControls.h"
#include "render/find/FindHistory.h"
#include "render/view/BookViewHost.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class BookmarkStore;
class CCBookmarksPane;
class CCBookPane;
class CProgressWindow;
class ICBookDP;
class CCLibraryPane;
class CCVeskEditMenu;
class ICWordProcessor;
class CCRibbonBar;
class CCRibbonStatusBar;
class CContextHelpMode;
class CHelpViewer;
class CCommandTable;
class CDocumentArea;
class CVeskLib3App;
class QDockWidget;
class QMdiSubWindow;
class QMenu;
class QSettings;
class QShortcut;
class QTimer;

// What the library pane shows: kind 0 a library XML file, 1 a catalogue
// library (text = its number), 2 a library XML text.
struct LibraryRootDescriptor {
    int kind = 1;
    QString text;
    int language = 0;
};

template <typename T> class ICTreeNode;
using LibraryTreeBuilder = std::function<std::shared_ptr<ICTreeNode<QString>>(const LibraryRootDescriptor&)>;

// The main window: ribbon, tabbed document area, status bar and the four
// docking panes. It routes every command to the active document window
// first and handles what the windows leave; an update pass (from a short
// timer and on focus and window changes) sets every command's state.
class CMainFrame : public QMainWindow, public ICCommandTarget, public ICBookViewHost {
    Q_OBJECT
public:
    // Pane ids.
    static constexpr int kLibraryPane = 11;
    static constexpr int kBookPane = 165;
    static constexpr int kSearchPane = 13;
    static constexpr int kLinkPane = 14;
    static constexpr int kBookmarksPane = 9455;

    explicit CMainFrame(CVeskLib3App& app);
    ~CMainFrame() override;

    // The creation sequence; false when a part could not be created.
    bool Create();

    CCommandTable& Commands() { return *m_commands; }
    CDocumentArea* DocumentArea() const { return m_documents; }
    CCRibbonBar* Ribbon() const { return m_ribbon; }
    CCRibbonStatusBar* StatusBarEx() const { return m_statusBar; }
    QDockWidget* Pane(int paneId) const;
    CCLibraryPane* LibraryPane() const { return m_libraryPane; }
    CCBookPane* BookPane() const { return m_bookPane; }

    // The "Copy to ..." model, and the word processor it sends to (Writer
    // when none is set).
    CCVeskEditMenu& SendToModel() { return *m_sendTo; }
    void SetWordProcessor(std::shared_ptr<ICWordProcessor> wordProcessor);

    // Runs one update pass over every command now.
    void UpdateCommands();
    // Issues a command as a control would.
    void Command(int id);

    // Applies an interface language; false leaves the language in force.
    bool SwitchLanguage(int langId, bool reloadAccelerators, bool reportErrors);
    // The language combo's choice: switches when it differs and persists it.
    void ChooseLanguage(int langId);
    void SetLook(int lookId, bool persist);
    void SetLookColor(QColor color);
    int Look() const { return m_look; }
    QColor LookColor() const { return m_lookColor; }

    const LibraryRootDescriptor& LibraryRoot() const { return m_libraryRoot; }
    // Stores the root, builds its tree and hands it to the library pane.
    void SetLibraryRoot(const LibraryRootDescriptor& root);
    void SetLibraryTreeBuilder(LibraryTreeBuilder builder) { m_libraryTreeBuilder = std::move(builder); }
    // Opens the book of a library tree leaf, or activates its open window.
    void OpenLibraryBook(const QString& title, const std::shared_ptr<ICTreeNode<QString>>& node);
    // Imports book and library XML files into the catalogue and the index;
    // other files are reported and skipped.
    void ImportFiles(const QStringList& paths);
    // Fills the library pane's chooser with the catalogue's libraries.
    void ShowLibraryChoices();
    // Opens (or activates) a catalogue book's window and shows its contents.
    void OpenCatalogueBook(int bookId);
    // Moves a book window to an item, remembering where it was for Back.
    void JumpTo(ICBookWindow* book, int item);
    // The reader is about to leave the book window's place for another.
    void RememberPlace(const ICBookWindow* book);
    CCBookmarksPane* BookmarksPane() const { return m_bookmarksPane; }
    BookmarkStore& Bookmarks() { return *m_bookmarks; }
    // Offers an empty library the installed sample library.
    void OfferSampleLibrary();
    // Imports the sample library in `folder` with a progress bar and opens
    // its first book.
    void AddSampleLibrary(const QString& folder);
    // Lets the user choose another library folder and starts the program
    // again on it.
    void SwitchLibraryFolder();
    // Lets the user choose a collection and shows it as the library.
    void ShowCollectionAsLibrary();

    // Document windows of every tab group in creation order, and the active one.
    QList<QMdiSubWindow*> Documents() const;
    ICDocumentWindow* ActiveDocument() const;
    ICBookWindow* ActiveBookView() const;
    // The catalogue numbers of the open book windows, in document order.
    QList<int> OpenCatalogueBooks() const;
    QString HelpFile() const { return m_helpFile; }
    // Shows the help page of the interface language at a help context
    // (HelpTopic), or at its top when the page has no place for it.
    void ShowHelp(int context);
    // The context F1 explains: the ribbon or status-bar control that has
    // the focus, else the help contents.
    int CurrentHelpContext() const;
    CHelpViewer* HelpViewer() const;
    CContextHelpMode* HelpMode() const { return m_helpMode; }

    // Shows a book's table of contents in the book contents pane.
    void ShowBookContents(const std::shared_ptr<ICBookDP>& provider, bool force, bool convert);

    // Opens the books of the previous run and shows the saved library root.
    void RestoreState();
    // With the panes made waiting (CVeskLib3App::PanesAfterFirstPage), their
    // contents show, and the book contents pane fills, once the active
    // book's first page shows (at once without a book window), at the latest
    // after two seconds, or as soon as a command needs them.
    void FillPanesAfterFirstPage();
    void FillPendingPanes();
    bool IsRestoring() const { return m_restoring; }

    bool UpdateCommand(int id, CommandState& state) override;
    bool ExecuteCommand(int id) override;

    bool IsRestoringOpenBooks() const override { return m_restoring; }
    int InterfaceLanguage() const override;
    int CalendarType() const override;
    void AddFindHistory(const QString& text) override;
    bool FindProgress(int percent, bool active, int matchCount) override;
    void ShowBookContents(CVeskLib3View* view, bool force, bool convert) override;
    void OnBookViewFocused(CVeskLib3View* view) override;
    void OnBookWindowActivated(CVeskLib3View* view, bool active) override;
    void ShowBookContextMenu(CVeskLib3View* view, const QPoint& globalPos) override;
    void ShowStatusNote(const QString& text) override;
    void OnBookViewJumping(CVeskLib3View* view) override;
    void OnBookViewZoomed(CVeskLib3View*) override { UpdateCommands(); }
    // Fills the find field's list from the history and shows the text.
    void ShowFindHistory(const QString& text);
    CCVeskEditMenu* SendToMenu() override { return m_sendTo.get(); }
    void OpenSendToMenu() override;
    // Fills the menu of the ribbon's "Side by Side" button for the active view.
    void FillSideBySideMenuOfActiveView();
    int CopyReferenceMode() const override;
    // Keeps the mode of the "CopyReference" setting.
    void SetCopyReferenceMode(int mode);

Q_SIGNALS:
    void LanguageSwitched(int langId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnDocumentActivated();
    // Makes the panes in their docks; contents that wait for the first page
    // are made hidden.
    void CreatePanes();
    void MakePaneContents(QWidget* contents[5]);
    void DestroyPanes();
    // Remakes the panes, ribbon and status bar in the texts now in force,
    // keeping their layout; the panes go on the right for right-to-left.
    void RemakeTexts(bool rightToLeft);
    // Puts a language's module and texts in force (false when it cannot be
    // loaded); the start-up one is the stored language or its fallbacks.
    bool UseLanguage(int langId, bool reportErrors);
    bool UseStartLanguage();
    // The frame's title, the documents' texts and the layout direction of
    // the language in force; then the skins, the commands and the signal.
    void ShowLanguageTexts();
    void FinishLanguage();
    // Puts the panes on the sides of the interface direction.
    void FacePanesTo(bool rightToLeft);
    void FillRibbonChoices();
    void RefillSkinsCombo();
    void OnZoomSliderMoved(int position);
    // Zoom keys: the next step in (+1) or out (-1), or 100 % (0).
    void ZoomActiveBook(int direction);
    void UpdateZoom();
    // Selects the contents entry of the active book's reading position when
    // it changed.
    void FollowReadingPosition();
    // Keeps where a catalogue book's window is in its book.
    void RememberReadingPosition(QSettings& settings, QMdiSubWindow* window) const;
    // The pane a pane command shows or hides; null for other commands.
    QDockWidget* PaneOfCommand(int id) const;
    // The Back and Forward places of a book window.
    NavigationHistory& HistoryOf(const ICBookWindow* book);
    // Adds a bookmark at the active book's reading position, asking for a note.
    void AddBookmark();
    // Goes Back (or Forward) in the active book window.
    void GoBackOrForward(bool back);
    // The tab menus: after a right click on a tab, and after a tab was dragged out of its bar.
    void ShowTabMenu(const QPoint& globalPos);
    void ShowTabDropMenu(const QPoint& globalPos);
    void AddTabGroupItems(QMenu& menu);
    void CloseDocuments(bool keepActiveBook);
    void ApplyLayoutDirection(bool rightToLeft);
    void OnHelpChosen(QWidget* widget, const QPoint& pos);
    void ShowOptions();
    // Moves the panes docked at the left to the right and the other way round.
    void MirrorPaneSides();
    void SaveState();
    // Brings the section list and page field up to the active book view.
    void UpdateBookControlStates();
    // Shows their entries and text in the ribbon.
    void UpdateBookControls();
    CVeskLib3View* ActiveView() const;
    // Fills the menu of the ribbon's "Copy to ..." button for the active view.
    void FillCopyToMenu();
    // Opens the style editor on the style slots, or on the active book's own
    // style; afterwards every open book view shows the styles again.
    void OpenStyleEditor(bool bookStyle);
    // The active book window takes the "Page Color" button's colour.
    void ApplyPageColor();
    // The button shows the colour of the active book window.
    void ShowPageColor();

    CVeskLib3App& m_app;
    CCommandTable* m_commands;
    CCRibbonBar* m_ribbon = nullptr;
    CCRibbonStatusBar* m_statusBar = nullptr;
    CDocumentArea* m_documents = nullptr;
    QTimer* m_updateTimer = nullptr;
    QDockWidget* m_panes[5] = {};
    CCLibraryPane* m_libraryPane = nullptr;
    CCBookPane* m_bookPane = nullptr;
    std::unique_ptr<CProgressWindow> m_findProgress;
    std::unique_ptr<CCVeskEditMenu> m_sendTo;

    int m_look = 0;
    QColor m_lookColor;
    int m_zoomSliderPosition = -1;
    QPointer<QMdiSubWindow> m_followedWindow;
    std::map<const ICBookWindow*, NavigationHistory> m_histories;
    std::unique_ptr<BookmarkStore> m_bookmarks;
    CCBookmarksPane* m_bookmarksPane = nullptr;
    int m_followedItem = -1;
    LibraryRootDescriptor m_libraryRoot;
    LibraryTreeBuilder m_libraryTreeBuilder;
    std::shared_ptr<ICTreeNode<QString>> m_libraryTree;
    QString m_helpFile;
    QtTranslation m_qtTexts;
    QPointer<CHelpViewer> m_helpViewer;
    CContextHelpMode* m_helpMode = nullptr;
    // The panes' sides are those of a right-to-left interface.
    bool m_panesRightToLeft = false;
    bool m_restoring = false;
    bool m_panesPending = false;
    bool m_wasMaximized = false;
    // Esc, enabled only in full screen.
    QShortcut* m_leaveFullScreen = nullptr;
    QPointer<QWidget> m_lastRestored;
    bool m_wholeWord = false;
    bool m_matchCase = false;
    CCSectionChooser m_sections;
    CCPageField m_pageField;
    // The find field's recent texts, kept in the settings.
    CCFindHistory m_findHistory;
};
