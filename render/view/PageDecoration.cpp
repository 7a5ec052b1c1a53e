#include "render/view/PageDecoration.h"

#include "render/print/PrintHeader.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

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
// elsewhere, to be laid over the content.
QByteArray DecorationPages(int count, const QPageLayout& page)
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
    for (int n = 1; n <= count; ++n) {
        if (n > 1)
            writer.newPage();
        DrawBand(painter, PageHeaderHtml(n, PageImageResource()),
                 QRectF(margins.left(), margins.top(), width, kHeaderBand));
        DrawBand(painter, PageFooterHtml(n),
                 QRectF(margins.left(), sheet.height() - margins.bottom() - kFooterBand, width, kFooterBand));
    }
    painter.end();
    return pdf;
}

// The content rectangle, dashed, with the margin markers (10 screen pixels
// each) at its corners: left and right at the top left and bottom right,
// top and bottom at the top right and bottom left.
void DrawMargins(QPainter& painter, const QRect& content, int resolution)
{
    painter.save();
    QPen dashed(Qt::black, std::max(1, resolution / 96), Qt::DashLine);
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(content);
    const int size = resolution * 10 / 96;
    const QImage leftRight(QStringLiteral(":/vesk/pages/MarginLR.png"));
    const QImage topBottom(QStringLiteral(":/vesk/pages/MarginTB.png"));
    const auto at = [size](const QPoint& corner) { return QRect(corner - QPoint(size / 2, size / 2), QSize(size, size)); };
    painter.drawImage(at(content.topLeft()), leftRight);
    painter.drawImage(at(content.bottomRight()), leftRight);
    painter.drawImage(at(content.topRight()), topBottom);
    painter.drawImage(at(content.bottomLeft()), topBottom);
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
    try {
        QPDF document;
        document.processMemoryFile("content", content.constData(), static_cast<size_t>(content.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(document).getAllPages();
        const QByteArray decorationBytes = DecorationPages(static_cast<int>(pages.size()), page);
        QPDF decoration;
        decoration.processMemoryFile("decoration", decorationBytes.constData(),
                                     static_cast<size_t>(decorationBytes.size()));
        std::vector<QPDFPageObjectHelper> bands = QPDFPageDocumentHelper(decoration).getAllPages();
        for (size_t i = 0; i < pages.size() && i < bands.size(); ++i) {
            QPDFPageObjectHelper& target = pages[i];
            QPDFObjectHandle form = document.copyForeignObject(bands[i].getFormXObjectForPage());
            QPDFObjectHandle resources = target.getAttribute("/Resources", true);
            int suffix = 1;
            const std::string name = resources.getUniqueResourceName("/Fx", suffix);
            const std::string placement = target.placeFormXObject(form, name, target.getTrimBox().getArrayAsRectangle());
            if (placement.empty())
                continue;
            resources.mergeResources(QPDFObjectHandle::parse("<< /XObject << >> >>"));
            resources.getKey("/XObject").replaceKey(name, form);
            target.addPageContents(QPDFObjectHandle::newStream(&document, "q\n"), true);
            target.addPageContents(QPDFObjectHandle::newStream(&document, "\nQ\n" + placement), false);
        }
        QPDFWriter writer(document);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
    } catch (const std::exception& failure) {
        error = QString::fromLocal8Bit(failure.what());
        return {};
    }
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
    for (int n = from; n <= to; ++n) {
        if (n > from)
            printer.newPage();
        const QRectF target = printer.paperRect(QPrinter::DevicePixel);
        const QSizeF points = document.pagePointSize(n - 1);
        const QSize pixels = (points * dpi / 72.0).toSize();
        painter.drawImage(target, document.render(n - 1, pixels));
        if (margins)
            DrawMargins(painter, ContentLayout(*margins).paintRectPixels(printer.resolution()), printer.resolution());
    }
    return painter.end();
}
