#include "search/TextAnalysis.h"
#include "search/UthmaniFolding.h"
#include "search/VeskAnalyzer.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <string>
#include <vector>

using vesk::AnalyzeText;

namespace {

struct ChainCase {
    const char* name;
    const char16_t* input;
    // Expected tokens as "text|type", in order.
    std::vector<std::u16string> tokens;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

QStringList TextsAndTypes(const QString& input)
{
    QStringList result;
    for (const vesk::AnalyzedToken& token : AnalyzeText(input))
        result << token.text + u'|' + token.type;
    return result;
}

class ChainTest : public testing::TestWithParam<ChainCase> {};

TEST_P(ChainTest, YieldsTokens)
{
    const ChainCase& c = GetParam();
    QStringList expected;
    for (const std::u16string& token : c.tokens)
        expected << QString::fromStdU16String(token);
    EXPECT_EQ(TextsAndTypes(QString::fromUtf16(c.input)).join(u' ').toStdString(), expected.join(u' ').toStdString()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Analysis, ChainTest,
    testing::Values(
        // Letter folding and mark removal.
        ChainCase{"harakat", u"أَحْمَدُ", {u"احمد|<ALPHANUM>"}},
        ChainCase{"kaf and teh marbuta", u"كتابة کتابه", {u"کتابه|<ALPHANUM>", u"کتابه|<ALPHANUM>"}},
        ChainCase{"waw with hamza", u"مسؤول", {u"مسوول|<ALPHANUM>"}},
        ChainCase{"yeh forms", u"علي على علی", {u"علی|<ALPHANUM>", u"علی|<ALPHANUM>", u"علی|<ALPHANUM>"}},
        ChainCase{"zero-width non-joiner stays inside", u"می\u200Cشود", {u"میشود|<ALPHANUM>"}},
        ChainCase{"zero-width joiner splits", u"کتاب\u200Dخانه", {u"کتاب|<ALPHANUM>", u"خانه|<ALPHANUM>"}},
        ChainCase{"tatweel kept", u"كتـــاب", {u"کتـــاب|<ALPHANUM>"}},
        ChainCase{"hamza and alef wasla", u"ء ٱب", {u"ء|<ALPHANUM>", u"اب|<ALPHANUM>"}},
        // Uthmani orthography reads as plain spelling.
        ChainCase{"basmala", u"بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ",
                  {u"بسم|<ALPHANUM>", u"الله|<ALPHANUM>", u"الرحمن|<ALPHANUM>", u"الرحیم|<ALPHANUM>"}},
        ChainCase{"quranic sukun", u"ٱلۡحَمۡدُ", {u"الحمد|<ALPHANUM>"}},
        ChainCase{"tatweel seat of superscript alef", u"ٱلرَّحۡمَـٰنِ", {u"الرحمن|<ALPHANUM>"}},
        // A superscript alef is a mark like the others: the word loses its alef.
        ChainCase{"small waw and annotation marks", u"إِنَّهُۥ ذَٰلِكَ ٱلۡكِتَٰبُ لَا رَيۡبَۛ",
                  {u"انه|<ALPHANUM>", u"ذلک|<ALPHANUM>", u"الکتب|<ALPHANUM>", u"لا|<ALPHANUM>", u"ریب|<ALPHANUM>"}},
        ChainCase{"mark never starts a word", u"\u06E5\u0670ب", {u"ب|<ALPHANUM>"}},
        // Numbers and hosts.
        ChainCase{"arabic-indic digits", u"١٢٣", {u"١٢٣|<NUM>"}},
        ChainCase{"decimal", u"3.14", {u"3.14|<NUM>"}},
        ChainCase{"host", u"192.168.0.1", {u"192.168.0.1|<HOST>"}},
        ChainCase{"negative", u"-5", {u"-5|<NUM>"}},
        ChainCase{"lone dash", u"-", {}},
        ChainCase{"lone dot", u".", {}},
        ChainCase{"number then trailing dot", u"5. x", {u"5|<NUM>", u"x|<ALPHANUM>"}},
        // Dotted words, apostrophes, companies, e-mail.
        ChainCase{"acronym", u"U.S.A.", {u"usa|<ACRONYM>"}},
        ChainCase{"word ending a sentence", u"end. Next", {u"end|<ALPHANUM>", u"next|<ALPHANUM>"}},
        ChainCase{"dotted name", u"www.example.com", {u"www.example.com|<UNKNOWN>"}},
        ChainCase{"possessive", u"John's", {u"john|<APOSTROPHE>"}},
        ChainCase{"dangling apostrophe", u"John' x", {u"john|<ALPHANUM>", u"x|<ALPHANUM>"}},
        ChainCase{"company", u"AT&T", {u"at&t|<COMPANY>"}},
        ChainCase{"lone ampersand", u"AB& x", {u"ab|<ALPHANUM>", u"x|<ALPHANUM>"}},
        ChainCase{"e-mail", u"user@example.com", {u"user@example.com|<EMAIL>"}},
        ChainCase{"at without dots", u"a@b", {u"a@b|<COMPANY>"}},
        ChainCase{"ideographs are letters", u"中文 x", {u"中文|<ALPHANUM>", u"x|<ALPHANUM>"}},
        ChainCase{"cjk run of non-letters", u"\u309B\u309C x", {u"\u309B\u309C|<CJK>", u"x|<ALPHANUM>"}},
        // Stop words compare exactly, after folding.
        ChainCase{"stop words", u"the از است", {}},
        ChainCase{"folded entry no longer matches", u"اين", {u"این|<ALPHANUM>"}},
        ChainCase{"lone low line", u"_", {u"|<ALPHANUM>"}},
        ChainCase{"vertical tab is not a space", u"x\u000By", {u"x|<ALPHANUM>", u"y|<ALPHANUM>"}},
        ChainCase{"unassigned letters are dropped", u"\u0750ب", {u"ب|<ALPHANUM>"}}),
    [](const testing::TestParamInfo<ChainCase>& info) { return "case" + std::to_string(info.index); });

TEST(Analysis, OffsetsCountUtf16Units)
{
    // U+1D400 is one letter but two UTF-16 units; marks count in the offsets.
    const auto tokens = AnalyzeText(QString::fromUtf16(u"\U0001D400b أَحْمَدُ"));
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(tokens[0].start, 0);
    EXPECT_EQ(tokens[0].end, 3);
    EXPECT_EQ(tokens[1].start, 4);
    EXPECT_EQ(tokens[1].end, 12);
    EXPECT_EQ(tokens[1].positionIncrement, 1);
}

TEST(Analysis, LongWordIsCutAt255)
{
    const auto tokens = AnalyzeText(QString(300, u'a'));
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(tokens[0].text.size(), 255);
    EXPECT_EQ(tokens[1].text.size(), 44); // the 256th letter is consumed
    EXPECT_EQ(tokens[1].start, 256);
}

TEST(Analysis, StopSetHoldsEveryEntryAsStored)
{
    lucene::analysis::vesk::VeskAnalyzer analyzer;
    EXPECT_EQ(analyzer.StopSet().size(), 827u); // 828 entries, one listed twice
    EXPECT_TRUE(analyzer.Stemming());
    EXPECT_FALSE(analyzer.StemReplacesWord());
}

TEST(Analysis, UthmaniFoldingOfPlainText)
{
    struct Case {
        const char16_t* input;
        const char16_t* folded;
    };
    const Case cases[] = {
        {u"ٱلرَّحۡمَـٰنِ", u"الرَّحمَنِ"},
        {u"ٱلۡحَمۡدُ", u"الحَمدُ"},
        {u"كتـــاب", u"كتـــاب"},
        {u"ـٰ", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vesk::FoldUthmani(QString::fromUtf16(c.input)), QString::fromUtf16(c.folded));
}

} // namespace
