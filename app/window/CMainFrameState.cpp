// What the main frame keeps between runs: the open books, the active one
// and where each book was read.
#include "app/window/CMainFrame.h"

#include "base/InterfaceLanguage.h"
#include "app/core/OpenBooks.h"
#include "base/UserSettings.h"
#include "app/window/CVeskLib3App.h"

#include <QMdiSubWindow>

void CMainFrame::RememberReadingPosition(QSettings& settings, QMdiSubWindow* window) const
{
    if (auto* book = dynamic_cast<ICBookWindow*>(window->widget()); book && book->BookId() > 0)
        WriteReadingPosition(settings, book->BookId(), book->ReadingItem());
}

void CMainFrame::RestoreState()
{
    m_restoring = true;
    // Every book but the one that was active is read when its window is
    // first shown; that one is read now and becomes active again.
    auto settings = OpenUserSettings();
    const QList<int> books = ReadOpenBooks(*settings);
    const int wasActive = books.contains(ReadActiveBook(*settings)) ? ReadActiveBook(*settings)
                                                                     : books.value(books.size() - 1);
    QWidget* active = nullptr;
    for (int bookId : books) {
        // The book view made ahead of the window goes to the book shown first.
        m_app.HoldPreparedBookView(bookId != wasActive);
        QWidget* window = m_app.OpenBook(bookId, true);
        if (bookId == wasActive)
            active = window;
    }
    m_app.HoldPreparedBookView(false);
    m_restoring = false;
    if (active)
        m_app.LoadBook(active, wasActive, false);
    m_lastRestored = active;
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
    auto settings = OpenUserSettings();
    WriteOpenBooks(*settings, OpenCatalogueBooks());
    const ICBookWindow* active = ActiveBookView();
    WriteActiveBook(*settings, active ? active->BookId() : 0);
    for (QMdiSubWindow* window : Documents())
        RememberReadingPosition(*settings, window);
    m_app.Settings().libraryMode = m_libraryRoot.kind;
    m_app.Settings().library = m_libraryRoot.text;
}
