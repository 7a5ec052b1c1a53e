#pragma once

#include "base/AppSettings.h"
#include "textutil/LanguageTable.h"
#include "search/window/CCCollectionDlg.h"
#include "base/window/CommandTarget.h"

#include <QObject>
#include <QThread>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class CMainFrame;
class CSingleInstance;
class CSplashScreenEx;
class QWidget;

// The application object: start-up and shutdown, the settings record, the
// language and skin tables, the two document kinds and the commands the
// application handles (About, File New/Open, Print Setup, Open Book).
class CVeskLib3App : public QObject, public ICCommandTarget {
    Q_OBJECT
public:
    // Creates the window of a document with the given title (nullptr on
    // failure): the document window itself, or a sub-window holding it.
    using DocumentFactory = std::function<QWidget*(const QString& title)>;
    // Loads a catalogue book into a book window; `deferred` only remembers it.
    // Loads a catalogue book into a book window at `startItem`; `deferred`
    // only remembers it.
    using BookLoader = std::function<void(QWidget* bookWindow, int bookId, bool deferred, int startItem)>;
    using BookFileReader = std::function<bool(QWidget* bookWindow, const QString& path)>;

    struct Options {
        QStringList arguments;      // the command line, program name first
        QString programFile;        // the executable; its folder holds Langs/
        bool splash = true;
        bool singleInstance = true;
        QString instanceName;           // the single-instance lock; empty for the per-user default
        bool messageBoxReporter = true; // show reported messages in message boxes
        // Whether the library folder follows the rules of LibraryFolder.h
        // (and is remembered); otherwise it is --library's or stays as set.
        bool chooseLibraryFolder = false;
        // Whether an empty library is offered the installed sample library.
        bool offerSampleLibrary = false;
        // Opens the catalogue; returns 0 or the open procedure's error code.
        std::function<int()> openCatalogue;
        // Why the library's search index cannot serve searches (empty when
        // it can), asked once the main window shows; a reason is offered a
        // rebuild.
        std::function<QString()> indexProblem;
        // Run on a thread of its own when indexProblem found nothing and the
        // catalogue holds books.
        std::function<QString()> indexDamage;
        // Makes a book view ahead of the main window when books will open,
        // so that its web page loads while the window is built; the first
        // book window takes it. The second drops it when none did.
        std::function<void()> prepareBookView;
        std::function<void()> discardPreparedBookView;
        // Holds the prepared view back from the windows made while true, so
        // that the window of the book shown first takes it.
        std::function<void(bool hold)> holdPreparedBookView;
        // Whether the panes' contents are made once the first book page
        // shows rather than with the main window (CMainFrame::FillPanesAfterFirstPage).
        bool panesAfterFirstPage = false;
    };

    explicit CVeskLib3App(Options options);
    ~CVeskLib3App() override;

    // The start-up sequence. False ends the process; true without a main
    // window (the file was handed to the running copy) ends it quietly.
    bool InitInstance();
    // Writes the settings; returns the exit code.
    int ExitInstance();

    AppSettings& Settings() { return m_settings; }
    LanguageTable& Languages() { return m_languages; }
    // Reported messages are shown in message boxes (not in tests).
    bool ShowsMessageBoxes() const { return m_options.messageBoxReporter; }
    bool PanesAfterFirstPage() const { return m_options.panesAfterFirstPage; }
    const std::map<int, QString>& Skins() const { return m_skins; }
    void RefillSkins();
    CMainFrame* MainFrame() const { return m_frame.get(); }
    QString ProgramFile() const { return m_options.programFile; }
    CSingleInstance* SingleInstance() const { return m_single.get(); }

    // The interface language in force (1033 until one is applied).
    int CurrentLanguage() const;
    void SetCurrentLanguage(int langId);

    // Template 0 makes book windows, 1 search-results windows.
    void SetDocumentFactory(int templateIndex, DocumentFactory factory);
    // The document window titled `title` of the template, activated; or a
    // new one when none is open and `activateOnly` is false.
    QWidget* FindOrOpenDocument(int templateIndex, const QString& title, bool activateOnly,
                                bool* alreadyOpen = nullptr);

    // Opens a book file (the command line's or one handed over by another
    // copy) in a new book window titled with its file name, or activates the
    // window that already shows that file; the reader fills the window and
    // says whether the file could be read. A window made for a file that
    // cannot be read is closed again.
    void SetBookFileReader(BookFileReader reader);
    bool OpenBookFile(const QString& path);
    // Opens (or activates) the window of a catalogue book, titled with the
    // book's title; a new window reads its book later when `deferred`.
    void SetBookTitler(std::function<QString(int bookId)> titler);
    void SetBookLoader(BookLoader loader);
    QWidget* OpenBook(int bookId, bool deferred);
    void LoadBook(QWidget* bookWindow, int bookId, bool deferred);
    void HoldPreparedBookView(bool hold);

    // What the collections dialog needs from the program: the interface
    // language, the current library and the books of the open book windows.
    CCCollectionDlg::Context CollectionDialogContext() const;

    bool UpdateCommand(int id, CommandState& state) override;
    bool ExecuteCommand(int id) override;

    // Between start-up steps while the splash shows: lets it fade on, and
    // the web engine go on loading the prepared book view's page.
    void AdvanceSplash();
    // Runs indexDamage on a thread of its own and offers the rebuild when
    // it finds damage.
    void CheckIndexFilesAside();

private:
    void FailStartup(const QString& message);
    // Sets the data paths to the library folder the command line and the
    // rules choose; false when it cannot be made.
    bool UseLibraryFolder(const QString& option);
    // A new document window of the template with that title, shown in the
    // document area; null when the template makes none.
    QWidget* CreateDocument(int templateIndex, const QString& title);
    // The book chooser: opens or activates each chosen book and shows it in
    // the book contents pane.
    void ChooseAndOpenBooks();

    Options m_options;
    AppSettings m_settings;
    std::unique_ptr<CSingleInstance> m_single;
    std::unique_ptr<QThread> m_indexCheck;
    DocumentFactory m_templates[2];
    BookFileReader m_bookFileReader;
    std::function<QString(int)> m_bookTitler;
    BookLoader m_bookLoader;
    std::map<int, QString> m_skins;
    LanguageTable m_languages;
    std::unique_ptr<CSplashScreenEx> m_splash;
    std::unique_ptr<CMainFrame> m_frame;
};
