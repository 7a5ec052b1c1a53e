// The part of the page decoration that reads and writes PDF with qpdf, as a
// module of its own (VeskPdfDecoration.so beside the programs): qpdf and the
// TLS library it links cost every start of the desktop program several
// milliseconds when linked in, and only printing needs them.

#include "render/view/PdfDecorationModule.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <exception>

namespace {

using MarkLabel = std::function<QString(const QString&)>;

// The labels of the page marks on a sheet, from its top down, taken off the
// sheet: they are no links a reader could follow.
QStringList TakePageMarks(QPDFPageObjectHelper& sheet, const MarkLabel& markLabel)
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
                label = markLabel(QString::fromStdString(address.getUTF8Value()));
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
QStringList SheetNumbers(std::vector<QPDFPageObjectHelper>& sheets, const MarkLabel& markLabel)
{
    QStringList numbers;
    QString runningOn;
    for (QPDFPageObjectHelper& sheet : sheets) {
        const QStringList marks = TakePageMarks(sheet, markLabel);
        if (!marks.isEmpty()) {
            numbers.append(marks.first());
            runningOn = marks.last();
        } else {
            numbers.append(runningOn.isEmpty() ? QString::number(numbers.size() + 1) : runningOn);
        }
    }
    return numbers;
}

} // namespace

extern "C" bool VeskDecoratePdf(const QByteArray& content, const MarkLabel& markLabel, const DecorationBands& bands,
                                QByteArray& decorated, QString& error)
{
    try {
        QPDF document;
        document.processMemoryFile("content", content.constData(), static_cast<size_t>(content.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(document).getAllPages();
        const QByteArray decorationBytes = bands(SheetNumbers(pages, markLabel));
        QPDF decoration;
        decoration.processMemoryFile("decoration", decorationBytes.constData(),
                                     static_cast<size_t>(decorationBytes.size()));
        std::vector<QPDFPageObjectHelper> overlays = QPDFPageDocumentHelper(decoration).getAllPages();
        for (size_t i = 0; i < pages.size() && i < overlays.size(); ++i) {
            QPDFPageObjectHelper& target = pages[i];
            QPDFObjectHandle form = document.copyForeignObject(overlays[i].getFormXObjectForPage());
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
        decorated = QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
        return true;
    } catch (const std::exception& failure) {
        error = QString::fromLocal8Bit(failure.what());
        return false;
    }
}
