// A book window with an aligned book beside it: the Arabic excerpt with the
// Russian translation, whose two volumes meet between surah 1 and surah 112.
#include "ViewTestSupport.h"

#include "base/DataPaths.h"
#include "base/Reporter.h"
#include "render/send/SentSelection.h"
#include "render/engine/WebView.h"
#include "render/view/BookRibbonControls.h"
#include "render/view/BookViewHost.h"
#include "render/view/PageDecoration.h"
#include "render/view/SideColumn.h"
#include "render/view/VeskLib3View.h"
#include "base/AppSettings.h"
#include "search/BookImporter.h"
#include "search/window/CSearchChildFrame.h"
#include "store/CatalogueFile.h"
#include "tests/support/PdfText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kBooks = QStringLiteral(VESK_TEST_DATA "/search-sample/books/");

// Lets a test switch the copy reference mode while the window is open. The copy test uses 2, which
// yields a reference marked as HTML, and 1, which yields plain text alone.
class SideHost : public QuietBookViewHost {
public:
    int copyReference = 0;
    int CopyReferenceMode() const override { return copyReference; }
};

class QuietReporter : public IReporter {
public:
    QStringList messages;
    void ShowMessage(const QString& text, MessageKind) override { messages.append(text); }
};

// Books 1 Arabic, 2 English, 3 and 4 the Russian volumes, 5 a book that
// declares no alignment; the window shows the Arabic book.
class SideBySideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        // The working folder comes first, because the data folder made next and the catalogue
        // opened after it are located through DataPaths.
        DataPaths::SetWorkingFolder(work.path());
        QDir().mkpath(DataPaths::DataFolder());
        ASSERT_EQ(OpenCatalogue(), 0);
        {
            // The inner block ends the importer's life before the window opens a book from the
            // same catalogue.
            vesk::BookImporter importer;
            // The order of import fixes the ids that the tests use as bare numbers: quran-ar
            // becomes 1 and quran-ru-2 becomes 4, and the small book imported after the loop
            // becomes 5. Adding a book in the middle would shift them.
            for (const char* name : {"quran-ar", "quran-en", "quran-ru-1", "quran-ru-2"})
                ASSERT_GT(importer.ImportBook(kBooks + QString::fromLatin1(name) + QStringLiteral(".xml"), 5), 0)
                    << importer.LastError().toStdString();
            ASSERT_GT(importer.ImportBook(QStringLiteral(VESK_VIEW_TEST_DATA "/small-book.xml"), 5), 0);
            ASSERT_TRUE(importer.Finish());
        }
        SetReporter(reporter);
        SetBookViewHost(&host);
        // A low window matters here: an item can reach the top only if enough text follows it to
        // fill the height. Items 8, 10 and 20 are expected exactly at the top, so a much taller
        // window could make those checks fail.
        view.resize(900, 260);
        view.show();
        ASSERT_TRUE(WaitFor([&] { return view.IsReady(); }));
        ASSERT_TRUE(view.OpenBook(1, -1, false));
        WaitIdle(view);
    }
    void TearDown() override
    {
        // The book is closed while the host, reporter and catalogue are still in place; the
        // catalogue goes last.
        view.CloseBook();
        SetBookViewHost(nullptr);
        SetReporter(std::make_shared<StdErrReporter>());
        CloseCatalogue();
    }

    // Both columns settled; the side column's top row is that of the window's top item.
    void ExpectSameRowOnTop(const char* move)
    {
        CCSideColumn* side = view.SideColumn();
        ASSERT_TRUE(side) << move;
        WaitIdle(view);
        WaitIdle(*side);
        const int top = view.GetTopItem();
        // Rows of the side column are numbered by the window's items, not by the side book's own,
        // so the two numbers compare directly.
        EXPECT_EQ(side->GetTopItem(), top) << move;
        // On screen, the row's block starts at the column's top (below the page's margin).
        const QJsonObject box = Js(*side, QStringLiteral("(function () { var r = document.getElementById('para%1')"
                                                          ".getBoundingClientRect(); return { t: r.top, b: r.bottom }; })()")
                                              .arg(top))
                                    .toObject();
        // The two bounds together mean that the row reaches into the top strip of the column. A
        // row from -120 to 30 passes, as it is partly scrolled off; one that starts at 60 fails
        // the first check, and one that ends at -5 fails the second.
        EXPECT_LE(box.value(QStringLiteral("t")).toDouble(), 40.0) << move;
        EXPECT_GT(box.value(QStringLiteral("b")).toDouble(), 0.0) << move;
    }

    QTemporaryDir work;
    SideHost host;
    std::shared_ptr<QuietReporter> reporter = std::make_shared<QuietReporter>();
    CVeskLib3View view;
};

} // namespace

