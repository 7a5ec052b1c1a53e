#include "ViewTestSupport.h"

#include "base/StringTable.h"
#include "render/convert/ScriptText.h"
#include "render/print/GridPrintHtml.h"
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
#include <QBuffer>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPdfDocument>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

const QString kPrintBook = QStringLiteral(VESK_TEST_DATA "/print/quran-ar-599-603.xml");

// The page range dialog on the screen.
CCPrintPreviewPageRange* ShownRangeDialog()
{
    return qobject_cast<CCPrintPreviewPageRange*>(QApplication::activeModalWidget());
}

// Answers the page range dialog the next time it shows: fills its edits
// (as typed) and presses OK, and Cancel when OK does not close it.
void AnswerRangeDialog(const QString& from, const QString& to, bool* refused = nullptr)
{
    QTimer::singleShot(0, [=] {
        CCPrintPreviewPageRange* dialog = ShownRangeDialog();
        ASSERT_TRUE(dialog);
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
        // A missing word gives -1 and fails the check, while `at` stays put. With hits at 10, none
        // and 30 it runs 10, 10, 30, so one gap does not spoil the later words.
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
    // Compatibility decomposition turns presentation forms and ligatures, which a PDF may hold,
    // into plain letters. U+0623 becomes U+0627 and a combining hamza, U+0654, which the range
    // then drops.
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
        // Installed before the book opens, so that messages from the opening are captured too.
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
    // Pages 600 to 602 of the excerpt of pages 599 ... 603.
    AnswerRangeDialog(QStringLiteral("600"), QStringLiteral("602"));
    int32_t first = -1;
    int32_t last = -1;
    ASSERT_TRUE(view.GetPrintRange(57609, first, last));
    const std::shared_ptr<ICBookDP> book = view.GetProvider();
    EXPECT_EQ(first, book->GetPagePosition(KindMain, 1).index);
    EXPECT_EQ(last, book->GetPagePosition(KindMain, 4).index - 1) << "nothing of page 603";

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
    EXPECT_FALSE(text.contains(QStringLiteral("Page 603"))) << "nor is the page after it";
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
    // Every sheet's header carries the book's page that begins on it, or
    // the one that runs on from the sheet before.
    const int sheets = PdfPageCount(pdf);
    ASSERT_GE(sheets, 2);
    const QPageLayout layout = DefaultPageLayout();
    const QRect headerBand(0, 0, layout.fullRectPoints().width(), static_cast<int>(layout.marginsPoints().top()) + 48);
    static const QRegularExpression bar(QStringLiteral("Page (\\d+)"));
    QString runningOn;
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        SCOPED_TRACE(sheet);
        // pdftotext wraps runs in direction marks: they are not part of the text.
        const QString header = PdfText(pdf, sheet, headerBand)
                                   .remove(QRegularExpression(QStringLiteral("[\\x{200e}\\x{200f}\\x{202a}-\\x{202e}]")))
                                   .trimmed();
        QStringList bars;
        for (const QRegularExpressionMatch& match : bar.globalMatch(PdfText(pdf, sheet)))
            bars << match.captured(1);
        EXPECT_EQ(header, bars.isEmpty() ? runningOn : bars.first());
        if (!bars.isEmpty())
            runningOn = bars.last();
    }
    EXPECT_EQ(runningOn, QStringLiteral("602"));
}

TEST(PrintSheets, NoLineIsCutAcrossTwoSheets)
{
    // Verses of several lines whose marks stack high, enough for many sheets:
    // as many short items, and as one item of several sheets, whose lines
    // the engine would otherwise break between.
    const QString verse = QStringLiteral("يَوۡمَئِذٖ يَصۡدُرُ ٱلنَّاسُ أَشۡتَاتٗا لِّيُرَوۡاْ أَعۡمَٰلَهُمۡ ۖ أُوْلَـٰٓئِكَ هُمُ ٱلۡمُفۡلِحُونَ ۚ "
                                         "وَإِذَا قِيلَ لَهُمۡ ءَامِنُواْ كَمَآ ءَامَنَ ٱلنَّاسُ قَالُوٓاْ أَنُؤۡمِنُ كَمَآ ءَامَنَ ٱلسُّفَهَآءُۗ ");
    const struct {
        const char* name;
        int items;
        int versesPerItem;
    } cases[] = {{"short items", 80, 2}, {"one tall item", 1, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><veskBook><book guid=\"{5A1E0001-0000-4000-8000-00000000CAFE}\" "
                                     "lang=\"AR\" pagesNumber=\"8\" title=\"t\" viewTitle=\"t\"/><sections><section type=\"body\" title=\"s\">");
        QString text;
        for (int item = 0; item < c.items; ++item) {
            if (item % 10 == 0)
                xml += QStringLiteral("<page number=\"%1\"/>").arg(item / 10 + 1);
            xml += QStringLiteral("<p id=\"%1\" class=\"ayah\">%2</p>").arg(item + 1).arg(verse.repeated(c.versesPerItem));
            text += verse.repeated(c.versesPerItem);
        }
        xml += QStringLiteral("</section></sections></veskBook>");
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("marks.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml.toUtf8());
        file.close();
        CVeskLib3View view;
        view.resize(600, 400);
        ASSERT_TRUE(view.OpenXmlFile(file.fileName()));
        const QPageLayout page = DefaultPageLayout();
        QByteArray pdf = view.MakePrintPdf(view.PreparePrintHeader(), 0, -1, page);
        ASSERT_FALSE(pdf.isEmpty());
        // Lines split for the sheets lose and repeat no letter. (The PDF
        // reader takes stacked marks apart and mixes up the letters' order.)
        QString printed = ArabicLetters(PdfText(pdf));
        QString expected = ArabicLetters(text);
        std::sort(printed.begin(), printed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(printed, expected);
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        ASSERT_GE(document.pageCount(), 4);
        // A line carried over to the next sheet brings the marks above it to
        // the very top of that sheet's content, cut there (their tops stay at
        // the foot of the sheet before). The first sheet starts with the
        // document header.
        constexpr int kDpi = 144;
        const int top = ContentLayout(page).paintRectPixels(kDpi).top();
        for (int sheet = 1; sheet < document.pageCount(); ++sheet) {
            // Rendered on a transparent ground: ink is what is opaque and dark.
            const QImage image = document.render(sheet, (document.pagePointSize(sheet) * kDpi / 72).toSize());
            bool ink = false;
            for (int y = top; y < top + 3; ++y) {
                for (int x = 0; x < image.width() && !ink; ++x)
                    ink = qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 200;
            }
            EXPECT_FALSE(ink) << "sheet " << sheet + 1;
        }
    }
}

TEST_F(PrintTest, RefusedRangeKeepsTheDialogOpenWithAMessage)
{
    struct Case {
        const char* from;
        const char* to;
    };
    // The excerpt holds pages 599 ... 603 (its file declares 604, as the
    // whole book has).
    for (const Case& c : {Case{"602", "600"}, Case{"0", ""}, Case{"600", "604"}, Case{"604", ""}, Case{"2", ""}}) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to);
        reporter->messages.clear();
        bool refused = false;
        AnswerRangeDialog(QString::fromUtf8(c.from), QString::fromUtf8(c.to), &refused);
        int32_t first = 0;
        int32_t last = 0;
        EXPECT_FALSE(view.GetPrintRange(57609, first, last));
        EXPECT_TRUE(refused);
        ASSERT_EQ(reporter->messages.size(), 1);
        EXPECT_TRUE(reporter->messages.first().contains(QStringLiteral("between")));
    }
    // The texts of an accepted range carry over to the next print command.
    AnswerRangeDialog(QStringLiteral("601"), QString());
    int32_t first = 0;
    int32_t last = 0;
    ASSERT_TRUE(view.GetPrintRange(57609, first, last));
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(ShownRangeDialog());
        EXPECT_EQ(ShownRangeDialog()->findChild<QLineEdit*>(QStringLiteral("ctl1148"))->text(), QStringLiteral("601"));
        ShownRangeDialog()->reject();
    });
    EXPECT_FALSE(view.GetPrintRange(57609, first, last));
}

