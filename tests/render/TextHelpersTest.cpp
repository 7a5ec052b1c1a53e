#include "render/convert/ScriptText.h"
#include "render/convert/XmlText.h"
#include "store/IWXmlElementHandler.h"

#include "tests/xmlstore/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapeXmlChars, EscapesOnlyTheCharactersOfTheSet)
{
    const QString text = QStringLiteral("a<b>c\"d&e'f");
    EXPECT_EQ(EscapeXmlChars(XmlCharSet::Markup, text), QStringLiteral("a&lt;b&gt;c&quot;d&amp;e'f"));
    EXPECT_EQ(EscapeXmlChars(XmlCharSet::Text, text), QStringLiteral("a&lt;b&gt;c\"d&amp;e'f"));
}

TEST(AttributeText, WritesTheEscapedPairOnlyForAnExactName)
{
    XmlElement element;
    element.attributes = {{QStringLiteral("class"), QStringLiteral("x\"<y")}, {QStringLiteral("empty"), QString()}};
    EXPECT_EQ(AttributeText(element, u"class"), QStringLiteral("class=\"x&quot;&lt;y\""));
    EXPECT_EQ(AttributeText(element, u"empty"), QStringLiteral("empty=\"\""));
    EXPECT_EQ(AttributeText(element, u"Class"), QString());
    EXPECT_EQ(AttributeText(element, u"style"), QString());
}

TEST(StripTags, ErasesEachTagSpanAndKeepsAnUnclosedRest)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<p a=\"1\">one <b>two</b></p>", "one two"},
        {"a > b <c", "a > b <c"},
        {"x<y<z>w", "xw"},
        {"<>", ""},
        {"", ""},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        QString text = QString::fromUtf8(c.in);
        StripTags(text);
        EXPECT_EQ(text, QString::fromUtf8(c.out));
        QByteArray bytes = c.in;
        StripTags(bytes);
        EXPECT_EQ(bytes, QByteArray(c.out));
    }
}

TEST(RemoveDiacritics, RemovesExactlyTheThreeRanges)
{
    QString text;
    for (char16_t u : {0x060F, 0x0610, 0x061A, 0x061B, 0x0628, 0x064A, 0x064B, 0x064E, 0x065E, 0x065F, 0x0670, 0x0671})
        text += QChar(u);
    RemoveDiacritics(text);
    QString expected;
    for (char16_t u : {0x060F, 0x061B, 0x0628, 0x064A, 0x065F, 0x0671})
        expected += QChar(u);
    EXPECT_EQ(text, expected);
}

TEST(SwapAzeriScript, SwapsBothWaysInEveryForm)
{
    const QString latin = QStringLiteral("yüukenqşhzxcfıvaproldjgəçsmitğbö YÜUKENQŞHZXCFIVAPROLDJGƏÇSMİTĞBÖ");
    const QString cyrillic = QStringLiteral("јүукенгшһзхҹфывапролджҝәчсмитғбө ЈҮУКЕНГШҺЗХҸФЫВАПРОЛДЖҜӘЧСМИТҒБӨ");
    QString text = latin;
    SwapAzeriScript(text);
    EXPECT_EQ(text, cyrillic);
    SwapAzeriScript(text);
    EXPECT_EQ(text, latin);

    EXPECT_EQ(SwapAzeriScript(QChar(u'ə')), QChar(u'ә'));
    EXPECT_EQ(SwapAzeriScript(QChar(u'И')), QChar(u'İ'));
    EXPECT_EQ(SwapAzeriScript(QChar(u'w')), QChar(u'w'));
    EXPECT_EQ(SwapAzeriScript(QChar(u'\u0628')), QChar(u'\u0628'));

    QString partly = QStringLiteral("Bakı 1");
    SwapAzeriScript(partly.data(), 2);
    EXPECT_EQ(partly, QStringLiteral("Баkı 1"));
}

} // namespace
