// The main frame's work on the library itself: importing files, adding the
// installed sample library and moving to another library folder.
#include "app/window/CMainFrame.h"

#include "app/core/DataPaths.h"
#include "app/core/ImportFileKind.h"
#include "app/core/PrintfText.h"
#include "app/core/Reporter.h"
#include "app/core/StringTable.h"
#include "app/window/CProgressWindow.h"
#include "app/window/CVeskLib3App.h"
#include "app/window/CommandTable.h"
#include "app/window/IndexRebuildDialog.h"
#include "app/window/MessageBox.h"
#include "search/AnalysisVersion.h"
#include "search/BookImporter.h"
#include "search/SampleLibrary.h"
#include "store/Catalogue.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>

namespace {

constexpr int kStringCaption = 57344;
constexpr int kStringCancel = 7008;
constexpr int kStringChooseFolder = 9420;
constexpr int kStringOfferSample = 9421;
constexpr int kStringAddingSample = 9422;
constexpr int kStringSampleStep = 9423;

// Books added to an index of another analysis version would never be
// found: the index is rebuilt first, or nothing is imported.
bool IndexTakesBooks(QWidget* owner)
{
    return !vesk::IsIndexOutdated(DataPaths::IndexFolder()) || AskAndRebuildIndex(owner, OutdatedIndexQuestion());
}

} // namespace

void CMainFrame::ImportFiles(const QStringList& paths)
{
    if (!IndexTakesBooks(this))
        return;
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

void CMainFrame::OpenCatalogueBook(int bookId)
{
    if (auto* book = dynamic_cast<ICBookWindow*>(m_app.OpenBook(bookId, false)))
        ShowBookContents(book->Provider(), false, false);
}

void CMainFrame::OfferSampleLibrary()
{
    if (Catalogue::HasAnyBook())
        return;
    const QString sample = vesk::SampleLibrary::Find(QFileInfo(m_app.ProgramFile()).absolutePath());
    if (sample.isEmpty())
        return;
    if (VeskMessageBox(this, LoadString(kStringOfferSample), LoadString(kStringCaption), QMessageBox::Question,
                       QMessageBox::Yes | QMessageBox::No, m_app.Settings().rightToLeft)
        == QMessageBox::Yes)
        AddSampleLibrary(sample);
}

void CMainFrame::AddSampleLibrary(const QString& folder)
{
    if (!IndexTakesBooks(this))
        return;
    vesk::SampleLibrary sample(folder);
    {
        CProgressWindow progress(this, LoadString(kStringAddingSample), LoadString(kStringAddingSample),
                                 LoadString(kStringCancel));
        vesk::BookImporter importer;
        QApplication::setOverrideCursor(Qt::BusyCursor);
        const bool added = sample.Import(importer, [&progress](int done, int total, const QString& file) {
            progress.SetLabel(FormatPrintf(LoadString(kStringSampleStep),
                                           {QString::number(done + 1), QString::number(total), QFileInfo(file).fileName()}));
            progress.SetPercent(total > 0 ? done * 100 / total : 0);
            return !progress.TakeCancel();
        });
        QApplication::restoreOverrideCursor();
        if (!added)
            ReportMessage(sample.LastError(), MessageKind::Warning);
    }
    SetLibraryRoot(m_libraryRoot);
    if (sample.FirstBookId() > 0)
        OpenCatalogueBook(sample.FirstBookId());
}

void CMainFrame::SwitchLibraryFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, CCommandTable::PlainCaption(kStringChooseFolder),
                                                             DataPaths::WorkingFolder());
    if (folder.isEmpty() || QFileInfo(folder) == QFileInfo(DataPaths::WorkingFolder()))
        return;
    // The library is the program's for a whole run: a new copy opens the
    // other folder once this one has closed and saved its settings.
    if (!close())
        return;
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {QStringLiteral("--library"), folder});
}
