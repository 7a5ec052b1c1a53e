#include "render/view/PageDecoration.h"

#include "render/convert/PageMark.h"
#include "render/print/PrintHeader.h"
#include "render/view/PdfDecorationModule.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLibrary>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>


namespace {

// Heights of the header and footer bands, in points.
constexpr double kHeaderBand = 48;
constexpr double kFooterBand = 20;
// Page images and the rule of the header as the engine's pixels count them.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

QString PageImageResource()
{
    return QStringLiteral(":/vesk/pages/174.png");
}

// Draws `html` into `box` (in points) on a painter scaled to points.
void DrawBand(QPainter& painter, const QString& html, const QRectF& box)
{
    if (html.trimmed().isEmpty())
        return;
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setHtml(html);
    // The band is laid out in the engine's pixels, then scaled to points.
    document.setTextWidth(box.width() * kPixelsPerPoint);
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(1 / kPixelsPerPoint, 1 / kPixelsPerPoint);
    document.drawContents(&painter, QRectF(0, 0, box.width() * kPixelsPerPoint, box.height() * kPixelsPerPoint));
    painter.restore();
}

// One page of headers and footers for each content page, transparent
// elsewhere, to be laid over the content; `numbers` are the page numbers
// their headers show.
QByteArray DecorationPages(const QStringList& numbers, const QPageLayout& page)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(QPageLayout(page.pageSize(), page.orientation(), QMarginsF()));
    writer.setResolution(72);
    writer.setCreator(QStringLiteral("Vesk library"));
    QPainter painter(&writer);
    const QRectF sheet(QPointF(0, 0), page.fullRectPoints().size());
    const QMarginsF margins = page.marginsPoints();
    const double width = sheet.width() - margins.left() - margins.right();
    for (int n = 1; n <= numbers.size(); ++n) {
        if (n > 1)
            writer.newPage();
        DrawBand(painter, PageHeaderHtml(n, numbers.at(n - 1), PageImageResource()),
                 QRectF(margins.left(), margins.top(), width, kHeaderBand));
        DrawBand(painter, PageFooterHtml(n),
                 QRectF(margins.left(), sheet.height() - margins.bottom() - kFooterBand, width, kFooterBand));
    }
    painter.end();
    return pdf;
}

// The content rectangle's guides: a dashed frame around it, with the
// margin markers (10 screen pixels each) outside its corners, left and
// right at the top left and bottom right, top and bottom at the top right
// and bottom left. They stay clear of the content: right-aligned text
// reaches its edge, and a line over it would hide the first letter of
// every line.
void DrawMargins(QPainter& painter, const QRect& content, int resolution)
{
    painter.save();
    const int pixel = std::max(1, resolution / 96);
    painter.setPen(QPen(Qt::black, pixel, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    const QRect frame = content.adjusted(-3 * pixel, -3 * pixel, 3 * pixel, 3 * pixel);
    painter.drawRect(frame);
    const QSize size(10 * pixel, 10 * pixel);
    const QImage leftRight(QStringLiteral(":/vesk/pages/MarginLR.png"));
    const QImage topBottom(QStringLiteral(":/vesk/pages/MarginTB.png"));
    painter.drawImage(QRect(frame.topLeft() - QPoint(size.width(), size.height()), size), leftRight);
    painter.drawImage(QRect(frame.bottomRight() + QPoint(pixel, pixel), size), leftRight);
    painter.drawImage(QRect(QPoint(frame.right() + pixel, frame.top() - size.height()), size), topBottom);
    painter.drawImage(QRect(QPoint(frame.left() - size.width(), frame.bottom() + pixel), size), topBottom);
    painter.restore();
}

} // namespace

QPageLayout DefaultPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

QPageLayout ContentLayout(const QPageLayout& page)
{
    QMarginsF margins = page.marginsPoints();
    margins.setTop(margins.top() + kHeaderBand);
    margins.setBottom(margins.bottom() + kFooterBand);
    return QPageLayout(page.pageSize(), page.orientation(), margins, QPageLayout::Point);
}

QByteArray DecoratePdf(const QByteArray& content, const QPageLayout& page, QString& error)
{
    // Loaded on the first print and kept: only printing needs qpdf.
    static QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kPdfDecorationModule)));
    static const auto entry = reinterpret_cast<DecoratePdfEntry>(module.resolve(kDecoratePdfEntry));
    if (!entry) {
        error = QStringLiteral("The page decoration module cannot be loaded: %1").arg(module.errorString());
        return {};
    }
    QByteArray decorated;
    if (!entry(content, PageMarkLabel, [&page](const QStringList& numbers) { return DecorationPages(numbers, page); },
               decorated, error))
        return {};
    return decorated;
}

bool PaintPdfPages(QPrinter& printer, const QByteArray& pdf, int dpi, const QPageLayout* margins)
{
    QByteArray bytes = pdf;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() <= 0)
        return false;
    printer.setFullPage(true);
    const int count = document.pageCount();
    int from = 1;
    int to = count;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::min(printer.fromPage(), count);
        to = printer.toPage() > 0 ? std::clamp(printer.toPage(), from, count) : count;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The sheet is drawn on the whole paper. Where the painter's origin
    // stays at the printable area's corner (the print preview keeps it
    // there), the paper starts above and left of it.
    const QPointF origin = printer.paperRect(QPrinter::DevicePixel).topLeft()
        - printer.pageRect(QPrinter::DevicePixel).topLeft();
    const QRectF target(origin, printer.paperRect(QPrinter::DevicePixel).size());
    for (int n = from; n <= to; ++n) {
        if (n > from)
            printer.newPage();
        const QSizeF points = document.pagePointSize(n - 1);
        const QSize pixels = (points * dpi / 72.0).toSize();
        painter.drawImage(target, document.render(n - 1, pixels));
        if (margins)
            DrawMargins(painter, ContentLayout(*margins).paintRectPixels(printer.resolution()).translated(origin.toPoint()),
                        printer.resolution());
    }
    return painter.end();
}
