/*
 * Feeds small pieces of book XML to CCBookXml2Html and compares the HTML character by character,
 * blanks included. A converter is used for many items in turn, so the tests also check that the
 * item id, text page and output of one call do not leak into the next. Footnotes come from a fake
 * source that records each request, which shows the page and link the converter asks for at a page
 * marker. Further tests cover text direction, script and diacritic changes, broken XML, the
 * decoder for character references and values that try to bring in markup of their own.
 */
#include "base/StringTable.h"
#include "render/convert/CCBookXml2Html.h"
#include "render/convert/CCConvertXmlChars.h"

#include "tests/xmlstore/QtPrinters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <utility>

namespace {

// Hands out fixed footnote XML and records what it was asked for.
class FakeFootnotes : public CCBookXml2Html::FootnoteSource {
public:
    explicit FakeFootnotes(QString xml) : m_xml(std::move(xml)) {}
    // Returns the same XML whatever is asked, so differences in the output come from the
    // converter. A request is logged as page and link, such as "4/12".
    QString Call(const QString& page, int linkId) override
    {
        calls << QStringLiteral("%1/%2").arg(page).arg(linkId);
        return m_xml;
    }
    QStringList calls;

private:
    QString m_xml;
};

// The defaults leave the script and the diacritics of the text alone, so most tests need to name
// just the two page options.
Xml2HtmlOptions Options(bool pageBar, bool footnotes, bool swap = false, bool keepDiacritics = true)
{
    Xml2HtmlOptions options;
    options.pageBar = pageBar;
    options.footnotesAtPageEnd = footnotes;
    options.scriptSwap = swap;
    options.keepDiacritics = keepDiacritics;
    return options;
}

QString Convert(CCBookXml2Html& converter, const Xml2HtmlOptions& options, const QString& xml,
    const QString& page = QString(), const QString& title = QString())
{
    // The output starts with leftover text so that a converter which appends to it, or returns
    // early without clearing it, is caught; the row with empty XML depends on this. Convert must
    // also return true for broken XML, since the error tests go through here as well.
    QString html = QStringLiteral("stale");
    EXPECT_TRUE(converter.Convert(options, xml, html, page, QString(), title));
    return html;
}

TEST(CCBookXml2Html, MapsBookElementsOntoStyledMarkup)
{
    // An opening tag is the name, a blank, the class, a blank, the style and ">", and a missing
    // attribute leaves its blank behind: "<p  >" has neither, "<p class="hadith" >" has no style.
    // A default class is written with blanks around the equals sign and the book's own class
    // without them, so the two can be told apart. A closing span is followed by a blank.
    const struct {
        const char* name;
        // An empty class counts as given and replaces the default, while a table style of blanks
        // counts as missing and gets the default width. An unknown element loses its tags but
        // keeps its text, and attributes the converter does not carry over, such as alt,
        // disappear.
        QString xml;
        QString html;
    } cases[] = {
        {"item paragraph with footnote link", QStringLiteral("<p id=\"7\" class=\"hadith\">A<lfootnote noteId=\"3\">1</lfootnote></p>"),
            QStringLiteral("<p class=\"hadith\" >A<span class = \"vesk-lfootnote\" Id=\"3\" >1</span> </p>")},
        {"heading default class", QStringLiteral("<p><heading level=\"3\">H</heading></p>"),
            QStringLiteral("<p  ><span dir=\"ltr\" class = \"vesk-h3\" >H</span> </p>")},
        {"heading own class", QStringLiteral("<p><heading level=\"3\" class=\"x\">H</heading></p>"),
            QStringLiteral("<p  ><span dir=\"ltr\" class=\"x\" >H</span> </p>")},
        {"escaped attributes, unescaped quote in text",
            QStringLiteral("<p class=\"a&lt;b&gt;&quot;&amp;\" style=\"s\">say \"hi\" &amp; &lt;go&gt;</p>"),
            QStringLiteral("<p class=\"a&lt;b&gt;&quot;&amp;\" style=\"s\">say \"hi\" &amp; &lt;go&gt;</p>")},
        {"format with leading blank and empty class",
            QStringLiteral("<p><format>b</format><format class=\"\">c</format></p>"),
            QStringLiteral("<p  > <span class = \"vesk-format\" >b</span>  <span class=\"\" >c</span> </p>")},
        {"note marks ignore their class",
            QStringLiteral("<p><mnote class=\"z\" style=\"q\">m</mnote><lendnote class=\"z\" noteId='a\"b'>e</lendnote></p>"),
            QStringLiteral("<p  ><span class = \"vesk-mnote\" style=\"q\">m</span> <span class = \"vesk-lendnote\" Id=\"a&quot;b\" >e</span> </p>")},
        {"copied elements, nested p, unknown element and picture",
            QStringLiteral("<p><span class=\"c\">s</span><br/><p>in</p><foo>t</foo><img src=\"a.png\" width=\"3\" alt=\"x\"/></p>"),
            QStringLiteral("<p  ><span class=\"c\" >s</span> <br  ></br><p  >in</p>t<img src=\"a.png\" width=\"3\" ></p>")},
        {"table default and own style",
            QStringLiteral("<p><table style=\"  \"><tr><td>a</td></tr></table><table class=\"k\" style=\"w\"/></p>"),
            QStringLiteral("<p  ><table  style=\"width:90%\"><tr  ><td  >a</td></tr></table><table class=\"k\" style=\"w\"></table></p>")},
        {"footnote outside a footnote block",
            QStringLiteral("<p><footnote noteId=\"1\">f</footnote></p>"),
            QStringLiteral("<p  ><span dir=\"ltr\" class = \"vesk-footnote\" >f</span> </p>")},
        {"white space between tags is dropped",
            QStringLiteral("<p>\n  <span>a</span>\n  <span>b</span>\n</p>"),
            QStringLiteral("<p  ><span  >a</span> <span  >b</span> </p>")},
    };
    // One converter serves all rows, so state left behind by one row would show in the next.
    CCBookXml2Html converter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Convert(converter, Options(false, false), c.xml), c.html);
    }
    Convert(converter, Options(false, false), QStringLiteral("<p id=\"7\">x</p>"));
    // The paragraph's id is not written to the HTML; it is available here instead. The item
    // without an id that follows must clear it, or it would be taken for item 7.
    EXPECT_EQ(converter.ItemId(), QStringLiteral("7"));
    Convert(converter, Options(false, false), QStringLiteral("<p>x</p>"));
    EXPECT_EQ(converter.ItemId(), QString());
}

