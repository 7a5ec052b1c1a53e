#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <optional>

class CCPrintCopyControl;
class QPrinter;
class QWidget;
struct PrintRequest;

// The printer the program prints on: Print Setup chooses its page, and the
// print commands and PDF export lay out their pages on it.
QPrinter& SharedPrinter();

// Where a print command sends its pages.
enum class PrintTarget {
    Printer,        // the printer dialog first
    DefaultPrinter, // the default printer, no dialog
    Preview,        // the print preview window
    PdfFile,        // a PDF file the user names
};

// Where the print command (Print 57607, Quick Print 57608, Print Preview
// 57609, Export to PDF 9476) sends its pages; none for other commands.
std::optional<PrintTarget> PrintTargetOfCommand(int commandId);

// Whether `target` can take pages now; says so when it cannot (Quick Print
// with no printer set up). Asked before anything else of the command.
bool PrinterReady(PrintTarget target);

// Lays out the pages for a page layout as a PDF; empty when it failed or
// was cancelled (it has said why).
using PdfMaker = std::function<QByteArray(const QPageLayout&)>;

// Runs a print command: asks what it must (printer, file), lays the pages
// out with `make` and sends them to `target`. `documentName` names the
// print job and suggests the PDF file's name.
void RunPrintCommand(QWidget* parent, PrintTarget target, const PdfMaker& make, const QString& documentName);

// The Print Setup command: the page-setup dialog of the shared printer.
void ShowPrintSetup(QWidget* parent);

// The document header of a print command run now from a window titled
// `title`: date in the main frame's calendar and language, and time.
QString CommandPrintHeader(const QString& title);

// The copy control's PDF of a request; tells the user when it failed.
QByteArray MakeReportedPdf(CCPrintCopyControl& copy, const PrintRequest& request, const QPageLayout& layout);
