#include "IndexFixture.h"

#include "search/ArabicLightStemmer.h"
#include "search/HighlightHits.h"
#include "search/VeskQueryParser.h"
#include "search/WideText.h"

#include <CLucene.h>

#include <set>
#include <utility>

namespace {

using Items = std::set<std::pair<int, int>>;

// Every document a query matches, with a score above zero.
class AllHits : public CL_NS(search)::HitCollector {
public:
    void collect(const int32_t doc, const float_t score) override
    {
        if (score > 0.0f)
            docs.insert(doc);
    }
    std::set<int32_t> docs;
};

class WordSetQueryTest : public IndexFixture {
protected:
    CL_NS(search)::IndexSearcher& Searcher() { return state.index.Searcher(DataPaths::IndexPath()); }

    // The items the library's own prefix or wildcard query finds over the
    // state's fields (its stem terms left out when `exact`).
    Items LibraryItems(const std::wstring& pattern, bool exact)
    {
        CL_NS(search)::BooleanQuery fields;
        for (const QString& field : state.fields) {
            const std::wstring name = vesk::ToWide(field);
            const bool prefix = pattern.find_first_of(L"*?") == pattern.size() - 1 && pattern.back() == L'*';
            std::wstring text = prefix ? pattern.substr(0, pattern.size() - 1) : pattern;
            vesk::FoldQueryTerm(text.data());
            auto* term = new CL_NS(index)::Term(name.c_str(), text.c_str());
            CL_NS(search)::Query* query = prefix ? static_cast<CL_NS(search)::Query*>(new CL_NS(search)::PrefixQuery(term))
                                                 : new CL_NS(search)::WildcardQuery(term);
            _CLDECDELETE(term);
            fields.add(query, true, CL_NS(search)::BooleanClause::SHOULD);
        }
        CL_NS(search)::Query* rewritten = fields.rewrite(Searcher().getReader());
        CL_NS(search)::TermSet terms;
        rewritten->extractTerms(&terms);
        CL_NS(search)::BooleanQuery kept;
        for (CL_NS(index)::Term* term : terms) {
            if (!exact || term->text()[0] != vesk::kStemMark)
                kept.add(new CL_NS(search)::TermQuery(term), true, CL_NS(search)::BooleanClause::SHOULD);
            _CLDECDELETE(term);
        }
        if (rewritten != &fields)
            delete rewritten;
        AllHits all;
        Searcher()._search(&kept, nullptr, &all);
        Items items;
        for (const int32_t doc : all.docs) {
            CL_NS(document)::Document document;
            Searcher().doc(doc, document);
            const vesk::index::StoredHit hit = vesk::index::ReadStoredHit(document);
            items.emplace(hit.bookId, hit.itemNo);
        }
        return items;
    }

    Items Delivered() const
    {
        Items items;
        for (const vesk::SearchHit& hit : sink.hits)
            items.emplace(hit.bookId, hit.itemNo);
        return items;
    }

