#include "app/core/DataPaths.h"
#include "app/core/PrintfText.h"
#include "app/core/StringTable.h"
#include "render/convert/BookItemHtml.h"
#include "store/CCBookDP_XML.h"
#include "tests/xmlstore/QtPrinters.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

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

    QString Render(int item)
    {
        QString xml;
        m_book->GetRawText(1, item, xml);
        return RenderBookItem(*m_book, m_converter, m_options, xml, item);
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

// With page bars on, the last item's page is closed by a bar carrying its
// label, unless the item's own text already ends with a page marker; other
// items get no marker of their own.
TEST_F(BookItemHtmlTest, PageBarAfterTheLastItem)
{
    m_options.pageBar = true;
    const QString bar = FormatPrintf(LoadString(152), {QStringLiteral("1"), QStringLiteral("التجربة")});
    struct Case {
        const char* name;
        int item;
        QString extra;
        int bars;
    };
    const Case cases[] = {
        {"last item", 3, QString(), 1},
        {"last item closed by its own marker", 3, QStringLiteral("<page number=\"1\"/>\n"), 1},
        {"last item closed by its own long-form marker", 3, QStringLiteral("<page number=\"1\"></page>"), 1},
        {"item before the last", 2, QString(), 0},
    };
    for (const Case& c : cases) {
        QString xml;
        m_book->GetRawText(1, c.item, xml);
        const QString html = RenderBookItem(*m_book, m_converter, m_options, xml + c.extra, c.item);
        EXPECT_EQ(html.count(bar), c.bars) << c.name << ": " << html.toStdString();
        EXPECT_EQ(html.count(QStringLiteral("vesk-page")), c.bars) << c.name;
    }
}

TEST_F(BookItemHtmlTest, WritesThePageFootnotesFoundThroughTheItemLink)
{
    m_options.footnotesAtPageEnd = true;
    const QString html = Render(1);
    // Item 1 begins on page "1" of the first section; its marker ends that page.
    EXPECT_TRUE(html.contains(LoadString(234) + QStringLiteral("<span class = \"vesk-page\" ></span> "
                                                               "<span class = \"vesk-footnote\" >حاشية كتبت للاختبار.</span> ")));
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
