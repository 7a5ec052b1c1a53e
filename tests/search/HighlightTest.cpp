#include "search/HighlightHits.h"
#include "search/HitSnippet.h"
#include "search/VeskAnalyzer.h"
#include "search/VeskQueryParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The caller owns the query and uses it after the analyzer and the parser, both local here, are
// gone. Words without a field name are looked up in "Text".
std::unique_ptr<CL_NS(search)::Query> Parse(const QString& text)
{
    lucene::analysis::vesk::VeskAnalyzer analyzer;
    vesk::VeskQueryParser parser(L"Text", &analyzer);
    const std::wstring wide = text.toStdWString();
    return std::unique_ptr<CL_NS(search)::Query>(parser.parse(wide.c_str()));
}

// The expected form of a hit. With an empty word it gives just the tags, whose length one test
// uses.
QString Mark(const QString& word)
{
    return QStringLiteral("<span class=\"vesk-searchresult\">") + word + QStringLiteral("</span>");
}

// Word forms of English and Russian books are marked as the index finds
// them (Snowball stems), while an exact query marks its own word only.
TEST(HighlightHits, MarksTheSnowballFormsThatWordFormsFind)
{
    struct Case {
        const char* name;
        QString query;
        bool exact;
        QString html;
        QString expected;
    };
    const Case cases[] = {
        {"singular finds plural", QStringLiteral("prayer"), false, QStringLiteral("<p>Prayers, prayer; pray</p>"),
         QStringLiteral("<p>") + Mark(QStringLiteral("Prayers")) + QStringLiteral(", ") + Mark(QStringLiteral("prayer"))
             + QStringLiteral("; pray</p>")},
        {"plural finds singular", QStringLiteral("prayers"), false, QStringLiteral("<p>a prayer</p>"),
         QStringLiteral("<p>a ") + Mark(QStringLiteral("prayer")) + QStringLiteral("</p>")},
        {"russian case forms", QStringLiteral("Муса"), false, QStringLiteral("<p>Мусе сказал Муса</p>"),
         QStringLiteral("<p>") + Mark(QStringLiteral("Мусе")) + QStringLiteral(" сказал ") + Mark(QStringLiteral("Муса"))
             + QStringLiteral("</p>")},
        {"exact marks its word only", QStringLiteral("prayer"), true, QStringLiteral("<p>prayers prayer</p>"),
         QStringLiteral("<p>prayers ") + Mark(QStringLiteral("prayer")) + QStringLiteral("</p>")},
    };
    for (const Case& c : cases) {
        lucene::analysis::vesk::VeskAnalyzer analyzer;
        vesk::VeskQueryParser parser(L"Text", &analyzer, c.exact);
        const std::wstring wide = c.query.toStdWString();
        const std::unique_ptr<CL_NS(search)::Query> query(parser.parse(wide.c_str()));
        EXPECT_EQ(vesk::HighlightHits(c.html, query.get()), c.expected) << c.name;
    }
}

TEST(HighlightHits, MarksEveryOccurrenceAndKeepsMarkup)
{
    struct Case {
        const char* name;
        QString query;
        QString html;
        QString expected;
    };
    // The tags go around the word as the text spells it, not around the folded term: the query
    // كتابة marks کتابه and leaves its letters alone. Attribute values are not text, so a class
    // named like the query stays as it is, and a term excluded with a minus is not marked although
    // it occurs.
    const Case cases[] = {
        {"twice", QStringLiteral("كتاب"), QStringLiteral("<p id=\"3\">كتاب و كتاب</p>"),
         QStringLiteral("<p id=\"3\">") + Mark(QStringLiteral("كتاب")) + QStringLiteral(" و ") +
             Mark(QStringLiteral("كتاب")) + QStringLiteral("</p>")},
        {"word in markup is not marked", QStringLiteral("ayah"), QStringLiteral("<p class=\"ayah\">ayah</p>"),
         QStringLiteral("<p class=\"ayah\">") + Mark(QStringLiteral("ayah")) + QStringLiteral("</p>")},
        {"uthmani word with its marks", QStringLiteral("الرحمن"), QStringLiteral("<p>بِسۡمِ ٱلرَّحۡمَٰنِ</p>"),
         QStringLiteral("<p>بِسۡمِ ") + Mark(QStringLiteral("ٱلرَّحۡمَٰنِ")) + QStringLiteral("</p>")},
        {"folded spelling", QStringLiteral("كتابة"), QStringLiteral("<p>کتابه</p>"),
         QStringLiteral("<p>") + Mark(QStringLiteral("کتابه")) + QStringLiteral("</p>")},
        {"no match", QStringLiteral("صلاة"), QStringLiteral("<p>كتاب</p>"), QStringLiteral("<p>كتاب</p>")},
        {"prohibited term stays", QStringLiteral("كتاب -باب"), QStringLiteral("<p>باب كتاب</p>"),
         QStringLiteral("<p>باب ") + Mark(QStringLiteral("كتاب")) + QStringLiteral("</p>")},
        {"unclosed tag start stays text", QStringLiteral("a1"), QStringLiteral("a1 < a1"),
         Mark(QStringLiteral("a1")) + QStringLiteral(" < ") + Mark(QStringLiteral("a1"))},
    };
    for (const Case& c : cases) {
        const auto query = Parse(c.query);
        EXPECT_EQ(vesk::HighlightHits(c.html, query.get()), c.expected) << c.name;
        // A marker kept for many hits answers the same from the words it
        // has analysed before.
        vesk::HitMarker marker(query.get());
        for (const int pass : {1, 2})
            EXPECT_EQ(marker.Mark(c.html), c.expected) << c.name << ", pass " << pass;
    }
}