// Covers both sides of the choice: a book with aligned partners offers them and enables the
// command, while book 5 is refused as a partner and, opened in its own window, has none to offer.
TEST_F(SideBySideTest, OffersTheAlignedWorksOnly)
{
    // One entry per work: the second Russian volume is not offered apart.
    EXPECT_EQ(view.AlignedBooks(), (std::vector<int32_t>{2, 3}));
    CommandState state;
    ASSERT_TRUE(view.UpdateCommand(CVeskLib3View::IdSideBySide, state));
    EXPECT_TRUE(state.enabled);
    EXPECT_FALSE(state.checked);
    EXPECT_FALSE(view.ShowSideBySide(5)) << "a book that declares no alignment";
    EXPECT_FALSE(view.SideColumn());

    CVeskLib3View unaligned;
    unaligned.show();
    ASSERT_TRUE(WaitFor([&] { return unaligned.IsReady(); }));
    ASSERT_TRUE(unaligned.OpenBook(5, -1, false));
    ASSERT_TRUE(unaligned.UpdateCommand(CVeskLib3View::IdSideBySide, state));
    EXPECT_FALSE(state.enabled);
    // The disabled command is still handled and returns true, but it ends in the message checked
    // below instead of a column.
    EXPECT_TRUE(unaligned.ExecuteCommand(CVeskLib3View::IdSideBySide));
    EXPECT_FALSE(unaligned.SideColumn());
    EXPECT_EQ(reporter->messages, QStringList{QStringLiteral("No book of the library aligns with this book.")});
}

TEST_F(SideBySideTest, TheColumnsStayOnTheSameVerseThroughEveryMove)
{
    // With no column open the command picks the first entry of AlignedBooks, here 2. Given again
    // at the end of this test, with a column open, it closes it.
    ASSERT_TRUE(view.ExecuteCommand(CVeskLib3View::IdSideBySide));
    ASSERT_TRUE(view.SideColumn());
    EXPECT_EQ(view.SideBookId(), 2) << "the first aligned work";
    ASSERT_TRUE(view.ShowSideBySide(4)) << "any volume names the Russian work";
    // Asking for volume 4 gives 3, since the work goes by the id of its first volume. SideBookId
    // therefore need not equal the id passed in.
    EXPECT_EQ(view.SideBookId(), 3);
    EXPECT_TRUE(view.SideColumn()->IsRightToLeft() == false);
    ExpectSameRowOnTop("opened");

    CCSectionChooser sections;
    CCPageField pages;
    struct Move {
        const char* what;
        std::function<void()> run;
        int expectedTop; // -1: wherever the move lands
    };
    // The moves run in this order on one window, each starting where the one before left off. An
    // expectedTop of -1 skips the exact check and leaves just the agreement of the two columns.
    const Move moves[] = {
        {"contents entry or bookmark", [&] { view.GoToItem(10); }, 10},
        {"page", [&] { ASSERT_TRUE(pages.Enter(view, QStringLiteral("1"))); }, 0},
        {"section, across the volume boundary", [&] {
             // Update fills the chooser from the view, so it has to come before Entries and
             // Choose. Index 1 is the second section, which begins at item 8.
             sections.Update(view);
             ASSERT_EQ(sections.Entries().size(), 2);
             sections.Choose(view, 1);
         }, 8},
        {"search hit", [&] {
             // With hits 3 and 20 and hit 3 marked as current, going forward must land on 20,
             // wherever the previous move left the window.
             view.SetSearchHits({3, 20}, false);
             view.MarkCurrentHit(3);
             ASSERT_TRUE(view.GoToSearchHit(true));
         }, 20},
        {"scroll", [&] { ScrollTo(view, 0); }, -1},
        {"end of the book", [&] { view.GoToItem(25); }, -1},
    };
    for (const Move& move : moves) {
        move.run();
        WaitIdle(view);
        if (move.expectedTop >= 0) {
            EXPECT_EQ(view.GetTopItem(), move.expectedTop) << move.what;
        }
        ExpectSameRowOnTop(move.what);
    }

    // The rows face their partners across the volume boundary.
    CCSideColumn& side = *view.SideColumn();
    // Row 7 comes from the first Russian volume and row 9 from the second. The verse number starts
    // again at (1) there, so matching by verse number alone could not have paired these rows.
    EXPECT_TRUE(side.RowHtml(7).contains(QStringLiteral("(7)"))) << side.RowHtml(7).toStdString();
    EXPECT_TRUE(side.RowHtml(9).contains(QStringLiteral("Скажи: «Он - Аллах Единый (1)"))) << side.RowHtml(9).toStdString();

    // A display toggle renders both columns again at the same row.
    view.ExecuteCommand(CVeskLib3View::IdPageLayout);
    ExpectSameRowOnTop("page bars toggled");

    ASSERT_TRUE(view.ExecuteCommand(CVeskLib3View::IdSideBySide));
    EXPECT_FALSE(view.SideColumn()) << "closing returns to one column";
    EXPECT_EQ(view.SideBookId(), 0);
    // Lets pending layout events run, so that the web view has taken back the full width before it
    // is measured.
    QTest::qWait(50);
    EXPECT_EQ(view.WebView()->width(), view.width());
}