TEST_F(PrintTest, RangeDialogIsMadeInTheLanguageOfTheMomentAndNamesItsCommand)
{
    struct Seen {
        QString title;
        QString group;
        Qt::LayoutDirection direction = Qt::LeftToRight;
    };
    const auto open = [&](int command) {
        Seen seen;
        QTimer::singleShot(0, [&] {
            CCPrintPreviewPageRange* dialog = ShownRangeDialog();
            ASSERT_TRUE(dialog);
            seen = {dialog->windowTitle(), dialog->findChild<QGroupBox*>()->title(), dialog->layoutDirection()};
            dialog->reject();
        });
        int32_t first = 0;
        int32_t last = 0;
        EXPECT_FALSE(view.GetPrintRange(command, first, last));
        return seen;
    };
    // The book window was opened, and asked once, in a right-to-left language.
    SetCurrentStringTable(std::make_shared<StringTable>(
        StringTable::Parse(QByteArray("57609\tPrint önizleme\n7070\tSayfa Aralığı\n"))));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const Seen before = open(57609);
    EXPECT_EQ(before.title, QStringLiteral("Print önizleme"));
    EXPECT_EQ(before.group, QStringLiteral("Sayfa Aralığı"));
    EXPECT_EQ(before.direction, Qt::RightToLeft);
    // After the switch to English each command's dialog speaks English.
    SetCurrentStringTable(nullptr);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    for (const auto& [command, title] : {std::pair{57607, "Print"}, std::pair{57608, "Quick Print"},
                                         std::pair{57609, "Print Preview"}, std::pair{9476, "Export to PDF"}}) {
        const Seen after = open(command);
        EXPECT_EQ(after.title, QString::fromUtf8(title));
        EXPECT_EQ(after.group, QStringLiteral("Page Range"));
        EXPECT_EQ(after.direction, Qt::LeftToRight) << title;
    }
}

