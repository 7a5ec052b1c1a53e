#include "IndexFixture.h"

#include "search/FuzzyExpansionQuery.h"
#include "search/QueryClauses.h"
#include "search/VeskAnalyzer.h"
#include "search/VeskQueryParser.h"

#include <CLucene.h>

#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Near spellings of a few Arabic, English and Russian words (their stems
// come into the index too), of many lengths, in every field; the library is
// written in two parts, so that its words come from two segments.
std::vector<TestDocument> FirstPart()
{
    return {
        {1, 0, QStringLiteral("بسم الله الرحمن الرحيم"), {QStringLiteral("الرحمان")}, {QStringLiteral("رحمن")}},
        {1, 1, QStringLiteral("والرحمن الرحمة رحمة رحيم الرحماء"), {QStringLiteral("الرحمن")}},
        {1, 2, QStringLiteral("اللهم لله إله الاله أ"), {}, {QStringLiteral("الله الآلهة")}},
        {1, 3, QStringLiteral("The mercy of God, merciful and merciless, mercies"), {QStringLiteral("Mercy")},
         {QStringLiteral("merely mere mercer marcy")}},
    };
}

std::vector<TestDocument> SecondPart()
{
    return {
        {2, 0, QStringLiteral("милость милостивый милосердие милый"), {QStringLiteral("милость")}},
        {2, 1, QStringLiteral("الرحمن الرحيم مالك يوم الدين المستضعفين"), {}, {QStringLiteral("mercy mercifully")}},
        {2, 2, QStringLiteral("استخراجات المستخرجات مستخرج الرحمن"), {QStringLiteral("رحمن رحمان")}},
    };
}

// The library's own fuzzy rewrite loses the terms it drops beyond the
// clause limit; the leak checker leaves out what it allocates.
template <typename Call>
auto WithLibraryLeaks(Call call)
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler disabled;
#endif
    return call();
}

struct Clause {
    std::wstring term;
    float_t boost;
    bool operator==(const Clause&) const = default;
};

// The clauses of a rewritten fuzzy query, in their order.
std::vector<Clause> ExpandedClauses(CL_NS(search)::Query* rewritten)
{
    std::vector<Clause> clauses;
    auto* boolean = static_cast<CL_NS(search)::BooleanQuery*>(rewritten);
    EXPECT_TRUE(boolean->isCoordDisabled());
    for (CL_NS(search)::BooleanClause* clause : vesk::ClausesOf(*boolean)) {
        EXPECT_EQ(clause->getOccur(), CL_NS(search)::BooleanClause::SHOULD);
        auto* term = static_cast<CL_NS(search)::TermQuery*>(clause->getQuery());
        clauses.push_back({term->getTerm(false)->text(), term->getBoost()});
    }
    return clauses;
}

class FuzzyExpansionQueryTest : public IndexFixture {
protected:
    void SetUp() override
    {
        IndexFixture::SetUp();
        BuildIndex(FirstPart());
        BuildIndex(SecondPart());
    }
    void TearDown() override
    {
        CL_NS(search)::BooleanQuery::setMaxClauseCount(1024);
        IndexFixture::TearDown();
    }
    CL_NS(search)::IndexSearcher& Searcher() { return state.index.Searcher(DataPaths::IndexPath()); }

    // Checks that the expansion and the library's own fuzzy query give the
    // same clauses (terms, order, boosts to the bit) and the same hits.
    void ExpectLibrarysExpansion(CL_NS(search)::FuzzyQuery& ours, const std::string& label)
    {
        CL_NS(index)::Term* term = ours.getTerm(false);
        CL_NS(search)::FuzzyQuery library(term, ours.getMinSimilarity(), ours.getPrefixLength());
        library.setBoost(ours.getBoost());
        CL_NS(index)::IndexReader* reader = Searcher().getReader();
        const std::unique_ptr<CL_NS(search)::Query> expected(WithLibraryLeaks([&] { return library.rewrite(reader); }));
        const std::unique_ptr<CL_NS(search)::Query> actual(ours.rewrite(reader));
        EXPECT_EQ(ExpandedClauses(actual.get()), ExpandedClauses(expected.get())) << label;

        const std::unique_ptr<CL_NS(search)::TopDocs> libraryHits(
            WithLibraryLeaks([&] { return Searcher()._search(&library, nullptr, 100); }));
        const std::unique_ptr<CL_NS(search)::TopDocs> hits(Searcher()._search(&ours, nullptr, 100));
        EXPECT_EQ(hits->totalHits, libraryHits->totalHits) << label;
        ASSERT_EQ(hits->scoreDocsLength, libraryHits->scoreDocsLength) << label;
        for (int32_t i = 0; i < hits->scoreDocsLength; ++i) {
            EXPECT_EQ(hits->scoreDocs[i].doc, libraryHits->scoreDocs[i].doc) << label << " hit " << i;
            EXPECT_EQ(hits->scoreDocs[i].score, libraryHits->scoreDocs[i].score) << label << " hit " << i;
        }
    }
};