TEST(CCBookXml2Html, WritesPageMarkersAndPageBars)
{
    CCBookXml2Html converter;
    // A page marker after the paragraph belongs to the item as well.
    EXPECT_EQ(Convert(converter, Options(false, false), QStringLiteral("<p>x</p><page number=\"5\"/>")),
        QStringLiteral("<p  >x</p><span class = \"vesk-page\" ></span> "));
    // A marker with an empty number still writes its span but gets no bar, even with bars switched
    // on, since there is no page to name.
    EXPECT_EQ(Convert(converter, Options(true, false), QStringLiteral("<p>x<page number=\"\"/>y</p>")),
        QStringLiteral("<p  >x<span class = \"vesk-page\" ></span> y</p>"));
    // The title stands between the characters U+2068 and U+2069, which isolate its direction from
    // the text around it. Its percent signs check that it is inserted as it is and not read as a
    // format or a placeholder.
    const QString bar = QStringLiteral(
        "<span class=\"vesk-bar\"><table width=100% style='direction:ltr;'><tr style='border-width:0px'><td style='border-width:0px'>"
        "<table width=100% style='direction:ltr;background-color:#D2D2D2; border-color: #D2D2D2;'>"
        "<tr style='direction:ltr;border-width:0px'><td style='text-align:left;border-width:0px'> Page 5 </td>"
        "<td style='text-align:right;border-width:0px'>\u2068Book %s 100%\u2069 </td></tr></table></td></tr></table></span>");
    // The current page passed in is 4, yet the bar says 5: it names the page that begins at the
    // marker, not the one that ends there. The marker's own class replaces the default, and its
    // text stays inside the span.
    EXPECT_EQ(Convert(converter, Options(true, false), QStringLiteral("<p>x<page number=\"5\" class=\"pg\">5</page></p>"),
                  QStringLiteral("4"), QStringLiteral("Book %s 100%")),
        QStringLiteral("<p  >x") + bar + QStringLiteral("<span class=\"pg\" >5</span> </p>"));

    // A bar heads the text of its page: written where the item's text goes
    // on after the marker, left to the next item after the item's last text.
    const struct {
        const char* name;
        QString xml;
        // Whether the item itself writes the bar. White space after the marker does not count as
        // text, so the marker followed by a single blank leaves the bar to the next item.
        bool bar;
    } markers[] = {
        {"text after the marker", QStringLiteral("<p>x<page number=\"5\"/>y</p>"), true},
        {"text in a later element", QStringLiteral("<p>x<page number=\"5\"/><span>y</span></p>"), true},
        {"marker after the paragraph", QStringLiteral("<p>x</p>\n<page number=\"5\"/>\n"), false},
        {"marker closing the paragraph", QStringLiteral("<p>x<page number=\"5\"/> </p>"), false},
    };
    for (const auto& m : markers) {
        SCOPED_TRACE(m.name);
        const QString html = Convert(converter, Options(true, false), m.xml, QStringLiteral("4"));
        EXPECT_EQ(html.contains(QStringLiteral(" Page 5 ")), m.bar);
        // The marker's span is written in either case; what depends on the text is the bar alone.
        EXPECT_EQ(html.count(QStringLiteral("vesk-page")), 1);
        // TextPage names the page on which the item's text goes on after a marker. It stays empty
        // when no text follows, even though page 4 was passed in, so a caller can tell that the
        // new page has not been started.
        EXPECT_EQ(converter.TextPage(), m.bar ? QStringLiteral("5") : QString());
    }
}