TEST_F(PrintTest, QuickPrintWithoutAPrinterSaysSoBeforeAskingForPages)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    bool asked = false;
    QTimer::singleShot(0, [&] {
        if (CCPrintPreviewPageRange* dialog = ShownRangeDialog()) {
            asked = true;
            dialog->reject();
        }
    });
    view.PrintBook(57608);
    EXPECT_FALSE(asked);
    ASSERT_EQ(reporter->messages.size(), 1);
    EXPECT_TRUE(reporter->messages.first().startsWith(QStringLiteral("No printer is set up")));
}

TEST(PrintCopy, CancelledFillPrintsWhatWasLoaded)
{
    CCPrintCopyControl copy;
    PrintRequest request;
    request.itemHtml = [](int item) { return QStringLiteral("<p>Item %1 &lt;x&gt;</p>").arg(item); };
    request.count = 50;
    request.first = 5;
    request.headerHtml = QStringLiteral("<p>HEADER</p>");
    // Item 8 is the first for which this returns false, yet it is printed: the item the callback
    // is asked about still goes in, and item 9 does not.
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
    // An empty function means no progress calls, so nothing stops this fill early.
    request.progress = {};
    const QString again = PdfText(copy.MakePdf(request, DefaultPageLayout(), error));
    ExpectInOrder(again, {QStringLiteral("Item 20"), QStringLiteral("Item 21")});
    EXPECT_FALSE(again.contains(QStringLiteral("Item 5 ")));
}

} // namespace

