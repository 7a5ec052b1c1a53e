#include "search/ArabicLightStemmer.h"
#include "search/TextAnalysis.h"
#include "search/UthmaniFolding.h"
#include "search/VeskAnalyzer.h"
#include "search/VeskCharClasses.h"
#include "search/VeskStopWords.h"
#include "search/WideText.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <string>
#include <vector>

// The search library's own lower case of a character (exported, not
// declared in its headers).
wchar_t cl_tolower(wchar_t c);

using lucene::analysis::vesk::AnalysisMode;
using lucene::analysis::vesk::VeskAnalyzer;
using vesk::AnalyzeText;

namespace {

// The chain as a query meets it: each word once, as typed.
QList<vesk::AnalyzedToken> AnalyzeQuery(const QString& text)
{
    VeskAnalyzer analyzer(AnalysisMode::Query);
    return AnalyzeText(text, analyzer);
}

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
    for (const vesk::AnalyzedToken& token : AnalyzeQuery(input))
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
        // The yeh forms fold alike; a last yeh is told to the stemmer, not a
        // yeh that seats a hamza.
        ChainCase{"yeh forms", u"علي على علی", {u"علی|<YEH>", u"علی|<ALPHANUM>", u"علی|<ALPHANUM>"}},
        ChainCase{"yeh under marks and hamza seat", u"قَوۡمِيٓ بِلِقَآيِٕ", {u"قومی|<YEH>", u"بلقای|<ALPHANUM>"}},
        ChainCase{"zero-width non-joiner stays inside", u"می\u200Cشود", {u"میشود|<ALPHANUM>"}},
        ChainCase{"zero-width joiner splits", u"کتاب\u200Dخانه", {u"کتاب|<ALPHANUM>", u"خانه|<ALPHANUM>"}},
        ChainCase{"tatweel kept", u"كتـــاب", {u"کتـــاب|<ALPHANUM>"}},
        ChainCase{"hamza and alef wasla", u"ء ٱب", {u"ء|<ALPHANUM>", u"اب|<ALPHANUM>"}},
        // Uthmani orthography reads as plain spelling.
        ChainCase{"basmala", u"بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ",
                  {u"بسم|<ALPHANUM>", u"الله|<ALPHANUM>", u"الرحمن|<ALPHANUM>", u"الرحیم|<ALPHANUM>"}},
        ChainCase{"quranic sukun", u"ٱلۡحَمۡدُ", {u"الحمد|<ALPHANUM>"}},
        ChainCase{"tatweel seat of superscript alef", u"ٱلرَّحۡمَـٰنِ", {u"الرحمن|<ALPHANUM>"}},
        // A query is read in the dropped reading of Uthmani spelling.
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
        // Every word is kept, stop words too.
        ChainCase{"stop words", u"the از", {u"the|<ALPHANUM>", u"از|<ALPHANUM>"}},
        ChainCase{"lone low line", u"_", {u"|<ALPHANUM>"}},
        ChainCase{"vertical tab is not a space", u"x\u000By", {u"x|<ALPHANUM>", u"y|<ALPHANUM>"}},
        ChainCase{"unassigned letters are dropped", u"\u0750ب", {u"ب|<ALPHANUM>"}}),
    [](const testing::TestParamInfo<ChainCase>& info) { return "case" + std::to_string(info.index); });

TEST(Analysis, OffsetsCountUtf16Units)
{
    // U+1D400 is one letter but two UTF-16 units; marks count in the offsets.
    const auto tokens = AnalyzeQuery(QString::fromUtf16(u"\U0001D400b أَحْمَدُ"));
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(tokens[0].start, 0);
    EXPECT_EQ(tokens[0].end, 3);
    EXPECT_EQ(tokens[1].start, 4);
    EXPECT_EQ(tokens[1].end, 12);
    EXPECT_EQ(tokens[1].positionIncrement, 1);
}

