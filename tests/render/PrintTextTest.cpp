#include "base/InterfaceLanguage.h"
#include "base/StringTable.h"
#include "render/print/GridPrintHtml.h"
#include "render/print/PageRange.h"
#include "render/print/PrintedPages.h"
#include "render/print/PrintHeader.h"
#include "store/CCBookDP_XML.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Installs a language table over the built-in one for one test.
class LanguageTable {
public:
    explicit LanguageTable(const char* entries)
    {
        SetCurrentStringTable(std::make_shared<StringTable>(StringTable::Parse(QByteArray(entries))));
    }
    // Null brings back the built-in table, not the one that was current before. Two of these
    // objects must therefore not overlap: the end of the inner one would also drop the outer one's
    // table.
    ~LanguageTable() { SetCurrentStringTable(nullptr); }
};

TEST(PageRange, DialogRulesAcceptOrRefuseWithTheField)
{
    struct Case {
        bool all;
        const char* from;
        const char* to;
        bool ok;
        int field; // refused edit
        int wantFrom;
        int wantTo;
    };
    const Case cases[] = {
        {true, "abc", "", true, 0, 1, 0},    // All Pages ignores the numbers
        {false, "3", "", true, 0, 3, 3},     // an empty To is the From page alone
        {false, "2", "4", true, 0, 2, 4},
        {false, " 2 ", "5", true, 0, 2, 5},  // the highest page itself
        {false, "4", "2", false, 1149, 0, 0}, // reversed
        {false, "0", "2", false, 1148, 0, 0},
        {false, "6", "", false, 1148, 0, 0},  // past the highest page
        {false, "2", "6", false, 1149, 0, 0},
        {false, "", "", false, 1148, 0, 0},
        {false, "2x", "", false, 1148, 0, 0},
        {false, "-1", "", false, 1148, 0, 0},
        {false, "٢", "۴", true, 0, 2, 4}, // Arabic-Indic and Persian digits, as an Arabic or Farsi keyboard types them
        {false, "٦", "", false, 1148, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " - " + c.to);
        const PageRangeCheck check = CheckPageRange(c.all, QString::fromUtf8(c.from), QString::fromUtf8(c.to), 1, 5);
        EXPECT_EQ(check.ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(check.field, c.field);
            EXPECT_FALSE(check.message.isEmpty());
            EXPECT_FALSE(check.message.contains(u'%')) << check.message.toStdString();
            continue;
        }
        EXPECT_EQ(check.choice.allPages, c.all);
        if (!c.all) {
            EXPECT_EQ(check.choice.from, c.wantFrom);
            EXPECT_EQ(check.choice.to, c.wantTo);
        }
    }
    // The message names the allowed numbers.
    EXPECT_TRUE(CheckPageRange(false, QStringLiteral("9"), QString(), 1, 5).message.contains(QStringLiteral("1 and 5")));
    EXPECT_TRUE(CheckPageRange(false, QStringLiteral("3"), QStringLiteral("1"), 1, 5).message.contains(QStringLiteral("3 and 5")));
    // A book whose pages begin at 599 is asked for 599 ... 603.
    EXPECT_TRUE(CheckPageRange(false, QStringLiteral("600"), QString(), 599, 603).ok);
    EXPECT_TRUE(CheckPageRange(false, QStringLiteral("5"), QString(), 599, 603).message.contains(QStringLiteral("599 and 603")));
}