TEST(CCBookXml2Html, InsertsTheFootnotesOfTheEndedPageAtEachMarker)
{
    FakeFootnotes source(QStringLiteral(
        "<footnotes><page number=\"4\"/><footnote noteId=\"1\">first</footnote>"
        "<footnote noteId=\"2\">second</footnote><page number=\"5\"/><footnote noteId=\"3\">third</footnote></footnotes>"));
    CCBookXml2Html converter;
    converter.SetFootnoteSource(&source);
    // Page 4 has ended, so just the notes between its marker and the next one keep their text. The
    // third note belongs to page 5 and is reduced to an empty span without a direction. The line
    // break comes before the second note and not the first, so the block does not open with an
    // empty line.
    const QString block = QStringLiteral(
        "<div dir=\"ltr\"><span class = \"vesk-page\" ></span> <span dir=\"ltr\" class = \"vesk-footnote\" >first</span> "
        "<span dir=\"ltr\" class = \"vesk-footnote\" ><br>second</span> <span class = \"vesk-page\" ></span> "
        "<span class = \"vesk-footnote\" ></span> </div>");
    // The notes of the ended page must come before the new page's marker: text 234, the block,
    // text 151, then the marker and the rest of the item.
    EXPECT_EQ(Convert(converter, Options(false, true), QStringLiteral("<p id=\"12a\">text<page number=\"5\"/>more</p>"),
                  QStringLiteral("4")),
        QStringLiteral("<p  >text") + LoadString(234) + block + LoadString(151)
            + QStringLiteral("<span class = \"vesk-page\" ></span> more</p>"));
    // The link is the number at the start of the item's id, so "12a" asks for 12. An id without
    // leading digits, such as the "x" below, asks for 0.
    EXPECT_EQ(source.calls, QStringList{QStringLiteral("4/12")});

    // The current page advances at each marker; a block without visible text
    // gets no short rule.
    source.calls.clear();
    const QString html = Convert(converter, Options(true, true),
        QStringLiteral("<p id=\"x\">a<page number=\"6\"/>b<page number=\"7\"/></p>"), QStringLiteral("9"));
    // The first marker ends page 9, which was passed in, and the second ends page 6, which the
    // first marker began. Page 7 has not ended and is not asked for.
    EXPECT_EQ(source.calls, (QStringList{QStringLiteral("9/0"), QStringLiteral("6/0")}));
    EXPECT_FALSE(html.contains(LoadString(234)));
    EXPECT_FALSE(html.contains(LoadString(151)));
    // The fake XML has notes for pages 4 and 5, so nothing in it belongs to page 9 or 6. The notes
    // are still walked through, but they leave empty spans.
    EXPECT_TRUE(html.contains(QStringLiteral("<span class = \"vesk-footnote\" ></span>")));
}

