#include "render/view/PageDecoration.h"

#include "render/convert/PageMark.h"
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

#include <algorithm>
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

// The labels of the page marks on a sheet, from its top down, taken off the
// sheet: they are no links a reader could follow.
QStringList TakePageMarks(QPDFPageObjectHelper& sheet)
{
    QPDFObjectHandle page = sheet.getObjectHandle();
    QPDFObjectHandle annotations = page.getKey("/Annots");
    if (!annotations.isArray())
        return {};
    std::vector<std::pair<double, QString>> marks;
    QPDFObjectHandle kept = QPDFObjectHandle::newArray();
    for (int i = 0; i < annotations.getArrayNItems(); ++i) {
        QPDFObjectHandle annotation = annotations.getArrayItem(i);
        QString label;
        if (annotation.isDictionary() && annotation.getKey("/A").isDictionary()) {
            QPDFObjectHandle address = annotation.getKey("/A").getKey("/URI");
            if (address.isString())
                label = PageMarkLabel(QString::fromStdString(address.getUTF8Value()));
        }
        if (label.isEmpty()) {
            kept.appendItem(annotation);
            continue;
        }
        QPDFObjectHandle box = annotation.getKey("/Rect");
        marks.emplace_back(box.isRectangle() ? box.getArrayAsRectangle().ury : 0.0, label);
    }
    if (kept.getArrayNItems() > 0)
        page.replaceKey("/Annots", kept);
    else
        page.removeKey("/Annots");
    // PDF heights grow upwards.
    std::stable_sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList labels;
    for (const auto& mark : marks)
        labels.append(mark.second);
    return labels;
}

// The page number each sheet's header shows: the label of the first book
// page that begins on it; on a sheet where none begins, the page that runs
// on from the sheet before; before any marked page (or without page
// marks, as in a printed grid) the sheet's count.
QStringList SheetNumbers(std::vector<QPDFPageObjectHelper>& sheets)
{
    QStringList numbers;
    QString runningOn;
    for (QPDFPageObjectHelper& sheet : sheets) {
        const QStringList marks = TakePageMarks(sheet);
        if (!marks.isEmpty()) {
            numbers.append(marks.first());
            runningOn = marks.last();
        } else {
            numbers.append(runningOn.isEmpty() ? QString::number(numbers.size() + 1) : runningOn);
        }
    }
    return numbers;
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
    try {
        QPDF document;
        document.processMemoryFile("content", content.constData(), static_cast<size_t>(content.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(document).getAllPages();
        const QByteArray decorationBytes = DecorationPages(SheetNumbers(pages), page);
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