// The marked words of a stretch, as text.
std::vector<QString> MarkedWords(const vesk::MarkedStretch& stretch)
{
    std::vector<QString> words;
    for (const auto& [start, end] : stretch.marks)
        words.push_back(stretch.text.sliced(start, end - start));
    return words;
}

// A marker kept for many texts marks each exactly as a marker of its own
// does, also where texts share words, past the first stretch, or split at
// a space other than a blank.
TEST(HighlightHits, MarkerKeptForManyTextsMarksEachAlike)
{
    const auto query = Parse(QStringLiteral("كتاب"));
    std::vector<QString> items;
    for (int i = 0; i < 200; ++i) {
        items.push_back(QStringLiteral("<p>w%1 وَٱلۡكِتَٰبِ <b>كت</b>ابه x%1&amp;كتاب</p><p>w%1-كتابهم باب</p>").arg(i));
        if (i % 50 == 1)
            items.push_back(QStringLiteral("<p>%1 y%2\u00a0كتابه</p>").arg(QStringLiteral("filler ").repeated(3000)).arg(i));
    }
    vesk::HitMarker kept(query.get());
    for (const QString& item : items) {
        vesk::HitMarker alone(query.get());
        const QString marked = alone.Mark(item);
        ASSERT_NE(marked, item);
        const vesk::MarkedStretch stretch = alone.FirstMarkedStretch(item);
        ASSERT_TRUE(stretch.Found()) << item.toStdString();
        const vesk::MarkedStretch keptStretch = kept.FirstMarkedStretch(item);
        EXPECT_EQ(keptStretch.text, stretch.text) << item.toStdString();
        EXPECT_EQ(keptStretch.marks, stretch.marks) << item.toStdString();
        EXPECT_EQ(kept.Mark(item), marked) << item.toStdString();
    }
}

// A stretch is plain text: characters written as references in the markup
// stand as themselves and are never taken for markup.
TEST(HighlightHits, StretchIsPlainText)
{
    const auto query = Parse(QStringLiteral("كتاب"));
    const vesk::MarkedStretch stretch = vesk::FirstMarkedStretch(
        QStringLiteral("<p>a &lt;b&gt; <i>x</i> كتاب &amp; &lt;span&gt;كتاب&lt;/span&gt; c</p>"), query.get());
    EXPECT_EQ(stretch.text, QStringLiteral("a <b> x كتاب & <span>كتاب</span> c"));
    EXPECT_EQ(MarkedWords(stretch), (std::vector<QString>{QStringLiteral("كتاب"), QStringLiteral("كتاب")}));
}

// A stretch marked only as far as its snippet shows gives the snippet of
// the stretch marked throughout: marks before, inside and after the cut,
// and a text that fits only without its brackets.
TEST(HighlightHits, SnippetStretchGivesTheSameSnippet)
{
    const auto query = Parse(QStringLiteral("كتاب"));
    vesk::HitMarker marker(query.get());
    for (const qsizetype context : {5, 20, 60}) {
        for (int before = 0; before < 12; ++before) {
            for (int after = 0; after < 30; after += 3) {
                const QString item = QStringLiteral("<p>") + QStringLiteral("ab ").repeated(before) + QStringLiteral("كتاب")
                    + QStringLiteral(" x كتاب").repeated(after % 7) + QStringLiteral(" cd").repeated(after) + QStringLiteral("</p>");
                EXPECT_EQ(vesk::BracketedSnippet(marker.FirstSnippetStretch(item, context), context),
                          vesk::BracketedSnippet(marker.FirstMarkedStretch(item), context))
                    << item.toStdString() << ", context " << context;
            }
        }
    }
}

TEST(HighlightHits, LongItemsAreMarkedThroughout)
{
    QString html = QStringLiteral("<p>");
    // Puts 14000 characters in front of the only hit.
    for (int i = 0; i < 2000; ++i)
        html += QStringLiteral("filler ");
    html += QStringLiteral("target</p>");
    const auto query = Parse(QStringLiteral("target"));
    const QString marked = vesk::HighlightHits(html, query.get());
    EXPECT_TRUE(marked.endsWith(Mark(QStringLiteral("target")) + QStringLiteral("</p>")));
    // The text grows by exactly one pair of tags, so nothing else was marked, lost or cut.
    EXPECT_EQ(marked.size(), html.size() + Mark(QString()).size());
}

TEST(HighlightHits, WithoutQueryTheTextIsUnchanged)
{
    const QString html = QStringLiteral("<p>كتاب</p>");
    // A null query is allowed and marks nothing.
    EXPECT_EQ(vesk::HighlightHits(html, nullptr), html);
}

// A snippet reads a bounded stretch of an item of any length: the first
// stretch that holds a word of the query, cut between words and tags.
TEST(HighlightHits, SnippetWorkIsBoundedForLongItems)
{
    const auto query = Parse(QStringLiteral("needle"));
    QString words;
    for (int i = 0; i < 20000; ++i)
        words += QStringLiteral("<span>word</span> filler ");
    const QString item = QStringLiteral("<p>") + words + QStringLiteral("a needle here ") + words
        + QStringLiteral("</p>");
    const vesk::MarkedStretch stretch = vesk::FirstMarkedStretch(item, query.get(), 4096, item.size());
    EXPECT_EQ(MarkedWords(stretch), (std::vector<QString>{QStringLiteral("needle")})) << stretch.text.left(200).toStdString();
    EXPECT_LE(stretch.text.size(), 4096);
    EXPECT_FALSE(stretch.text.contains(u'<'));
    // Beyond the limit nothing is read.
    EXPECT_FALSE(vesk::FirstMarkedStretch(item, query.get(), 4096, 65536).Found());
    EXPECT_FALSE(vesk::FirstMarkedStretch(item, Parse(QStringLiteral("absent")).get(), 4096, item.size()).Found());
}

} // namespace
