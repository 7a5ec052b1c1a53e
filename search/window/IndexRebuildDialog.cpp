/*
 * Asks whether to rebuild the search index and, on a yes, runs the rebuild to its end before
 * returning. The rebuild reports through a callback, which updates the progress window and carries
 * the user's cancel back. The two question functions only word the text that a caller passes to
 * AskAndRebuildIndex.
 */
#include "search/window/IndexRebuildDialog.h"

#include "base/LanguageDigits.h"
#include "base/PrintfText.h"
#include "base/Reporter.h"
#include "base/StringTable.h"
#include "base/window/CProgressWindow.h"
#include "base/window/MessageBox.h"
#include "search/IndexRebuild.h"

#include <QApplication>
#include <QWidget>

namespace {

constexpr int kStringCaption = 57344;
constexpr int kStringOutdated = 9405;
constexpr int kStringUnusable = 9409;
constexpr int kStringRebuilding = 9406;
constexpr int kStringRebuildProgress = 9407;
constexpr int kStringCancel = 7008;

} // namespace

QString OutdatedIndexQuestion()
{
    return LoadString(kStringOutdated);
}

QString UnusableIndexQuestion(const QString& problem)
{
    return FormatPrintf(LoadString(kStringUnusable), {problem});
}

bool AskAndRebuildIndex(QWidget* owner, const QString& question)
{
    const bool rightToLeft = owner && owner->layoutDirection() == Qt::RightToLeft;
    if (VeskMessageBox(owner, question, LoadString(kStringCaption), QMessageBox::Question,
                       QMessageBox::Yes | QMessageBox::No, rightToLeft)
        != QMessageBox::Yes)
        return false;

    CProgressWindow progress(owner, LoadString(kStringRebuilding), LoadString(kStringRebuilding), LoadString(kStringCancel));
    // The result tells the rebuild whether to go on: false once the user has pressed Cancel.
    vesk::IndexRebuild rebuild([&](qint64 done, qint64 total, const QString& book) {
        progress.SetLabel(total == 0 ? book
                                     : FormatPrintf(LoadString(kStringRebuildProgress),
                                                    {LanguageDigits::Interface(done), LanguageDigits::Interface(total), book}));
        // Multiplying first keeps the integer division from giving 0 until the end: 3 of 8 books
        // gives 300 / 8 = 37. A total of 0 must not reach the division.
        progress.SetPercent(total > 0 ? static_cast<int>(done * 100 / total) : 0);
        return !progress.TakeCancel();
    });
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool rebuilt = rebuild.Run();
    QApplication::restoreOverrideCursor();
    // A cancelled rebuild also gives false, but the user asked for it, so no warning is shown.
    if (!rebuilt && !rebuild.Cancelled())
        ReportMessage(rebuild.LastError(), MessageKind::Warning);
    return rebuilt;
}