TEST(Analysis, LongWordIsCutAt255)
{
    const auto tokens = AnalyzeQuery(QString(300, u'a'));
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(tokens[0].text.size(), 255);
    EXPECT_EQ(tokens[1].text.size(), 44); // the 256th letter is consumed
    EXPECT_EQ(tokens[1].start, 256);
}

TEST(Analysis, StopWordsAreThoseOfTheirListFoldedAsWordsAre)
{
    using lucene::analysis::vesk::StopList;
    struct Case {
        const char16_t* word; // as the chain leaves it
        StopList list;
        bool stop;
    };
    const Case cases[] = {
        {u"من", StopList::Arabic, true},     {u"من", StopList::Persian, true},
        {u"فی", StopList::Arabic, true},     // في, its yeh folded
        {u"بعد", StopList::Persian, true},   {u"بعد", StopList::Arabic, false},
        {u"اخر", StopList::Persian, true},   {u"اخر", StopList::Arabic, false}, // آخر
        {u"که", StopList::Persian, true},    // stored with Arabic kaf
        {u"کتاب", StopList::Arabic, false},  {u"the", StopList::English, true},
        {u"the", StopList::Arabic, false},   {u"prayer", StopList::English, false},
        {u"از", StopList::English, false},
    };
    for (const Case& c : cases) {
        const std::wstring word = vesk::ToWide(QString::fromUtf16(c.word));
        EXPECT_EQ(lucene::analysis::vesk::IsStopWord(word, c.list), c.stop) << QString::fromUtf16(c.word).toStdString();
    }
    lucene::analysis::vesk::VeskAnalyzer analyzer;
    EXPECT_TRUE(analyzer.Stemming());
    EXPECT_FALSE(analyzer.StemReplacesWord());
}