// A book file of items whose text is the item's number, with `pages` as
// its body: "|" before a label puts a page marker between items, "^" one
// inside the item before it, "/" starts a new section.
std::shared_ptr<CCBookDP_XML> PagedBook(QTemporaryDir& folder, const QStringList& body)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><veskBook><book guid=\"{5A1E0001-0000-4000-8000-00000000F00D}\" "
                                 "lang=\"AR\" pagesNumber=\"9\" title=\"t\" viewTitle=\"t\"/><sections><section type=\"body\" title=\"s\">");
    int item = 0;
    for (const QString& token : body) {
        if (token == u'/')
            xml += QStringLiteral("</section><section type=\"body\" title=\"s\">");
        else if (token.startsWith(u'|'))
            xml += QStringLiteral("<page number=\"%1\"/>").arg(token.mid(1));
        else if (token.startsWith(u'^'))
            xml.insert(xml.lastIndexOf(QStringLiteral("</p>")), QStringLiteral("<page number=\"%1\"/>x").arg(token.mid(1)));
        else
            xml += QStringLiteral("<p id=\"%1\">%2</p>").arg(++item).arg(token);
    }
    xml += QStringLiteral("</section></sections></veskBook>");
    QFile file(folder.filePath(QStringLiteral("book.xml")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml.toUtf8());
    file.close();
    auto book = std::make_shared<CCBookDP_XML>();
    EXPECT_TRUE(book->Open(file.fileName()));
    return book;
}

TEST(PrintedPages, RangesInPrintedLabelsMapToTheItemsOfThosePages)
{
    QTemporaryDir folder;
    // Page 2 goes on in a new section (two entries, one page); item 4
    // starts on page 2 and runs on into page 3.
    const auto book = PagedBook(folder, {"|1", "0", "1", "|2", "2", "/", "|2", "3", "4", "^3", "5", "|4", "6"});
    const CPrintedPages pages(*book);
    ASSERT_FALSE(pages.PrintsWhole());
    EXPECT_EQ(pages.Lowest(), 1);
    EXPECT_EQ(pages.Highest(), 4) << "four printed pages, though five page entries";
    struct Case {
        PageRangeChoice choice;
        int32_t first;
        int32_t last;
    };
    const Case cases[] = {
        {{true, 1, 0}, 0, -1},  // all pages
        {{false, 1, 1}, 0, 1},  // the first page, nothing of the second
        {{false, 2, 2}, 2, 4},  // the repeated label is one page; the item running on is whole
        {{false, 3, 3}, 5, 5},
        {{false, 4, 4}, 6, -1}, // the last page: to the end of the book
        {{false, 1, 3}, 0, 5},  // the end of a range is the last item of its last page
        {{false, 2, 0}, 2, -1}, // no end: to the end of the book
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.choice.from) + "-" + std::to_string(c.choice.to));
        int32_t first = -7;
        int32_t last = -7;
        EXPECT_TRUE(pages.Map(c.choice, first, last));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
    int32_t first = 0;
    int32_t last = 0;
    EXPECT_FALSE(pages.Map({false, 5, 5}, first, last)) << "a page the book lacks";
}

TEST(PrintedPages, BooksThatAreNotNumberedOneByOne)
{
    struct Case {
        QStringList body;
        int lowest;
        int highest;
        PageRangeChoice choice;
        bool maps;
        int32_t first;
        int32_t last;
    };
    const Case cases[] = {
        // Labels from 599: the numbers are the labels.
        {{"|599", "0", "|600", "1", "|601", "2"}, 599, 601, {false, 600, 600}, true, 1, 1},
        // A number between two labels starts at the next page; a range
        // between them holds nothing.
        {{"|10", "0", "|12", "1", "|13", "2"}, 10, 13, {false, 11, 12}, true, 1, 1},
        {{"|10", "0", "|12", "1", "|13", "2"}, 10, 13, {false, 11, 11}, false, 0, 0},
        // Labels that are not numbers: the pages are counted from 1.
        {{"|i", "0", "|ii", "1", "|1", "2"}, 1, 3, {false, 2, 3}, true, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.join(u' ').toStdString());
        QTemporaryDir folder;
        const auto book = PagedBook(folder, c.body);
        const CPrintedPages pages(*book);
        EXPECT_EQ(pages.Lowest(), c.lowest);
        EXPECT_EQ(pages.Highest(), c.highest);
        int32_t first = -7;
        int32_t last = -7;
        ASSERT_EQ(pages.Map(c.choice, first, last), c.maps);
        if (c.maps) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(last, c.last);
        }
    }
    // A book without page information prints whole, whatever was asked.
    QTemporaryDir folder;
    const auto book = PagedBook(folder, {"0", "1"});
    const CPrintedPages pages(*book);
    EXPECT_TRUE(pages.PrintsWhole());
    int32_t first = -7;
    int32_t last = -7;
    EXPECT_TRUE(pages.Map({false, 3, 4}, first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, -1);
}

