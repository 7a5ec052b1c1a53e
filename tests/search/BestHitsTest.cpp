#include "IndexFixture.h"

#include "search/BestHits.h"

#include <CLucene.h>
#include <CLucene/search/QueryFilter.h>

namespace {

// Items of many lengths in which a word, its forms and the words around it
// come back, some with titles and footnotes, and some words in the title,
// the text and a footnote at once; three books hold the same items, so that
// many hits tie.
std::vector<TestDocument> Library()
{
    const TestDocument items[] = {
        {0, 0, QStringLiteral("بسم الله الرحمن الرحيم"), {QStringLiteral("سورة الفاتحة")}},
        {0, 1, QStringLiteral("الحمد لله رب العالمين")},
        {0, 2, QStringLiteral("قال الله تعالى والله أعلم")},
        {0, 3, QStringLiteral("الله الله الله في أصحابي")},
        {0, 4, QStringLiteral("إن الله مع الصابرين"), {QStringLiteral("باب ذكر الله")}},
        {0, 5, QStringLiteral("وبالله التوفيق")},
        {0, 6, QStringLiteral("الرحمن الرحيم مالك يوم الدين")},
        {0, 7, QStringLiteral("قال رسول الله صلى الله عليه وسلم إنما الأعمال بالنيات وإنما لكل امرئ ما نوى فمن كانت هجرته "
                              "إلى الله ورسوله فهجرته إلى الله ورسوله")},
        {0, 8, QStringLiteral("كتاب الصلاة"), {QStringLiteral("كتاب الله"), QStringLiteral("الجزء الأول")}},
        {0, 9, QStringLiteral("باب في الزكاة والصيام")},
        {0, 10, QStringLiteral("والرحمن علم القرآن خلق الإنسان علمه البيان الرحمن"), {QStringLiteral("سورة الرحمن")}},
        {0, 11, QStringLiteral("رحمة الله واسعة"), {QStringLiteral("باب الرحمة")},
         {QStringLiteral("الرحمن من الرحمة والله الرحيم بعباده"), QStringLiteral("Mercy and the merciful")}},
        {0, 12, QStringLiteral("The mercy of God, merciful and compassionate"), {QStringLiteral("Mercy")},
         {QStringLiteral("mercy mercies merciful")}},
        {0, 13, QStringLiteral("الرحمن الرحيم الله"), {QStringLiteral("الرحيم")}, {QStringLiteral("الله الرحمن")}},
    };
    std::vector<TestDocument> documents;
    for (int book = 1; book <= 3; ++book) {
        for (TestDocument item : items) {
            item.bookId = book;
            documents.push_back(item);
        }
    }
    return documents;
}

class BestHitsTest : public IndexFixture {
protected:
    CL_NS(search)::IndexSearcher& Searcher() { return state.index.Searcher(DataPaths::IndexPath()); }
};

// The scores must be the library's to the last bit: the order of the
// results, ties included, follows from them.
TEST_F(BestHitsTest, WordQueriesFindTheLibrarysHitsAndScores)
{
    BuildIndex(Library());
    const QStringList both = {QStringLiteral("Title"), QStringLiteral("Text")};
    const QStringList text = {QStringLiteral("Text")};
    const QStringList all = {QStringLiteral("Title"), QStringLiteral("Text"), QStringLiteral("Footnote")};
    struct Case {
        const char16_t* query;
        bool exact;
        QStringList fields;
        bool disjunction;
    };
    const Case cases[] = {
        {u"الله", false, both, true},
        {u"الله", true, both, true},
        {u"الله", true, text, true}, // a term query alone
        {u"الله", false, text, true},
        {u"الرحمن", false, both, true},
        {u"لله", false, both, true},
        {u"كتاب", false, both, true},
        {u"العالمين", false, both, true},
        {u"مفقود", false, both, true}, // in no item
        {u"الله الرحمن", false, both, true},
        {u"الله الرحمن", true, both, true},
        {u"(الله الرحمن)^3 الصلاة", false, text, true},
        {u"الله^0.5 الزكاة^7", true, both, true},
        {u"الله الرحمن الرحيم", false, both, true}, // three clauses
        {u"الله الرحمن الرحيم", true, all, true},
        {u"الله", false, all, true},
        {u"الرحمن", true, all, true},
        {u"mercy", false, all, true}, // the word, its stems and their own forms
        {u"merciful mercy", false, all, true},
        {u"رحمة الرحمن الرحيم الله", false, all, true},
        {u"\"الرحمن الرحيم\"", false, both, true}, // the phrase and the phrase of forms
        {u"\"الرحمن الرحيم\"", true, both, true},
        {u"\"الرحمن الرحيم\"", false, all, true},
        {u"\"الله الله\"", false, both, true},   // a word twice
        {u"\"الله الله الله\"", true, text, true},
        {u"\"قال الله\"", false, both, true},
        {u"\"الرحيم الرحمن\"", false, both, true}, // in no item
        {u"\"الرحمن مفقود\"", false, both, true},  // a word in no item
        {u"\"إلى الله ورسوله\"", false, text, true},
        {u"\"الرحمن الرحيم\"~2", false, both, false}, // with slop: the library's scorer
        {u"\"الرحمن الرحيم\" الله", false, both, true},
        {u"\"الرحمن الرحيم\" الله الزكاة", false, all, true},
        {u"الرح*", false, both, true}, // a word set in each field
        {u"الرح*", true, text, true},
        {u"الرح*", false, all, true},
        {u"ال?حمن", false, both, true},
        {u"الرح* الله", false, both, true},
        {u"الرح* الله الزكاة", false, all, true},
        {u"+الرح* -الله", false, both, true},
        {u"مفق*", false, both, false}, // no word: the clause takes no part
        {u"+الله -الرحمن", false, both, true}, // one required clause, prohibited ones
        {u"+الله -الرحمن", true, all, true},
        {u"+الله -الرحمن -الرحيم", false, both, true},
        {u"+الله -مفقود", false, both, true},
        {u"+الله الرحمن", false, both, true}, // and one optional clause
        {u"الرحمن +الله", false, all, true},
        {u"+mercy merciful", false, all, false}, // an optional word of three forms: the library's scorer
        {u"+mercy -merciful", false, all, true},
        {u"+\"الرحمن الرحيم\" -الله", false, both, true},
        {u"+الله -\"الرحمن الرحيم\" الصلاة", false, both, true},
        {u"+الله الرحمن الرحيم", false, both, false}, // two optional clauses: the library's scorer
        {u"+الله +الرحمن", false, both, false},
        {u"-الله الرحمن", false, both, false},
    };
    for (const Case& c : cases) {
        const QString query = QString::fromUtf16(c.query);
        state.exact = c.exact;
        state.fields = c.fields;
        ASSERT_EQ(Search(query), vesk::SearchDone) << query.toStdString();
        CL_NS(search)::Query* rewritten = const_cast<CL_NS(search)::Query*>(vesk::LastRewrittenQuery(state));
        ASSERT_NE(rewritten, nullptr);
        auto* book = new CL_NS(index)::Term(vesk::index::kFieldBookGuid, L"2");
        CL_NS(search)::QueryFilter book2(new CL_NS(search)::TermQuery(book), true);
        _CLDECDELETE(book);
        for (CL_NS(search)::Filter* filter : {static_cast<CL_NS(search)::Filter*>(nullptr),
                                              static_cast<CL_NS(search)::Filter*>(&book2)}) {
            for (const int maxHits : {1000, 4}) {
                const std::string label = query.toStdString() + (c.exact ? " exact" : "") + " over "
                    + c.fields.join(u',').toStdString() + (filter ? " in book 2" : "") + " best "
                    + std::to_string(maxHits);
                const std::optional<vesk::BestHits> fast =
                    vesk::FindBestDisjunctionHits(Searcher(), *rewritten, filter, maxHits);
                ASSERT_EQ(fast.has_value(), c.disjunction) << label;
                const vesk::BestHits hits = vesk::FindBestHits(Searcher(), *rewritten, filter, maxHits);
                const std::unique_ptr<CL_NS(search)::TopDocs> library(
                    Searcher()._search(rewritten, filter, maxHits));
                EXPECT_EQ(hits.totalHits, library->totalHits) << label;
                ASSERT_EQ(static_cast<int>(hits.best.size()), library->scoreDocsLength) << label;
                for (size_t i = 0; i < hits.best.size(); ++i) {
                    EXPECT_EQ(hits.best[i].doc, library->scoreDocs[i].doc) << label << " hit " << i;
                    EXPECT_EQ(hits.best[i].score, library->scoreDocs[i].score) << label << " hit " << i;
                }
            }
        }
    }
}

} // namespace
