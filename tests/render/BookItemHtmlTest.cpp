#include "base/DataPaths.h"
#include "base/StringTable.h"
#include "render/convert/BookItemHtml.h"
#include "store/XmlText.h"
#include "search/BookImporter.h"
#include "store/CatalogueFile.h"
#include "store/CCBookDP_DB.h"
#include "store/CCBookDP_XML.h"
#include "tests/xmlstore/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A book whose page markers start the next page, as the book files do: a
// page that goes on into the next section, a page that begins inside an
// item's text, sections that begin with a new page, and a footnote section
// over two pages (the marker of the second sits in the first's footnote).
const char kPagedBook[] = R"(<?xml version="1.0" encoding="utf-8"?>
<veskBook>
  <book guid="{PAGED}" lang="ar" pagesNumber="5" title="t" viewTitle="V"/>
  <sections>
    <section title="one" type="body" startPageNumber="1">
      <page number="1"/>
      <p id="1">a1</p>
      <p id="2">a2<lfootnote noteId="1">1</lfootnote></p>
      <page number="2"/>
      <p id="3">a3<lfootnote noteId="2">1</lfootnote></p>
      <p id="4">a4 <page number="3"/> b4</p>
      <p id="5">a5</p>
    </section>
    <section title="two" type="body" startPageNumber="3">
      <page number="3"/>
      <p id="6">a6</p>
      <page number="4"/>
      <p id="7">a7<lfootnote noteId="3">1</lfootnote></p>
    </section>
    <section title="three" type="body" startPageNumber="5">
      <page number="5"/>
      <p id="8">a8<lfootnote noteId="4">1</lfootnote></p>
    </section>
    <footnotes>
      <section>
        <page number="1"/>
        <footnote noteId="1">note of page one</footnote>
        <page number="2"/>
        <footnote noteId="2">note of page two</footnote>
      </section>
      <section>
        <page number="4"/>
        <footnote noteId="3">note of page four</footnote>
      </section>
      <section>
        <page number="5"/>
        <footnote noteId="4">note of page five</footnote>
      </section>
    </footnotes>
  </sections>
</veskBook>
)";

class BookItemHtmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        DataPaths::SetWorkingFolder(m_folder.path());
        ASSERT_TRUE(m_book->Open(QStringLiteral(VESK_TEST_DATA "/xmlbooks/two-sections.xml")));
        m_converter.SetFootnoteSource(&m_footnotes);
        m_options.pageBar = false;
    }

    void TearDown() override { CloseCatalogue(); }

    QString Render(int item) { return Render(*m_book, m_converter, item); }
    // As the book view renders the item's text (the provider has no
    // converter of its own here).
    QString Render(ICBookDP& book, CCBookXml2Html& converter, int item)
    {
        QString xml;
        book.GetText(1, item, xml);
        return RenderBookItem(book, converter, m_options, xml, item);
    }

    QString WritePagedBook()
    {
        const QString path = m_folder.filePath(QStringLiteral("paged.xml"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(kPagedBook);
        return path;
    }

    QTemporaryDir m_folder;
    std::shared_ptr<CCBookDP_XML> m_book = std::make_shared<CCBookDP_XML>();
    CCBookFootnoteSource m_footnotes{*m_book};
    CCBookXml2Html m_converter;
    Xml2HtmlOptions m_options;
};

TEST_F(BookItemHtmlTest, WrapsTheItemInItsSectionStyle)
{
    EXPECT_EQ(Render(1),
        QStringLiteral("<div style=\"direction: rtl\"><p class=\"hadith\" >كَتَبَ الطالب درسه في المكتبة."
                       "<span class = \"vesk-lfootnote\" Id=\"1\" >1</span> </p><span class = \"vesk-page\" ></span> </div>"));
    m_options.keepDiacritics = false;
    EXPECT_TRUE(Render(1).contains(QStringLiteral("كتب الطالب")));
}

TEST_F(BookItemHtmlTest, ClosesTheLastPageAfterTheLastItem)
{
    const QString last = Render(3);
    EXPECT_TRUE(last.startsWith(QStringLiteral("<div style=\"\"><p  >ذهبنا")));
    EXPECT_TRUE(last.endsWith(QStringLiteral("</p><span class = \"vesk-page\" ></span> </div>")));
    EXPECT_FALSE(Render(2).contains(QStringLiteral("vesk-page")));
}

// Each page has one bar, at the start of the item its text begins with or
// where it begins inside an item's text; the last item closes its page
// without another bar.
TEST_F(BookItemHtmlTest, EveryPageHasOneBarWhereItsTextBegins)
{
    ASSERT_TRUE(m_book->Open(WritePagedBook()));
    m_options.pageBar = true;
    const auto bar = [](const char* label) { return CCBookXml2Html::PageBar(QString::fromLatin1(label), QStringLiteral("V"), false); };
    const struct {
        int item;
        const char* label; // the bar in the item, or none
        bool first;        // the bar opens the item
    } cases[] = {
        {0, "1", true}, {1, nullptr, false}, {2, "2", true}, {3, "3", false},
        {4, nullptr, false}, {5, nullptr, false}, {6, "4", true}, {7, "5", true},
    };
    QString book;
    for (const auto& c : cases) {
        const QString html = Render(c.item);
        book += html;
        SCOPED_TRACE(c.item);
        EXPECT_EQ(html.count(QStringLiteral(" Page ")), c.label ? 1 : 0) << html.toStdString();
        if (c.label) {
            EXPECT_EQ(html.indexOf(bar(c.label)) == html.indexOf(u'>') + 1, c.first) << html.toStdString();
        }
    }
    EXPECT_TRUE(book.endsWith(QStringLiteral("<span class = \"vesk-page\" ></span> </div>"))) << "the last item closes its page";
    for (const char* label : {"1", "2", "3", "4", "5"})
        EXPECT_EQ(book.count(bar(label)), 1) << label;

    // With "Footnote" on, the page that ends with a section shows its
    // footnotes after the section's last item.
    m_options.footnotesAtPageEnd = true;
    EXPECT_TRUE(Render(6).contains(QStringLiteral("note of page four")));
    EXPECT_FALSE(Render(5).contains(QStringLiteral("note of page")));
    EXPECT_TRUE(Render(7).contains(QStringLiteral("note of page five")));
}

// A catalogue book shows the footnotes of each page as the book file does,
// those of a page whose marker the catalogue keeps in the footnote before the
// page's own included.
TEST_F(BookItemHtmlTest, CatalogueBookShowsThePageFootnotesOfItsFile)
{
    const QString path = WritePagedBook();
    ASSERT_TRUE(m_book->Open(path));
    QDir().mkpath(DataPaths::DataFolder());
    ASSERT_EQ(OpenCatalogue(), 0);
    int bookId = 0;
    {
        vesk::BookImporter importer;
        bookId = importer.ImportBook(path, 5);
        ASSERT_GT(bookId, 0) << importer.LastError().toStdString();
        ASSERT_TRUE(importer.Finish());
    }
    auto catalogueBook = std::make_shared<CCBookDP_DB>();
    ASSERT_TRUE(catalogueBook->Open(bookId, -1));
    CCBookFootnoteSource catalogueFootnotes{*catalogueBook};
    CCBookXml2Html catalogueConverter;
    catalogueConverter.SetFootnoteSource(&catalogueFootnotes);
    m_options.footnotesAtPageEnd = true;
    const auto visible = [](QString html) {
        StripTags(html);
        return html.simplified();
    };
    for (int item = 0; item < m_book->GetCount(KindMain); ++item)
        EXPECT_EQ(visible(Render(*catalogueBook, catalogueConverter, item)), visible(Render(item))) << item;
    const struct {
        int item;
        const char* note;
    } cases[] = {{1, "note of page one"}, {3, "note of page two"}, {6, "note of page four"}};
    for (const auto& c : cases)
        EXPECT_TRUE(Render(*catalogueBook, catalogueConverter, c.item).contains(QString::fromLatin1(c.note))) << c.note;
}

TEST_F(BookItemHtmlTest, WritesThePageFootnotesFoundThroughTheItemLink)
{
    m_options.footnotesAtPageEnd = true;
    const QString html = Render(1);
    // Item 1 begins on page "1" of the first section; its marker ends that page.
    EXPECT_TRUE(html.contains(LoadString(234) + QStringLiteral("<div dir=\"rtl\"><span class = \"vesk-page\" ></span> "
                                                               "<span dir=\"rtl\" class = \"vesk-footnote\" >حاشية كتبت للاختبار.</span> ")));
    EXPECT_FALSE(html.contains(QStringLiteral("حاشية ثانية")));

    // The last item of the book carries its own link and section.
    const QString last = Render(3);
    EXPECT_TRUE(last.contains(QStringLiteral("حاشية ثانية قصيرة.")));
    EXPECT_FALSE(last.contains(QStringLiteral("حاشية كتبت")));
}

TEST_F(BookItemHtmlTest, EscapesTheSectionStyle)
{
    ASSERT_TRUE(m_book->Open(QStringLiteral(VESK_TEST_DATA "/xmlbooks/headings.xml")));
    EXPECT_TRUE(Render(0).startsWith(QStringLiteral("<div style=\"font-family: &quot;A&amp;B&quot;\">")));
}

} // namespace
