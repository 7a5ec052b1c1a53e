#include "ViewTestSupport.h"

#include "base/StringTable.h"
#include "render/convert/ScriptText.h"
#include "render/view/PageDecoration.h"
#include "render/print/PageRange.h"
#include "render/view/PrintCopyControl.h"
#include "render/view/PrintOutput.h"
#include "render/view/PrintPreviewPageRange.h"
#include "render/view/VeskLib3Doc.h"
#include "render/view/VeskLib3View.h"
#include "store/CCBookDP_XML.h"
#include "tests/support/CapturingReporter.h"
#include "tests/support/PdfText.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kPrintBook = QStringLiteral(VESK_TEST_DATA "/print/quran-ar-599-603.xml");

// Answers the page range dialog the next time it shows: fills its edits
// (as typed) and presses OK, and Cancel when OK does not close it.
void AnswerRangeDialog(CCPrintPreviewPageRange* dialog, const QString& from, const QString& to, bool* refused = nullptr)
{
    QTimer::singleShot(0, dialog, [=] {
        auto* fromEdit = dialog->findChild<QLineEdit*>(QStringLiteral("ctl1148"));
        auto* toEdit = dialog->findChild<QLineEdit*>(QStringLiteral("ctl1149"));
        fromEdit->setText(from);
        toEdit->setText(to);
        Q_EMIT toEdit->textEdited(to); // typing chooses "From:"
        dialog->accept();
        if (refused)
            *refused = dialog->isVisible();
        if (dialog->isVisible())
            dialog->reject();
    });
}

// The printed pages lie in the order of `words`.
void ExpectInOrder(const QString& text, const QStringList& words)
{
    qsizetype at = -1;
    for (const QString& word : words) {
        const qsizetype next = text.indexOf(word, at + 1);
        EXPECT_GT(next, at) << word.toStdString() << " missing or out of order";
        at = std::max(at, next);
    }
}

// The Arabic letters of a text, in order, without the spaces and line
// breaks the PDF reader puts between them.
QString ArabicLetters(const QString& text)
{
    QString letters;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD)) {
        if (c.unicode() >= 0x0621 && c.unicode() <= 0x064A)
            letters += c;
    }
    return letters;
}

QString WithoutDiacritics(QString text)
{
    RemoveDiacritics(text);
    return text;
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporter = std::make_shared<CapturingReporter>();
        SetReporter(reporter);
        view.resize(600, 400);
        ASSERT_TRUE(view.OpenXmlFile(kPrintBook));
    }
    void TearDown() override { SetReporter(nullptr); }

    std::shared_ptr<CapturingReporter> reporter;
    CVeskLib3View view;
};