namespace {

TEST(PrintGrid, PrintedSnippetsKeepLettersThatCarryQuranicMarks)
{
    GridPrintTable table;
    table.headers = {QStringLiteral("Book"), QStringLiteral("Text")};
    const QStringList snippets = {QStringLiteral("صِرَٰطٖ مُّسۡتَقِيمٖ"), QStringLiteral("ٱلۡحَمۡدُ لِلَّهِ رَبِّ ٱلۡعَٰلَمِينَ"),
                                  QStringLiteral("يَوۡمَئِذٖ تُحَدِّثُ أَخۡبَارَهَا")};
    for (const QString& snippet : snippets) {
        GridPrintLine line;
        line.cells = {QStringLiteral("Quran"), snippet};
        line.preview = snippet;
        table.lines.push_back(line);
    }
    table.previewShown = true;
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft);
        CCPrintCopyControl copy;
        const QString grid = GridPrintHtml(table, rightToLeft);
        PrintRequest request;
        request.itemHtml = [&grid](int) { return grid; };
        request.count = 1;
        request.rightToLeft = rightToLeft;
        QString error;
        const QByteArray pdf = copy.MakePdf(request, DefaultPageLayout(), error);
        ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
        // Every letter of every snippet, cell and preview alike, word by word.
        const QString printed = ArabicLetters(PdfText(pdf));
        for (const QString& snippet : snippets) {
            for (const QString& word : snippet.split(u' '))
                EXPECT_GE(printed.count(ArabicLetters(word)), 2) << word.toStdString();
        }
    }
}

TEST(PrintPages, PrinterGetsThePagesOfItsRange)
{
    CCPrintCopyControl copy;
    PrintRequest request;
    // The large type spreads 40 items over at least three pages, which the ranges below need.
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
    // The last range starts on the final page and runs five pages past it; one page exists there,
    // so one is printed. For the first case `from` and `to` are not used.
    const Case cases[] = {{true, 0, 0, pages}, {false, 2, 2, 1}, {false, 2, 3, 2}, {false, pages, pages + 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // A folder for this case alone, declared before the printer so that it outlives it.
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

TEST(PrintSheets, AnItemTallerThanASheetStartsRightAfterTheItemBefore)
{
    // A short item, then one of about three sheets, then a short one.
    QString tall = QStringLiteral("<div><p>first line of the long item</p>");
    for (int line = 0; line < 150; ++line)
        tall += QStringLiteral("<p>line %1</p>").arg(line);
    tall += QStringLiteral("</div>");
    CCPrintCopyControl copy;
    PrintRequest request;
    request.itemHtml = [&](int item) {
        return item == 1 ? tall : QStringLiteral("<div><p>short item %1</p></div>").arg(item);
    };
    request.count = 3;
    QString error;
    const QByteArray pdf = copy.MakePdf(request, DefaultPageLayout(), error);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
    const QString first = PdfText(pdf, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("short item 0")));
    EXPECT_TRUE(first.contains(QStringLiteral("first line of the long item"))) << "the first sheet is left empty";
    // Short items are still kept whole: the last one is on the last sheet, once.
    EXPECT_TRUE(PdfText(pdf, PdfPageCount(pdf)).contains(QStringLiteral("short item 2")));
}

// Sheets whose content is coloured up to every edge of its rectangle.
QByteArray ColouredToItsEdges(const QPageLayout& page)
{
    CCPrintCopyControl copy;
    PrintRequest request;
    request.itemHtml = [](int) { return QStringLiteral("<div style='background:#7c7;height:3000px'></div>"); };
    request.count = 1;
    QString error;
    const QByteArray pdf = copy.MakePdf(request, page, error);
    EXPECT_FALSE(pdf.isEmpty()) << error.toStdString();
    return pdf;
}

TEST(PrintPages, MarginGuidesStayClearOfTheContent)
{
    const QPageLayout page = DefaultPageLayout();
    const QByteArray pdf = ColouredToItsEdges(page);
    ASSERT_FALSE(pdf.isEmpty());
    const auto sheet = [&](const QPageLayout* guides) {
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("sheet.pdf")));
        printer.setPageLayout(page);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(1, 1);
        EXPECT_TRUE(PaintPdfPages(printer, pdf, 72, guides));
        QPdfDocument document;
        document.load(printer.outputFileName());
        return document.render(0, document.pagePointSize(0).toSize()).convertToFormat(QImage::Format_RGB32);
    };
    const QImage plain = sheet(nullptr);
    const QImage guided = sheet(&page);
    ASSERT_EQ(plain.size(), guided.size());
    const QRect content = ContentLayout(page).paintRectPixels(72);
    bool guidesShown = false;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (content.contains(x, y))
                ASSERT_EQ(guided.pixel(x, y), plain.pixel(x, y)) << "guide over the content at " << x << "," << y;
            else
                guidesShown = guidesShown || guided.pixel(x, y) != plain.pixel(x, y);
        }
    }
    EXPECT_TRUE(guidesShown);
}

} // namespace