TEST_F(SideBySideTest, CopyAndPrintTakeBothColumns)
{
    ASSERT_TRUE(view.ShowSideBySide(2));
    ExpectSameRowOnTop("opened");
    host.copyReference = 2;
    // From the start of verse 1 to the end of verse 2.
    ASSERT_TRUE(Js(view, QStringLiteral("(function () { var r = document.createRange();"
                                        " r.setStartBefore(document.getElementById('para1').firstChild);"
                                        " r.setEndAfter(document.getElementById('para2').lastChild);"
                                        " var s = document.getSelection(); s.removeAllRanges(); s.addRange(r); return true; })()"))
                    .toBool());
    ASSERT_TRUE(WaitFor([&] { return view.HasSelection(); }, 5000));
    const SentSelection selection = view.SelectedText();
    EXPECT_EQ(selection.firstItem, 1);
    EXPECT_EQ(selection.lastItem, 2);
    EXPECT_TRUE(selection.sideText.contains(QStringLiteral("Lord of the worlds (2)"))) << selection.sideText.toStdString();
    EXPECT_FALSE(selection.sideText.contains(QStringLiteral("the Especially Merciful (3)")))
        << "verse 3 was not selected: " << selection.sideText.toStdString();
    EXPECT_FALSE(selection.sideRightToLeft);
    // The English lines of the plain text carry no right-to-left mark.
    const QString plain = SelectionPlainText(selection);
    const qsizetype english = plain.indexOf(QStringLiteral("[All] praise"));
    // Strictly greater than 0, because the next check reads the character before the match. That
    // character must be the line break itself; a U+200F between the two would show that the
    // English line had been marked as right-to-left.
    ASSERT_GT(english, 0) << plain.toStdString();
    EXPECT_EQ(plain.at(english - 1), u'\n') << plain.toStdString();
    EXPECT_EQ(selection.reference, QStringLiteral("— القرآن الكريم, الفاتحة 1–2, p. 1"));
    EXPECT_TRUE(selection.referenceAsHtml);

    // A selection that ends at the very start of the next verse (as a triple
    // click leaves it) ends in the verse before.
    ASSERT_TRUE(Js(view, QStringLiteral("(function () { var r = document.createRange();"
                                        " r.setStartBefore(document.getElementById('para1').firstChild);"
                                        " r.setEnd(document.getElementById('para2'), 0);"
                                        " var s = document.getSelection(); s.removeAllRanges(); s.addRange(r); return true; })()"))
                    .toBool());
    // HasSelection was already true from the first selection, so waiting on it would prove nothing
    // here; the check relies on SelectedText reading the page's current range.
    const SentSelection tripleClick = view.SelectedText();
    EXPECT_EQ(tripleClick.firstItem, 1);
    // The range ends at offset 0 of item 2 and so holds none of its text. The last item falls back
    // to 1, and the reference shrinks from "1–2" to "1".
    EXPECT_EQ(tripleClick.lastItem, 1);
    EXPECT_EQ(tripleClick.reference, QStringLiteral("— القرآن الكريم, الفاتحة 1, p. 1"));

    // Ctrl+C copies with the reference; as plain text, without the HTML form.
    host.copyReference = 1;
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Qt WebEngine takes keyboard input in an inner widget, which the view exposes as its focus
    // proxy; keys sent to the outer view might not reach the page. The view itself is used when
    // there is no proxy.
    QWidget* engine = view.WebView()->focusProxy() ? view.WebView()->focusProxy() : view.WebView();
    QTest::keyClick(engine, Qt::Key_C, Qt::ControlModifier);
    // The copy completes asynchronously, so the test waits until the marker text set above has
    // been replaced.
    ASSERT_TRUE(WaitFor([] { return QGuiApplication::clipboard()->text() != QStringLiteral("before"); }, 5000));
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    // U+2066 and U+2069 open and close a left-to-right isolate, which keeps the order of the
    // title, verse and page number steady inside right-to-left text.
    EXPECT_TRUE(copied->text().endsWith(QStringLiteral("\u2066— القرآن الكريم, الفاتحة 1, p. 1\u2069"))) << copied->text().toStdString();
    EXPECT_FALSE(copied->hasHtml());

    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15));
    const QString text = PdfText(view.MakePrintPdf(view.PreparePrintHeader(), 0, 1, layout));
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) is needed";
    // This sentence is in English, so finding it shows that the side column was printed and not
    // just the Arabic book.
    EXPECT_TRUE(text.contains(QStringLiteral("In the name of Allah"))) << text.toStdString();
}