TEST_F(PrintTest, ThreePagesOfTheArabicBookPrintInOrderWithPageHeaders)
{
    AnswerRangeDialog(view.PageRangeDialog(), QStringLiteral("2"), QStringLiteral("4"));
    int32_t first = -1;
    int32_t last = -1;
    ASSERT_TRUE(view.GetPrintRange(first, last));
    const std::shared_ptr<ICBookDP> book = view.GetProvider();
    EXPECT_EQ(first, book->GetPagePosition(KindMain, 1).index);
    EXPECT_EQ(last, book->GetPagePosition(KindMain, 4).index);

    // Printed as the window shows it: here without diacritics, which also
    // spares the PDF reader the stacked marks it takes apart.
    view.ToggleDiacritics();
    ASSERT_FALSE(view.Options().keepDiacritics);
    const QByteArray pdf = view.MakePrintPdf(view.PreparePrintHeader(), first, last, DefaultPageLayout());
    ASSERT_FALSE(pdf.isEmpty()) << reporter->messages.join(u'\n').toStdString();
    EXPECT_TRUE(reporter->messages.isEmpty());
    const QString text = PdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) is needed";
    // The document header, and the page bars of the printed pages in order.
    for (const QString& label : {QStringLiteral("Title:"), QStringLiteral("Time:"), QStringLiteral("Date:")})
        EXPECT_TRUE(text.contains(label)) << label.toStdString();
    EXPECT_EQ(view.PrintTitle(), QStringLiteral("القرآن الكريم"));
    EXPECT_TRUE(view.PreparePrintHeader().contains(QStringLiteral("<bdi>القرآن الكريم</bdi>")));
    ExpectInOrder(text, {QStringLiteral("Page 600"), QStringLiteral("Page 601"), QStringLiteral("Page 602")});
    EXPECT_FALSE(text.contains(QStringLiteral("599"))) << "page 1 of the book is not in the range";
    // The verses of the range, in order; the one before it is not printed.
    QStringList verses;
    for (int32_t item = first; item <= last; ++item) {
        QString xml;
        ASSERT_TRUE(book->GetRawText(KindMain, item, xml));
        // Only the verse's own text: headings repeat names, footnote marks are digits.
        xml.remove(QRegularExpression(QStringLiteral("<heading[^>]*>[^<]*</heading>|<lfootnote[^>]*>[^<]*</lfootnote>")));
        const QString letters = ArabicLetters(WithoutDiacritics(xml.remove(QRegularExpression(QStringLiteral("<[^>]*>")))));
        if (letters.size() > 3)
            verses.append(letters);
    }
    ASSERT_GT(verses.size(), 20);
    const QString printed = ArabicLetters(text);
    ExpectInOrder(printed, verses);
    QString before;
    ASSERT_TRUE(book->GetRawText(KindMain, first - 1, before));
    EXPECT_FALSE(printed.contains(
        ArabicLetters(WithoutDiacritics(before.remove(QRegularExpression(QStringLiteral("<lfootnote[^>]*>[^<]*</lfootnote>|<[^>]*>")))))));
    // Every printed page carries its own number in its header.
    const int pages = PdfPageCount(pdf);
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        // pdftotext wraps runs in direction marks: they are not part of the text.
        const QString pageText = PdfText(pdf, page).remove(QRegularExpression(QStringLiteral("[\\x{200e}\\x{200f}\\x{202a}-\\x{202e}]")));
        const QRegularExpression number(QStringLiteral("(^|\\s)%1(\\s|$)").arg(page));
        EXPECT_TRUE(number.match(pageText).hasMatch()) << "page " << page;
    }
}

TEST_F(PrintTest, RefusedRangeKeepsTheDialogOpenWithAMessage)
{
    struct Case {
        const char* from;
        const char* to;
    };
    // The excerpt holds 5 pages (its file declares 604, as the whole book has).
    for (const Case& c : {Case{"4", "2"}, Case{"0", ""}, Case{"2", "6"}, Case{"6", ""}}) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to);
        reporter->messages.clear();
        bool refused = false;
        AnswerRangeDialog(view.PageRangeDialog(), QString::fromUtf8(c.from), QString::fromUtf8(c.to), &refused);
        int32_t first = 0;
        int32_t last = 0;
        EXPECT_FALSE(view.GetPrintRange(first, last));
        EXPECT_TRUE(refused);
        ASSERT_EQ(reporter->messages.size(), 1);
        EXPECT_TRUE(reporter->messages.first().contains(QStringLiteral("between")));
    }
    // The texts of an accepted range carry over to the next print command.
    AnswerRangeDialog(view.PageRangeDialog(), QStringLiteral("3"), QString());
    int32_t first = 0;
    int32_t last = 0;
    ASSERT_TRUE(view.GetPrintRange(first, last));
    QTimer::singleShot(0, view.PageRangeDialog(), [&] {
        EXPECT_EQ(view.PageRangeDialog()->findChild<QLineEdit*>(QStringLiteral("ctl1148"))->text(), QStringLiteral("3"));
        view.PageRangeDialog()->reject();
    });
    EXPECT_FALSE(view.GetPrintRange(first, last));
}