TEST(PrintProgress, PercentOfTheRange)
{
    // The arguments are position, first and end: 15 in 10 to 20 is 5 of 10 steps, or 50. An empty
    // range such as 5 to 5 must give 0 and not divide by zero.
    EXPECT_EQ(PrintProgressPercent(10, 10, 20), 0);
    EXPECT_EQ(PrintProgressPercent(15, 10, 20), 50);
    EXPECT_EQ(PrintProgressPercent(20, 10, 20), 100);
    EXPECT_EQ(PrintProgressPercent(5, 5, 5), 0);
}

TEST(PrintHeader, DocumentHeaderEscapesItsTexts)
{
    const QString title = QStringLiteral("Tom & Jerry's <b>\"book\"</b>");
    const QString html = DocumentHeaderHtml(title, QStringLiteral("Mon 1/<May>/2024"), QStringLiteral("09:05"));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Title: <bdi>Tom &amp; Jerry&#39;s &lt;b&gt;&quot;book&quot;&lt;/b&gt;</bdi>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("Date: Mon 1/&lt;May&gt;/2024")));
    EXPECT_TRUE(html.contains(QStringLiteral("Time: 09:05")));
    EXPECT_TRUE(html.contains(QStringLiteral("src='") + PageImageAddress() + u'\''));
    EXPECT_FALSE(html.contains(QStringLiteral("{$")));
    // An Arabic title keeps its letters, isolated in its own direction.
    const QString arabic = QStringLiteral("القرآن الكريم");
    EXPECT_TRUE(DocumentHeaderHtml(arabic, QString(), QString()).contains(QStringLiteral("<bdi>") + arabic + QStringLiteral("</bdi>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<span dir='ltr'>Title: <bdi>")));
}

// In a right-to-left interface the captions run right to left around a
// left-to-right title, so the caption stays at the title's right.
TEST(PrintHeader, CaptionsTakeTheInterfaceDirection)
{
    InterfaceLanguage::Set(1025);
    const QString html = DocumentHeaderHtml(QStringLiteral("Kuran (Türkçe)"), QStringLiteral("d"), QStringLiteral("t"));
    InterfaceLanguage::Set(1033);
    EXPECT_TRUE(html.contains(QStringLiteral("<span dir='rtl'>Title: <bdi>Kuran (Türkçe)</bdi></span>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<span dir='rtl'>Date: d</span>")));
}