// Footnotes, headings and footnote blocks take the direction of their own
// text: an English translation in an Arabic book reads left to right, an
// Arabic note in an English book right to left, whatever the book's language.
TEST(CCBookXml2Html, TextTakesTheDirectionOfItsLanguage)
{
    const QString english = QStringLiteral("1:2 [All] praise is [due] to Allah, Lord of the worlds");
    const QString arabic = QStringLiteral("\u0627\u0644\u062D\u0645\u062F \u0644\u0644\u0647 (1)");
    // The long English note outweighs the short Arabic one, so the block as a whole runs left to
    // right while the Arabic note keeps its own direction. The note "12" has no letters to decide
    // by and gets no dir attribute.
    FakeFootnotes source(QStringLiteral("<footnotes><page number=\"1\"/><footnote noteId=\"1\">") + english
        + QStringLiteral("</footnote><footnote noteId=\"2\">") + arabic
        + QStringLiteral("</footnote><footnote noteId=\"3\">12</footnote></footnotes>"));
    CCBookXml2Html converter;
    converter.SetFootnoteSource(&source);
    const QString html = Convert(converter, Options(false, true),
        QStringLiteral("<p id=\"1\"><heading level=\"2\">\u0627\u0644\u0641\u0627\u062A\u062D\u0629</heading>"
                       "<heading level=\"3\">Chapter 1</heading>\u0628<page number=\"2\"/></p>"),
        QStringLiteral("1"));
    const struct {
        const char* name;
        // The beginning of the element expected in the HTML, with the first letters of its text
        // where needed, so that it cannot match a different element of the same class.
        QString start;
    } cases[] = {
        {"Arabic heading", QStringLiteral("<span dir=\"rtl\" class = \"vesk-h2\" >\u0627\u0644\u0641")},
        {"English heading", QStringLiteral("<span dir=\"ltr\" class = \"vesk-h3\" >Chapter 1")},
        {"block of mostly English footnotes", QStringLiteral("<div dir=\"ltr\"><span class = \"vesk-page\" ></span> ")},
        {"English footnote", QStringLiteral("<span dir=\"ltr\" class = \"vesk-footnote\" >") + english},
        {"Arabic footnote", QStringLiteral("<span dir=\"rtl\" class = \"vesk-footnote\" ><br>") + arabic},
        {"footnote without letters", QStringLiteral("<span class = \"vesk-footnote\" ><br>12")},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(html.contains(c.start)) << c.name << ": " << html.toStdString();
    // The item has eight Arabic letters, seven in the heading and one after it, against the seven
    // Latin ones of "Chapter". The mostly English footnotes inserted at the marker must not count,
    // or they would turn the item around.
    EXPECT_EQ(converter.TextDirection(), QStringLiteral("rtl")) << "the item's own text is Arabic";
}

TEST(CCBookXml2Html, ReopensAnOpenTableAfterAPageMarker)
{
    // The braces matter: with parentheses around QString() this line would declare a function
    // instead of an object.
    FakeFootnotes source{QString()};
    CCBookXml2Html converter;
    converter.SetFootnoteSource(&source);
    // The opening tag has to be repeated exactly, default style included, so that both halves of
    // the table look alike.
    const QString table = QStringLiteral("<table  style=\"width:90%\">");
    // The footnote area cannot stand inside the cell, so the table is closed before it and opened
    // again within the marker's span. Only the table itself is closed and reopened; the row and
    // cell tags still come from the book, which is why </td></tr> follows "b" without a new <tr>.
    // The source returns no footnotes here, yet text 151 is written.
    EXPECT_EQ(Convert(converter, Options(false, true),
                  QStringLiteral("<p id=\"1\"><table><tr><td>a<page number=\"2\"/>b</td></tr></table></p>")),
        QStringLiteral("<p  >") + table + QStringLiteral("<tr  ><td  >a</table>") + LoadString(151)
            + QStringLiteral("<span class = \"vesk-page\" >") + table + QStringLiteral("</span> b</td></tr></table></p>"));
}

TEST(CCBookXml2Html, AppliesScriptSwapAndDiacriticRemoval)
{
    CCBookXml2Html converter;
    // The swap turns the Latin letters of the text into Cyrillic but must leave the class alone,
    // or the style rule for "az" would no longer match.
    EXPECT_EQ(Convert(converter, Options(false, false, true), QStringLiteral("<p class=\"az\">Azərbaycan</p>")),
        QStringLiteral("<p class=\"az\" >Азәрбајҹан</p>"));
    // Unlike the script swap, the removal of diacritics reaches attribute values too: the fatha in
    // front of the "x" of the class goes as well.
    EXPECT_EQ(Convert(converter, Options(false, false, false, false),
                  QStringLiteral("<p class=\"\u064Ex\">\u0628\u064E\u064A</p>")),
        QStringLiteral("<p class=\"x\" >\u0628\u064A</p>"));
    // With the default options the same mark stays in the text.
    EXPECT_EQ(Convert(converter, Options(false, false), QStringLiteral("<p>\u0628\u064E</p>")),
        QStringLiteral("<p  >\u0628\u064E</p>"));
    // Uthmani Quran text: the small high sukun, the superscript alef and the
    // pause sign go with the harakat, and the alef wasla reads as an alef.
    EXPECT_EQ(Convert(converter, Options(false, false, false, false),
                  QStringLiteral("<p class=\"ayah\">\u0671\u0644\u06E1\u062D\u064E\u0645\u06E1\u062F\u064F "
                                 "\u0644\u0650\u0644\u0651\u064E\u0670\u0647\u0650\u06DB</p>")),
        QStringLiteral("<p class=\"ayah\" >\u0627\u0644\u062D\u0645\u062F \u0644\u0644\u0647</p>"));
}

TEST(CCBookXml2Html, ReturnsWhatWasWrittenBeforeAnError)
{
    CCBookXml2Html converter;
    // Elements open at the error are not closed, so the caller gets an unfinished fragment such as
    // "<p  >abc<span  >def". A tag that breaks off before its ">" writes nothing, and a bare
    // ampersand keeps just the text in front of it.
    const struct {
        const char* name;
        QString xml;
        QString html;
    } cases[] = {
        {"mismatched end tag", QStringLiteral("<p id=\"3\">abc<span>def</p>"), QStringLiteral("<p  >abc<span  >def")},
        {"bare ampersand", QStringLiteral("<p>a & b</p>"), QStringLiteral("<p  >a ")},
        {"truncated", QStringLiteral("<p>abc<span"), QStringLiteral("<p  >abc")},
        {"empty", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Convert(converter, Options(false, false), c.xml), c.html);
    }
    // The converter recovers for the next item.
    EXPECT_EQ(Convert(converter, Options(false, false), QStringLiteral("<p>ok</p>")), QStringLiteral("<p  >ok</p>"));
}

TEST(CCConvertXmlChars, DecodesReferencesAndKeepsOnlyCharacterData)
{
    // One level of references is decoded and no more: "&amp;lt;" becomes "&lt;" and not "<".
    // U+1D538 lies beyond 16 bits and must become two UTF-16 units, while decimal 1576 is U+0628.
    // Tags vanish and the text around them joins up; text of nothing but blanks becomes empty.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("a &amp;lt; b"), QStringLiteral("a &lt; b")},
        {QStringLiteral("x &amp; y"), QStringLiteral("x & y")},
        {QStringLiteral("&#x1D538;&#1576;"), QStringLiteral("\U0001D538\u0628")},
        {QStringLiteral("a<b>c</b>d"), QStringLiteral("acd")},
        {QStringLiteral("a & b"), QStringLiteral("a ")},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("p { color: red; }"), QStringLiteral("p { color: red; }")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        // Decode changes its argument in place, so it works on a copy and the input is left for
        // DecodeXmlChars, which must give the same result.
        QString text = c.in;
        CCConvertXmlChars::Instance().Decode(text);
        EXPECT_EQ(text, c.out);
        EXPECT_EQ(DecodeXmlChars(c.in), c.out);
    }
}