    // The delivered items in order, as "book:item".
    QStringList Ranked() const
    {
        QStringList items;
        for (const vesk::SearchHit& hit : sink.hits)
            items << QStringLiteral("%1:%2").arg(hit.bookId).arg(hit.itemNo);
        return items;
    }
};

// The words of the index a pattern may meet: forms with and without their
// stem terms, several words in one item, titles, and a book of another
// script.
std::vector<TestDocument> Library()
{
    return {
        {1, 0, QStringLiteral("بسم الله الرحمن الرحيم"), {QStringLiteral("سورة الرحمن")}},
        {1, 1, QStringLiteral("الرحمن علم القرآن")},
        {1, 2, QStringLiteral("والرحمة للمؤمنين وبالكتاب")},
        {1, 3, QStringLiteral("كتاب الرحلة والكتب")},
        {1, 4, QStringLiteral("مكتوب عند الرحيم")},
        {2, 0, QStringLiteral("Mercy and the merciful, merely mercantile")},
        {2, 1, QStringLiteral("the Merciful"), {QStringLiteral("Mercy")}},
    };
}

// The hit set must stay the library's expansion, whatever scores the hits.
TEST_F(WordSetQueryTest, PrefixAndWildcardTermsFindTheLibrarysExpansion)
{
    BuildIndex(Library());
    const QStringList both = {QStringLiteral("Title"), QStringLiteral("Text")};
    const QStringList text = {QStringLiteral("Text")};
    struct Case {
        const wchar_t* pattern;
        QStringList fields;
        size_t hits;
    };
    const Case cases[] = {
        {L"الرح*", both, 4},        // many words, in titles and texts
        {L"الرح*", text, 4},
        {L"الرحمن*", both, 2},      // the word itself and nothing longer
        {L"كت*", both, 1},          // only the word كتاب; stems start otherwise
        {L"ال?حم?", both, 2},       // الرحمن, الرحمة is no match (ة is a letter more)
        {L"ال*ي?", both, 2},        // a wildcard inside the word
        {L"mer*", both, 2},
        {L"merc?", both, 2},
        {L"مفقود*", both, 0},       // no word
        {L"\u5C3Fكتاب*", both, 0},  // the stem terms' mark opens no word of its own in exact mode
    };
    for (const Case& c : cases) {
        for (const bool exact : {false, true}) {
            state.fields = c.fields;
            state.exact = exact;
            const QString query = QString::fromStdWString(c.pattern);
            const std::string label = query.toStdString() + (exact ? " exact" : "") + " over " + c.fields.join(u',').toStdString();
            ASSERT_EQ(Search(query), vesk::SearchDone) << label << reporter->messages.join(u' ').toStdString();
            EXPECT_EQ(Delivered(), LibraryItems(c.pattern, exact)) << label;
            if (exact || c.pattern[0] != 0x5C3F) {
                EXPECT_EQ(Delivered().size(), c.hits) << label;
            }
        }
    }
}

// Every hit of a prefix scores alike whichever word it holds and how
// often: a shorter item (or a title) ranks first, items of one length keep
// book order, and other words of the query add to the score as usual.
TEST_F(WordSetQueryTest, PrefixHitsRankShorterItemsFirstThenInBookOrder)
{
    // Long enough that a few more words leave the length norm as it is.
    QString filler;
    for (int i = 0; i < 170; ++i)
        filler += QStringLiteral("كلمة ");
    BuildIndex({
        {1, 0, filler + QStringLiteral("الرحمن")},
        {1, 1, QStringLiteral("الرحيم")},
        {1, 2, filler + QStringLiteral("الرحمن الرحمن الرحمن")},
        {1, 3, QStringLiteral("الرحمن")},
        {1, 4, filler, {QStringLiteral("الرحلة")}},
        {1, 5, filler + QStringLiteral("الله الرحمن")},
    });
    state.fields = {QStringLiteral("Text")};
    ASSERT_EQ(Search(QStringLiteral("الرح*")), vesk::SearchDone);
    EXPECT_EQ(Ranked(), (QStringList{"1:1", "1:3", "1:0", "1:2", "1:5"}));
    state.fields = {QStringLiteral("Title"), QStringLiteral("Text")};
    ASSERT_EQ(Search(QStringLiteral("الرح*")), vesk::SearchDone);
    EXPECT_EQ(Ranked(), (QStringList{"1:1", "1:3", "1:4", "1:0", "1:2", "1:5"}));
    // The item that also holds the other word comes first.
    ASSERT_EQ(Search(QStringLiteral("الرح* الله")), vesk::SearchDone);
    EXPECT_EQ(Ranked(), (QStringList{"1:5", "1:1", "1:3", "1:4", "1:0", "1:2"}));
}

// The words a prefix met are marked in the hits, as before.
TEST_F(WordSetQueryTest, TheWordsOfAPrefixAreMarked)
{
    BuildIndex(Library());
    ASSERT_EQ(Search(QStringLiteral("الرح*")), vesk::SearchDone);
    const QString open = QString::fromUtf16(vesk::kHitOpenTag);
    EXPECT_EQ(vesk::HighlightHits(QStringLiteral("بسم الله الرحمن الرحيم"), vesk::LastRewrittenQuery(state)),
              QStringLiteral("بسم الله ") + open + QStringLiteral("الرحمن</span> ") + open + QStringLiteral("الرحيم</span>"));
}

} // namespace