TEST(PrintHeader, PageNumberFormatSplitsAroundItsNumber)
{
    struct Case {
        const char* format;
        const char* before;
        const char* after;
        const char* page7;
    };
    const Case cases[] = {
        {"%d", "", "", "7"},
        {"Page %d", "Page ", "", "Page 7"},
        {"- %d -", "- ", " -", "- 7 -"},
        {"%d of the book", "", " of the book", "7 of the book"},
        {"Page", "Page", "", "Page7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const LanguageTable table((QByteArray("158\t") + c.format + '\n').constData());
        EXPECT_EQ(PageNumberBefore(), QString::fromUtf8(c.before));
        EXPECT_EQ(PageNumberAfter(), QString::fromUtf8(c.after));
        EXPECT_EQ(GetPrintString(QStringLiteral("pagenumberbefore")), QString::fromUtf8(c.before));
        EXPECT_EQ(GetPrintString(QStringLiteral("PageNumberAfter")), QString::fromUtf8(c.after));
        EXPECT_TRUE(PageHeaderHtml(1, QStringLiteral("7"), QString()).contains(QStringLiteral("<span id='pageNum'>") + QString::fromUtf8(c.page7) + QStringLiteral("</span>")));
    }
}

TEST(PrintHeader, OddAndEvenPagesAreMirrored)
{
    const QString address = QStringLiteral(":/vesk/pages/174.png");
    const QString odd = PageHeaderHtml(3, QStringLiteral("3"), address);
    const QString even = PageHeaderHtml(4, QStringLiteral("4"), address);
    // Odd pages: image at the left, number at the right; even pages the reverse.
    EXPECT_LT(odd.indexOf(QStringLiteral("pageImg")), odd.indexOf(QStringLiteral("pageNum")));
    EXPECT_GT(even.indexOf(QStringLiteral("pageImg")), even.indexOf(QStringLiteral("pageNum")));
    EXPECT_TRUE(odd.contains(QStringLiteral("<span id='pageNum'>3</span>")));
    EXPECT_TRUE(even.contains(QStringLiteral("<span id='pageNum'>4</span>")));
    for (const QString& html : {odd, even})
        EXPECT_TRUE(html.contains(QStringLiteral("id='pageImg' src='") + address + u'\'')) << html.toStdString();
    EXPECT_EQ(PageFooterHtml(1), LoadString(25));
    EXPECT_EQ(PageFooterHtml(2), LoadString(26));
}

TEST(PrintHeader, PrintStringsByName)
{
    struct Case {
        const char* name;
        QString answer;
    };
    // Case does not matter in the lookup, and a known name comes back in its stored spelling:
    // "hide margins" gives "Hide Margins". An unknown name comes back as it was given.
    const Case cases[] = {
        {"pageHeaderOdd", LoadString(23)}, {"PAGEHEADEREVEN", LoadString(24)}, {"pageFooterOdd", LoadString(25)},
        {"Zoom In", QStringLiteral("Zoom In")}, {"hide margins", QStringLiteral("Hide Margins")},
        {"PageImg", PageImageAddress()}, {"marginlr.gif", QStringLiteral("res://vesk/MarginLR.png")},
        {"MarginTB.gif", QStringLiteral("res://vesk/MarginTB.png")}, {"Something else", QStringLiteral("Something else")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPrintString(QString::fromUtf8(c.name)), c.answer) << c.name;
}

TEST(GridPrint, PrintsGroupsRowsAndPreviewsEscaped)
{
    GridPrintTable table;
    table.headers = {QStringLiteral("Book Name"), QStringLiteral("Page <#>")};
    table.previewShown = true;
    // A group line carries a heading and no cells; the row lines below carry cells and a preview.
    table.lines.push_back({0, true, QStringLiteral("Book Name: A & B (2)"), {}, {}});
    table.lines.push_back({1, false, {}, {QStringLiteral("<i>A</i>"), QStringLiteral("3")}, QStringLiteral("first hit text")});
    table.lines.push_back({1, false, {}, {QStringLiteral("A"), QStringLiteral("9")}, QStringLiteral("   ")});
    const QString html = GridPrintHtml(table, true);
    EXPECT_TRUE(html.contains(QStringLiteral("<th>Page &lt;#&gt;</th>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Book Name: A &amp; B (2)")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;i&gt;A&lt;/i&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<i>")));
    EXPECT_TRUE(html.contains(QStringLiteral("dir='rtl'")));
    // In the order shown: the group, then its rows, each preview under its row.
    const qsizetype group = html.indexOf(QStringLiteral("A &amp; B"));
    const qsizetype row = html.indexOf(QStringLiteral("&lt;i&gt;"));
    const qsizetype preview = html.indexOf(QStringLiteral("first hit text"));
    // The brackets around the 9 tie the match to a whole cell text.
    const qsizetype second = html.indexOf(QStringLiteral(">9<"));
    EXPECT_LT(group, row);
    EXPECT_LT(row, preview);
    EXPECT_LT(preview, second);
    // A blank preview prints no band; without the preview shown none does.
    EXPECT_EQ(html.count(QStringLiteral("vesk-grid-preview'")), 1);
    table.previewShown = false;
    // The preview text is still in the lines, so the switch alone must keep it out.
    EXPECT_FALSE(GridPrintHtml(table, false).contains(QStringLiteral("first hit text")));
}

} // namespace