// The chain's lower case is looked up: the table must give the library's
// answer for every character.
TEST(Analysis, LowerCaseIsTheLibrarysForEveryCharacter)
{
    char32_t differing = 0;
    for (char32_t c = 1; c <= 0x10FFFF && differing == 0; ++c) {
        if (lucene::analysis::vesk::ToLower(c) != static_cast<char32_t>(cl_tolower(static_cast<wchar_t>(c))))
            differing = c;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(lucene::analysis::vesk::ToLower(U'Ж'), U'ж');
}

// Indexed text: each word is followed, at its position, by its full reading
// when that differs and by its stem terms.
TEST(Analysis, IndexedWordsCarryTheirReadingAndStemsAtTheirPosition)
{
    const auto tokens = AnalyzeText(QString::fromUtf16(u"قَالَ ٱلۡعَٰلَمِينَ"));
    QStringList seen;
    for (const vesk::AnalyzedToken& token : tokens)
        seen << QStringLiteral("%1@%2-%3+%4").arg(token.text).arg(token.start).arg(token.end).arg(token.positionIncrement);
    const QString stem = QString(QChar(vesk::kStemMark));
    EXPECT_EQ(seen.join(u' ').toStdString(),
              QStringLiteral("قال@0-5+1 %1قال@0-5+0 العلمین@6-19+1 العالمین@6-19+0 %1عالمین@6-19+0").arg(stem).toStdString());
}

// The tanween is read before the marks go: مِسۡكِينٗا meets مِسۡكِينٖ, while
// the verb ءَاتَيۡنَا keeps نا "we" apart from its stem.
TEST(Analysis, ATanweensAlefLeavesTheNounsStem)
{
    QStringList stems;
    for (const vesk::AnalyzedToken& token : AnalyzeText(QString::fromUtf16(u"مِسۡكِينٗا مِسۡكِينٖ ءَاتَيۡنَا دِينٗاۚ")))
        if (token.text.startsWith(QChar(vesk::kStemMark)))
            stems << token.text.mid(1);
    EXPECT_EQ(stems.join(u' ').toStdString(), QString::fromUtf16(u"مسک مسک اتی دین").toStdString());
}

TEST(Analysis, TanweenAlefIsTheAlefAfterAFathatan)
{
    struct Case {
        const char16_t* word;
        bool tanween;
    };
    const Case cases[] = {
        {u"مِسۡكِينٗا", true},         // open fathatan U+0657
        {u"حَسَنًا", true},            // fathatan U+064B
        {u"حَسَنࣰا", true},            // open fathatan U+08F0
        {u"سُوٓءَۢا", true},           // fatha with the small meem of iqlab
        {u"دِينٗاۚ", true},            // a pause sign after the alef
        {u"ءَاتَيۡنَا", false},        // plain fatha
        {u"قَالَا", false},
        {u"كِتَٰبُ", false},
        {u"ا", false},
        {u"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vesk::EndsWithTanweenAlef(QString::fromUtf16(c.word).toStdWString()), c.tanween)
            << QString::fromUtf16(c.word).toStdString();
}

// Words of other scripts take their forms from the Snowball stemmer of the
// book's language; without one they have none.
TEST(Analysis, OtherLanguagesStemByTheBooksLanguage)
{
    struct Case {
        vesk::WordsLanguage language;
        const char16_t* text;
        const char16_t* stem; // empty: no stem term
    };
    const Case cases[] = {
        {vesk::WordsLanguage::English, u"prayers", u"prayer"},
        {vesk::WordsLanguage::Russian, u"Мусе", u"мус"},
        {vesk::WordsLanguage::Turkish, u"kitaplar", u"kitap"},
        {vesk::WordsLanguage::Turkish, u"namazını", u"namaz"},
        {vesk::WordsLanguage::English, u"Мусе", u""},
        {vesk::WordsLanguage::Other, u"prayers", u""},
        {vesk::WordsLanguage::English, u"prayer", u""}, // its own stem: no stem term
    };
    for (const Case& c : cases) {
        VeskAnalyzer analyzer(AnalysisMode::Index, c.language);
        QStringList stems;
        for (const vesk::AnalyzedToken& token : AnalyzeText(QString::fromUtf16(c.text), analyzer)) {
            if (token.text.startsWith(QChar(vesk::kStemMark)))
                stems << token.text.mid(1);
        }
        EXPECT_EQ(stems.join(u' ').toStdString(), QString::fromUtf16(c.stem).toStdString()) << QString::fromUtf16(c.text).toStdString();
    }
}

// Both plain readings of Uthmani words, as the index holds them, against
// the words a reader types for them (read as a query reads them).
TEST(Analysis, UthmaniWordsHaveBothPlainReadings)
{
    struct Case {
        const char16_t* uthmani;
        const char16_t* dropped;
        const char16_t* full;
    };
    const Case cases[] = {
        // Plain spelling leaves the alef out...
        {u"ذَٰلِكَ", u"ذلك", u"ذالك"},
        {u"هَٰذَا", u"هذا", u"هاذا"},
        {u"ٱلرَّحۡمَٰنِ", u"الرحمن", u"الرحمان"},
        {u"إِلَٰهَ", u"إله", u"إلاه"},
        {u"لَٰكِنَّ", u"لكن", u"لاكن"},
        {u"أُوْلَٰٓئِكَ", u"أولئك", u"أولائك"},
        // ...or writes it in most words.
        {u"ٱلۡعَٰلَمِينَ", u"العلمين", u"العالمين"},
        {u"ٱلۡكِتَٰبُ", u"الكتب", u"الكتاب"},
        {u"ٱلسَّمَٰوَٰتِ", u"السموت", u"السماوات"},
        {u"إِبۡرَٰهِـۧمَ", u"إبرهم", u"إبراهيم"},
        {u"ٱلۡقِيَٰمَةِ", u"القيمة", u"القيامة"},
        {u"يَٰمُوسَىٰ", u"يموسى", u"ياموسى"},
        // Alef maksura: dropped at the end of a word, an alef inside one.
        {u"عَلَىٰ", u"على", u"على"},
        {u"مُوسَىٰٓ", u"موسى", u"موسى"},
        {u"ٱلتَّوۡرَىٰةَ", u"التورىة", u"التوراة"},
        // A waw without a vowel of its own is the seat of a long a.
        {u"ٱلصَّلَوٰةَ", u"الصلوة", u"الصلاة"},
        {u"ٱلزَّكَوٰةَ", u"الزكوة", u"الزكاة"},
        {u"ٱلۡحَيَوٰةِ", u"الحيوة", u"الحياة"},
        {u"ٱلرِّبَوٰاْ", u"الربوا", u"الربا"},
        // Small yeh and small high yeh are a yeh, but not the pronoun's lengthening.
        {u"ٱلنَّبِيِّـۧنَ", u"النبين", u"النبيين"},
        {u"يُحۡيِۦ", u"يحي", u"يحيي"},
        {u"بِهِۦ", u"به", u"به"},
        {u"لَهُۥ", u"له", u"له"},
        // A hamza on a tatweel sits where plain spelling seats it.
        {u"شَيۡـٔٗا", u"شيئا", u"شيئا"},
        {u"تَسۡـَٔلُونَ", u"تسألون", u"تسألون"},
        {u"خَٰسِـِٔينَ", u"خسئين", u"خاسئين"},
        {u"ٱلۡـَٰٔنَ", u"الآن", u"الآن"},
        {u"بِـَٔايَٰتِنَآ", u"بآيتنا", u"بآياتنا"},
        // Hamza and alef are the alef madda.
        {u"ءَامَنُواْ", u"آمنوا", u"آمنوا"},
        {u"ٱلۡقُرۡءَانُ", u"القرآن", u"القرآن"},
        {u"قُرۡءَٰنًا", u"قرءانا", u"قرآنا"},
        {u"سَوۡءَٰتُهُمَا", u"سوءاتهما", u"سوآتهما"},
        // A hamza on the line inside a word sits on yeh or waw by its vowels;
        // with a fatha it stays (and before a tanween's alef it is no madda).
        {u"إِسۡرَٰٓءِيلَ", u"إسرءيل", u"إسرائيل"},
        {u"رَءُوفٞ", u"رءوف", u"رؤوف"},
        {u"ٱلرُّءۡيَا", u"الرءيا", u"الرؤيا"},
        {u"تَسَآءَلُونَ", u"تساءلون", u"تساءلون"},
        {u"سُوٓءَۢا", u"سوءا", u"سوءا"},
        {u"سَيِّـَٔاتِ", u"سيآت", u"سيئات"},
        {u"ءَأَنتُمۡ", u"آنتم", u"أأنتم"},
        // The article's one lam before a word that begins with lam.
        {u"ٱلَّيۡلَ", u"اليل", u"الليل"},
        {u"ٱلَّٰتِي", u"التي", u"اللاتي"},
        {u"ٱلَّذِينَ", u"الذين", u"الذين"},
        {u"إِلَّا", u"إلا", u"إلا"},
        // Small waw, but not after the pronoun; an alef that is not read.
        {u"دَاوُۥدَ", u"داود", u"داوود"},
        {u"لَهُۥ", u"له", u"له"},
        {u"مِاْئَةَ", u"مئة", u"مائة"},
        // A tatweel that carries nothing is a letter of the word.
        {u"كتـــاب", u"كتـــاب", u"كتـــاب"},
    };
    for (const Case& c : cases) {
        // The readings at the word's position (a joined vocative adds the
        // word after it at the next one).
        QStringList readings;
        const auto tokens = AnalyzeText(QString::fromUtf16(c.uthmani));
        for (qsizetype i = 0; i < tokens.size() && (i == 0 || tokens[i].positionIncrement == 0); ++i) {
            if (!tokens[i].text.startsWith(QChar(vesk::kStemMark)) && tokens[i].text != u"یا")
                readings << tokens[i].text;
        }
        QStringList expected;
        for (const char16_t* plain : {c.dropped, c.full}) {
            const QString word = AnalyzeQuery(QString::fromUtf16(plain)).value(0).text;
            if (!expected.contains(word))
                expected << word;
        }
        EXPECT_EQ(readings.join(u' ').toStdString(), expected.join(u' ').toStdString())
            << QString::fromUtf16(c.uthmani).toStdString();
    }
}

} // namespace
