#include "render/view/PrintOutput.h"

#include "base/LanguageDigits.h"
#include "base/PrintfText.h"
#include "base/Reporter.h"
#include "base/StringTable.h"
#include "render/view/PageDecoration.h"
#include "render/view/PrintCopyControl.h"
#include "render/print/PrintHeader.h"
#include "render/view/PrintPageLayout.h"
#include "render/view/BookViewHost.h"
#include "textutil/CCDateConvert.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace {

// Pages go to a printer at 300 dots per inch; the preview keeps every page
// in memory and needs no more than the screen shows at a close zoom.
constexpr int kPrinterDpi = 300;
constexpr int kPreviewDpi = 150;

enum : int { kHideMargins = 20, kShowMargins = 21, kCannotPrint = 7075, kCannotWrite = 7076, kPdfFilter = 7077, kNoPrinter = 7078, kExportCaption = 9476 };

// Whether the printer is painting the print preview's pages rather than
// paper: the preview records them with a picture engine of its own.
bool IsPreviewPainting(QPrinter& printer)
{
    return printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Picture;
}

// Writes the pages to a PDF file; says so when it cannot.
void WritePdf(const QString& path, const QByteArray& pdf)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        ReportMessage(FormatPrintf(LoadString(kCannotWrite), {QDir::toNativeSeparators(path)}), MessageKind::Error);
}

void SendToPrinter(QPrinter& printer, const PdfMaker& make)
{
    const QByteArray pdf = make(printer.pageLayout());
    if (pdf.isEmpty())
        return;
    // "Print to File (PDF)" of every page gets the pages as they are, text
    // kept as text; a printer, or some of the pages, get them drawn.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()
        && printer.printRange() == QPrinter::AllPages)
        WritePdf(printer.outputFileName(), pdf);
    else if (!PaintPdfPages(printer, pdf, kPrinterDpi))
        ReportMessage(LoadString(kCannotPrint), MessageKind::Error);
}

// The preview's margins button: shows or hides the content rectangle and
// its margin markers on the pages, its caption saying what a click does.
void AddMarginsButton(QPrintPreviewDialog& dialog, bool& shown)
{
    auto* toolBar = dialog.findChild<QToolBar*>();
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    if (!toolBar || !preview)
        return;
    QAction* margins = toolBar->addAction(LoadString(shown ? kHideMargins : kShowMargins));
    margins->setObjectName(QStringLiteral("printMargins"));
    QObject::connect(margins, &QAction::triggered, preview, [margins, preview, &shown] {
        shown = !shown;
        margins->setText(LoadString(shown ? kHideMargins : kShowMargins));
        preview->updatePreview();
    });
}

// A file name from the document's name, without characters file systems refuse.
QString SuggestedFile(const QString& documentName)
{
    QString name = documentName;
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    if (name.trimmed().isEmpty())
        name = QStringLiteral("vesk");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

} // namespace

QPrinter& SharedPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    static const bool laidOut = printer.setPageLayout(StoredPageLayout());
    Q_UNUSED(laidOut);
    return printer;
}

void ShowPrintSetup(QWidget* parent)
{
    QPageSetupDialog dialog(&SharedPrinter(), parent);
    if (dialog.exec() == QDialog::Accepted)
        StorePageLayout(SharedPrinter().pageLayout());
}

std::optional<PrintTarget> PrintTargetOfCommand(int commandId)
{
    switch (commandId) {
    case 57607:
        return PrintTarget::Printer;
    case 57608:
        return PrintTarget::DefaultPrinter;
    case 57609:
        return PrintTarget::Preview;
    case 9476:
        return PrintTarget::PdfFile;
    default:
        return std::nullopt;
    }
}

bool PrinterReady(PrintTarget target)
{
    if (target != PrintTarget::DefaultPrinter || !QPrinterInfo::defaultPrinter().isNull())
        return true;
    ReportMessage(LoadString(kNoPrinter), MessageKind::Information);
    return false;
}

void RunPrintCommand(QWidget* parent, PrintTarget target, const PdfMaker& make, const QString& documentName)
{
    QPrinter& printer = SharedPrinter();
    printer.setDocName(documentName);
    // The sheets are painted on the whole paper, margins included; the
    // print preview then shows them unclipped and without greying the
    // margins (where the page headers are).
    printer.setFullPage(true);
    switch (target) {
    case PrintTarget::Printer: {
        printer.setOutputFormat(QPrinter::NativeFormat);
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() == QDialog::Accepted)
            SendToPrinter(printer, make);
        return;
    }
    case PrintTarget::DefaultPrinter: {
        if (!PrinterReady(target))
            return;
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QPrinterInfo::defaultPrinter().printerName());
        printer.setPrintRange(QPrinter::AllPages);
        SendToPrinter(printer, make);
        return;
    }
    case PrintTarget::Preview: {
        // The pages are laid out again only when the preview's page changes.
        QPageLayout laidOut;
        QByteArray pdf;
        bool marginsShown = true;
        QPrintPreviewDialog dialog(&printer, parent);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* output) {
            if (pdf.isEmpty() || !laidOut.isEquivalentTo(output->pageLayout())) {
                laidOut = output->pageLayout();
                pdf = make(laidOut);
            }
            // The preview's Print button paints on the printer through here
            // too: the margin frame and markers are for the screen only.
            const bool onScreen = IsPreviewPainting(*output);
            if (!pdf.isEmpty())
                PaintPdfPages(*output, pdf, onScreen ? kPreviewDpi : kPrinterDpi,
                              onScreen && marginsShown ? &laidOut : nullptr);
        });
        AddMarginsButton(dialog, marginsShown);
        dialog.exec();
        // The preview's own page setup is kept as Print Setup's is.
        if (!printer.pageLayout().isEquivalentTo(StoredPageLayout()))
            StorePageLayout(printer.pageLayout());
        return;
    }
    case PrintTarget::PdfFile: {
        QString path = QFileDialog::getSaveFileName(parent, LoadString(kExportCaption).section(u'\n', 0, 0).remove(QStringLiteral("...")),
                                                    SuggestedFile(documentName), LoadString(kPdfFilter));
        if (path.isEmpty())
            return;
        if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        const QByteArray pdf = make(printer.pageLayout());
        if (!pdf.isEmpty())
            WritePdf(path, pdf);
        return;
    }
    }
}

QString CommandPrintHeader(const QString& title)
{
    const ICBookViewHost* host = BookViewHost();
    const int calendar = host ? host->CalendarType() : 0;
    const int language = host ? host->InterfaceLanguage() : 1033;
    return DocumentHeaderHtml(title, CCDateConvert::TodayText(calendar, language),
                              LanguageDigits::Localize(CCDateConvert::NowTimeText(), language));
}

QByteArray MakeReportedPdf(CCPrintCopyControl& copy, const PrintRequest& request, const QPageLayout& layout)
{
    QString error;
    const QByteArray pdf = copy.MakePdf(request, layout, error);
    if (pdf.isEmpty()) {
        qWarning("printing failed: %s", qUtf8Printable(error));
        ReportMessage(LoadString(kCannotPrint), MessageKind::Error);
    }
    return pdf;
}