// A book is outside input: whatever its values hold, the page gets no
// element or attribute of its making, and no link to run or open.
TEST(CCBookXml2Html, HostileBookValuesStayText)
{
    const QString script = QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;");
    // The XML parser turns &quot; and &lt; back into real characters before the converter sees
    // them, so each value has to be escaped again when it is written. The samples go through every
    // route: text, class, style, heading level, page number, picture address, event attributes and
    // elements the converter does not know.
    const QString xml =
        QStringLiteral("<p id=\"1\" class=\"x&quot; onclick=&quot;alert(1)\" style=\"color:red&quot;&gt;") + script
        + QStringLiteral("\"><script>alert(2)</script><a href=\"javascript:alert(3)\" onclick=\"x\">link</a>"
                         "<img src=\"file:///etc/passwd\" onerror=\"alert(4)\"/><img src=\"javascript:alert(5)\"/>"
                         "<img src=\"java&#9;script:alert(10)\"/><img src=\"&#10; jav&#13;&#10;ascript:alert(11)\"/>"
                         "<span class=\"a\" onmouseover=\"alert(6)\" style=\"x:1&quot; onload=&quot;y\">s</span>"
                         "<heading level=\"1&quot;&gt;&lt;b&gt;\" title=\"t\">h</heading>")
        + script + QStringLiteral("<page number=\"") + script
        + QStringLiteral("\"/><table style=\"&quot;&gt;&lt;svg onload=alert(7)&gt;\"><tr><td>c</td></tr></table></p>");
    CCBookXml2Html converter;
    // The book's title is the one hostile value that does not come from the XML; it reaches the
    // HTML through the page bar, which is why bars are on.
    const QString html = Convert(converter, Options(true, false), xml, QStringLiteral("1"),
                                 QStringLiteral("</td><script>alert(8)</script><img src=x onerror=alert(9)>"));

    // Every element is one the converter writes, with attributes it writes.
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*)([^<>]*)>"));
    // The value may be in double quotes, in single quotes or bare, and blanks may surround the
    // equals sign, because the converter's own markup uses all these forms: class = "vesk-page",
    // style='direction:ltr;' and width=100%.
    static const QRegularExpression attribute(QStringLiteral("([A-Za-z-]+)\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s\"'>]+)"));
    const QStringList elements = {"p", "span", "table", "tr", "td", "br", "img", "div"};
    const QStringList attributes = {"class", "style", "id", "width", "src", "height", "dir"};
    for (const QRegularExpressionMatch& match : tag.globalMatch(html)) {
        // Names are compared in lower case, as HTML ignores their case and the converter writes
        // "Id" for footnote links.
        EXPECT_TRUE(elements.contains(match.captured(2).toLower())) << match.captured(0).toStdString();
        for (const QRegularExpressionMatch& pair : attribute.globalMatch(match.captured(3))) {
            EXPECT_TRUE(attributes.contains(pair.captured(1).toLower())) << match.captured(0).toStdString();
            QString value = pair.captured(2);
            // Browsers drop tabs and line breaks inside an address, so "java", a tab and "script:"
            // would still run as one word. They are removed here both as characters and as
            // references before the search.
            value.remove(u'\t').remove(u'\n').remove(u'\r').remove(QStringLiteral("&#9;")).remove(QStringLiteral("&#10;"))
                .remove(QStringLiteral("&#13;"));
            EXPECT_FALSE(value.contains(QStringLiteral("javascript:"), Qt::CaseInsensitive)) << match.captured(0).toStdString();
            EXPECT_FALSE(pair.captured(2).contains(QStringLiteral("file:"), Qt::CaseInsensitive));
        }
    }
    // The hostile texts are there, as text.
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
    // The title shows up just because a bar is written, and that needs text after the marker; the
    // "c" in the table cell supplies it.
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;/td&gt;&lt;script&gt;alert(8)&lt;/script&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
}

} // namespace