namespace {

TEST(PrintPreview, MarginsButtonTogglesTheMarkersAndItsCaption)
{
    // QImage reports a missing resource just by being null, so the images are checked on their
    // own.
    for (const char* image : {":/vesk/pages/174.png", ":/vesk/pages/MarginLR.png", ":/vesk/pages/MarginTB.png"})
        EXPECT_FALSE(QImage(QString::fromLatin1(image)).isNull()) << image;
    CCPrintCopyControl copy;
    PrintRequest request;
    request.itemHtml = [](int) { return QStringLiteral("<p>Item</p>"); };
    request.count = 1;
    int layouts = 0;
    // Set while a PDF is being made: that work may run the event loop, and the timer must not
    // touch the dialog meanwhile.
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
            // Two clicks give three captions. The markers start shown, so the button first offers
            // to hide them and ends as it began.
            for (int click = 0; click < 2; ++click) {
                captions << margins->text();
                margins->trigger();
            }
            captions << margins->text();
        }
        dialog->close();
    });
    poll.start();
    // Fallback: if the poll does not get to act, the dialog is closed after 30 seconds so the run
    // does not hang, and the caption check fails.
    QTimer::singleShot(30000, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    // Blocks until the preview closes, so the locals captured by reference stay valid while the
    // callbacks run. The callback makes the PDF for the layout the preview hands over.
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

namespace {

TEST(PrintPreview, ItsPrintButtonPutsNoGuidesOnPaper)
{
    // A guide shows on these sheets wherever it is drawn.
    const QPageLayout page = DefaultPageLayout();
    const QByteArray pdf = ColouredToItsEdges(page);
    ASSERT_FALSE(pdf.isEmpty());
    QTemporaryDir folder;
    const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
    QPrinter& printer = SharedPrinter();
    printer.setPageLayout(page);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    // The preview shows its pages with the guides; its Print button, once
    // the printer dialog is accepted, has the preview print on the printer.
    bool pressed = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        auto* preview = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
        if (!preview || preview->pageCount() == 0)
            return;
        pressed = true;
        preview->print();
        dialog->accept();
    });
    poll.start();
    // Whatever happens, the preview does not stay open past this test.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    giveUp.start(30000);
    RunPrintCommand(nullptr, PrintTarget::Preview, [&](const QPageLayout&) { return pdf; }, QStringLiteral("preview"));
    poll.stop();
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
    ASSERT_TRUE(pressed);

    // The sheet is the one painted without guides, pixel for pixel.
    QPrinter plain(QPrinter::HighResolution);
    plain.setOutputFormat(QPrinter::PdfFormat);
    plain.setOutputFileName(folder.filePath(QStringLiteral("plain.pdf")));
    plain.setPageLayout(page);
    plain.setFullPage(true);
    ASSERT_TRUE(PaintPdfPages(plain, pdf, 300));
    const auto render = [](const QString& file) {
        QPdfDocument document;
        document.load(file);
        return document.pageCount() > 0
                   ? document.render(0, document.pagePointSize(0).toSize()).convertToFormat(QImage::Format_RGB32)
                   : QImage();
    };
    const QImage sheet = render(printed);
    ASSERT_FALSE(sheet.isNull()) << "the preview printed nothing";
    EXPECT_TRUE(sheet == render(plain.outputFileName()));
}

} // namespace