TEST_F(FuzzyExpansionQueryTest, ExpandsToTheLibrarysTermsBoostsAndHits)
{
    struct Case {
        const wchar_t* field;
        const wchar_t* word;
        float_t minimumSimilarity;
        size_t prefixLength;
        float_t boost;
    };
    const Case cases[] = {
        {L"Text", L"الرحمن", 0.5f, 0, 1.0f},
        {L"Text", L"الرحمن", 0.3f, 0, 1.0f},
        {L"Text", L"الرحمن", 0.7f, 0, 2.5f},
        {L"Text", L"الرحمن", 0.0f, 0, 1.0f}, // every term with any likeness
        {L"Text", L"الرحمن", 0.5f, 2, 1.0f}, // a common prefix
        {L"Text", L"الرحمن", 0.5f, 9, 1.0f}, // a prefix longer than the word
        {L"Title", L"الرحمن", 0.6f, 0, 1.0f},
        {L"Footnote", L"رحمن", 0.5f, 0, 1.0f},
        {L"Text", L"الله", 0.5f, 0, 1.0f},
        {L"Text", L"الله", 0.65f, 1, 1.0f},
        {L"Text", L"أ", 0.5f, 0, 1.0f}, // one letter
        {L"Text", L"أ", 0.0f, 1, 1.0f}, // nothing left after the prefix
        {L"Text", L"المستخرجات", 0.7f, 0, 1.0f},
        {L"Text", L"المستخرجات", 0.1f, 3, 1.0f},
        {L"Text", L"mercy", 0.5f, 0, 1.0f}, // stems of English words in the field
        {L"Text", L"mercy", 0.8f, 0, 1.0f},
        {L"Text", L"mercifull", 0.75f, 0, 0.5f},
        {L"Footnote", L"merely", 0.45f, 0, 1.0f},
        {L"Text", L"милостливый", 0.6f, 0, 1.0f},
        {L"Text", L"милость", 0.55f, 3, 1.0f},
        {L"Text", L"مفقودات", 0.5f, 0, 1.0f}, // in no item
        {L"Text", L"zzz", 0.5f, 2, 1.0f}, // a prefix no term has
        {L"Nofield", L"الرحمن", 0.5f, 0, 1.0f},
    };
    for (const Case& c : cases) {
        auto* term = new CL_NS(index)::Term(c.field, c.word);
        vesk::FuzzyExpansionQuery query(term, c.minimumSimilarity, c.prefixLength);
        _CLDECDELETE(term);
        query.setBoost(c.boost);
        std::wstring label = std::wstring(c.field) + L":" + c.word + L"~" + std::to_wstring(c.minimumSimilarity)
            + L" prefix " + std::to_wstring(c.prefixLength);
        ExpectLibrarysExpansion(query, QString::fromStdWString(label).toStdString());
    }
}

// Beyond the clause limit the library keeps the best terms, the later term
// first among equals.
TEST_F(FuzzyExpansionQueryTest, KeepsTheLibrarysBestTermsUpToTheClauseLimit)
{
    for (const size_t limit : {1, 2, 5}) {
        CL_NS(search)::BooleanQuery::setMaxClauseCount(limit);
        for (const wchar_t* word : {L"الرحمن", L"mercy"}) {
            auto* term = new CL_NS(index)::Term(L"Text", word);
            vesk::FuzzyExpansionQuery query(term, 0.2f, 0);
            _CLDECDELETE(term);
            ExpectLibrarysExpansion(query, QString::fromWCharArray(word).toStdString() + " limit "
                                               + std::to_string(limit));
        }
    }
}

// The parser makes its fuzzy terms this way, prepared as the library does
// (lower case, its similarity and boost), and a copy expands the same.
TEST_F(FuzzyExpansionQueryTest, ParsedFuzzyTermsExpandAsTheLibrarys)
{
    lucene::analysis::vesk::VeskAnalyzer analyzer;
    vesk::VeskQueryParser parser(L"Text", &analyzer);
    for (const wchar_t* text : {L"الرحمن~", L"MERCY~0.6", L"الرحمٰن~0.7^3"}) {
        const std::unique_ptr<CL_NS(search)::Query> parsed(parser.parse(text));
        auto* fuzzy = dynamic_cast<vesk::FuzzyExpansionQuery*>(parsed.get());
        ASSERT_NE(fuzzy, nullptr) << QString::fromWCharArray(text).toStdString();
        const std::unique_ptr<CL_NS(search)::Query> copy(fuzzy->clone());
        ASSERT_NE(dynamic_cast<vesk::FuzzyExpansionQuery*>(copy.get()), nullptr);
        for (CL_NS(search)::FuzzyQuery* query : {static_cast<CL_NS(search)::FuzzyQuery*>(fuzzy), static_cast<CL_NS(search)::FuzzyQuery*>(copy.get())})
            ExpectLibrarysExpansion(*query, QString::fromWCharArray(text).toStdString());
    }
}

} // namespace