TEST_F(SideBySideTest, ASearchHitOpensSideBySide)
{
    AppSettings settings;
    CSearchChildFrame::Context context;
    context.settings = &settings;
    // Plays the part of the application that finds or opens a book window: book 1 gives the
    // fixture's view, and other ids give null.
    context.openBook = [this](int bookId) { return bookId == 1 ? &view : nullptr; };
    CSearchChildFrame results(context);
    // The pair is book 1 and item 20. No column is open yet, so the hit has to open one as well as
    // move the window.
    results.OpenHitSideBySide({1, 20});
    ASSERT_TRUE(view.SideColumn());
    EXPECT_EQ(view.SideBookId(), 2) << "the first aligned book";
    WaitIdle(view);
    EXPECT_EQ(view.GetTopItem(), 20);
    ExpectSameRowOnTop("hit opened side by side");

    // A second hit keeps the column the reader chose.
    ASSERT_TRUE(view.ShowSideBySide(3));
    // Were the default partner chosen again for each hit, SideBookId would go back to 2 here.
    results.OpenHitSideBySide({1, 2});
    EXPECT_EQ(view.SideBookId(), 3);
    WaitIdle(view);
    EXPECT_EQ(view.GetTopItem(), 2);
    ExpectSameRowOnTop("second hit");
}

TEST_F(SideBySideTest, PrintedSideBySideKeepsRowsWholeAndPageHeaders)
{
    // The whole excerpt beside the Russian work, over several sheets.
    ASSERT_TRUE(view.ShowSideBySide(3));
    WaitIdle(view);
    const QPageLayout page = DefaultPageLayout();
    const QByteArray pdf = view.MakePrintPdf(view.PreparePrintHeader(), 0, -1, page);
    ASSERT_FALSE(pdf.isEmpty()) << reporter->messages.join(u'\n').toStdString();
    const int sheets = PdfPageCount(pdf);
    // Several sheets are needed, or the checks for split rows and for the page running on would
    // have nothing to work on.
    ASSERT_GE(sheets, 3);
    static const QRegularExpression bar(QStringLiteral("Page (\\d+)"));
    static const QRegularExpression arabicNumber(QStringLiteral("[\\x{0660}-\\x{0669}]+"));
    static const QRegularExpression russianNumber(QStringLiteral("\\((\\d+)\\)"));
    // The band is in points, like the PDF page: the full width, from the paper's top edge to 48
    // points below the top margin.
    const QRect headerBand(0, 0, page.fullRectPoints().width(), static_cast<int>(page.marginsPoints().top()) + 48);
    QString runningOn;
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        SCOPED_TRACE(sheet);
        const QString text = PdfText(pdf, sheet);
        // A row is not split across sheets: each verse ends on the sheet
        // where its translation ends (both end with the verse number).
        QStringList arabic;
        for (const QRegularExpressionMatch& match : arabicNumber.globalMatch(text)) {
            QString digits = match.captured();
            // digitValue turns an Arabic-Indic digit into its number, so that "١٢" becomes "12"
            // and can be compared with the Russian captures.
            for (QChar& digit : digits)
                digit = QChar(u'0' + digit.digitValue());
            arabic << digits;
        }
        QStringList russian;
        for (const QRegularExpressionMatch& match : russianNumber.globalMatch(text))
            russian << match.captured(1);
        // Text extraction may interleave the columns in a different order, so both lists are
        // sorted and compared as wholes. Sorting is by text, with "10" before "2", which does no
        // harm as both sides are sorted alike. A verse cut off from its translation leaves a
        // number missing on one side.
        arabic.sort();
        russian.sort();
        EXPECT_EQ(arabic.join(u' '), russian.join(u' ')) << text.toStdString();
        // The header names the book's page that begins on the sheet, or the one running on.
        const QString header = PdfText(pdf, sheet, headerBand)
                                   .remove(QRegularExpression(QStringLiteral("[\\x{200e}\\x{200f}\\x{202a}-\\x{202e}]")))
                                   .trimmed();
        QStringList bars;
        for (const QRegularExpressionMatch& match : bar.globalMatch(text))
            bars << match.captured(1);
        // Suppose sheet 1 has bar 1, sheet 2 has none and sheet 3 has bars 2 and 3. The expected
        // headers are then 1, 1 and 2, and runningOn is 3 for the sheet that follows.
        EXPECT_EQ(header, bars.isEmpty() ? runningOn : bars.first());
        // A sheet without a bar leaves runningOn as it was, so a page that spans several sheets
        // keeps its number.
        if (!bars.isEmpty())
            runningOn = bars.last();
    }
}