TEST(PrintCopy, CancelledFillPrintsWhatWasLoaded)
{
    CCPrintCopyControl copy;
    PrintRequest request;
    request.itemHtml = [](int item) { return QStringLiteral("<p>Item %1 &lt;x&gt;</p>").arg(item); };
    request.count = 50;
    request.first = 5;
    request.headerHtml = QStringLiteral("<p>HEADER</p>");
    request.progress = [](int current, int, int) { return current < 8; };
    QString error;
    const QByteArray pdf = copy.MakePdf(request, DefaultPageLayout(), error);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
    const QString text = PdfText(pdf);
    ExpectInOrder(text, {QStringLiteral("HEADER"), QStringLiteral("Item 5 <x>"), QStringLiteral("Item 8")});
    EXPECT_FALSE(text.contains(QStringLiteral("Item 4")));
    EXPECT_FALSE(text.contains(QStringLiteral("Item 9")));

    // Filled again, the copy holds only the new range.
    request.first = 20;
    request.last = 21;
    request.progress = {};
    const QString again = PdfText(copy.MakePdf(request, DefaultPageLayout(), error));
    ExpectInOrder(again, {QStringLiteral("Item 20"), QStringLiteral("Item 21")});
    EXPECT_FALSE(again.contains(QStringLiteral("Item 5 ")));
}

} // namespace

namespace {

TEST(PrintPages, PrinterGetsThePagesOfItsRange)
{
    CCPrintCopyControl copy;
    PrintRequest request;
    request.itemHtml = [](int item) { return QStringLiteral("<p style='font-size:40pt'>Item %1</p>").arg(item); };
    request.count = 40;
    QString error;
    const QByteArray pdf = copy.MakePdf(request, DefaultPageLayout(), error);
    const int pages = PdfPageCount(pdf);
    ASSERT_GE(pages, 3) << error.toStdString();
    struct Case {
        bool all;
        int from;
        int to;
        int printed;
    };
    const Case cases[] = {{true, 0, 0, pages}, {false, 2, 2, 1}, {false, 2, 3, 2}, {false, pages, pages + 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
        printer.setPrintRange(c.all ? QPrinter::AllPages : QPrinter::PageRange);
        if (!c.all)
            printer.setFromTo(c.from, c.to);
        ASSERT_TRUE(PaintPdfPages(printer, pdf, 72));
        QFile printed(printer.outputFileName());
        ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
        EXPECT_EQ(PdfPageCount(printed.readAll()), c.printed);
    }
    QPrinter printer;
    EXPECT_FALSE(PaintPdfPages(printer, QByteArray("not a PDF"), 72));
}

} // namespace

namespace {

TEST(PrintPreview, MarginsButtonTogglesTheMarkersAndItsCaption)
{
    for (const char* image : {":/vesk/pages/174.png", ":/vesk/pages/MarginLR.png", ":/vesk/pages/MarginTB.png"})
        EXPECT_FALSE(QImage(QString::fromLatin1(image)).isNull()) << image;
    CCPrintCopyControl copy;
    PrintRequest request;
    request.itemHtml = [](int) { return QStringLiteral("<p>Item</p>"); };
    request.count = 1;
    int layouts = 0;
    bool making = false;
    QStringList captions;
    // Once the preview shows its pages (and is not laying them out), the
    // button flips its caption and the markers.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (making || !dialog || layouts != 1)
            return;
        poll.stop();
        if (auto* margins = dialog->findChild<QAction*>(QStringLiteral("printMargins"))) {
            for (int click = 0; click < 2; ++click) {
                captions << margins->text();
                margins->trigger();
            }
            captions << margins->text();
        }
        dialog->close();
    });
    poll.start();
    QTimer::singleShot(30000, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    RunPrintCommand(nullptr, PrintTarget::Preview, [&](const QPageLayout& layout) {
        ++layouts;
        making = true;
        QString error;
        const QByteArray pdf = copy.MakePdf(request, layout, error);
        making = false;
        return pdf;
    }, QStringLiteral("preview"));
    EXPECT_EQ(captions, (QStringList{"Hide Margins", "Show Margins", "Hide Margins"}));
    EXPECT_EQ(layouts, 1) << "showing the margins does not lay the pages out again";
}

} // namespace
