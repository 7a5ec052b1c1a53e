#include "IndexFixture.h"

#include "search/HighlightHits.h"
#include "search/HitPositions.h"
#include "search/HitSnippet.h"
#include "search/MarkupText.h"

#include <vector>

namespace {

using HitPositionsTest = IndexFixture;

// The items of a small library as book markup; the index holds their
// plain text, as an import writes it.
std::vector<QString> Items()
{
    return {
        QStringLiteral("<p>كتاب في كتاب</p>"),
        // Joined particles take two positions each, before and after the word.
        QStringLiteral("<p>يَٰقَوۡمِ ٱعۡبُدُواْ ٱللَّهَ هَٰٓأَنتُمۡ وَيَٰٓأَيُّهَا بِٱللَّهِ كتاب</p>"),
        // A footnote label is no word, formatting keeps a word whole, and a
        // piece may hold several words.
        QStringLiteral("<p>w1<lfootnote noteId=\"1\">١</lfootnote> <b>كت</b>ابه x&amp;كتاب w2-كتابهم\u00a0كتابه</p>"),
        // The word is found past the first stretches of a long item.
        QStringLiteral("<p>") + QStringLiteral("<span>word</span> filler ").repeated(3000)
            + QStringLiteral("يَٰقَوۡمِ a كتاب here</p>"),
        QStringLiteral("<p>وَٱلۡكِتَٰبِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ وَٱلۡكُتُبِ</p>"),
        QStringLiteral("<p>nothing of the query</p>"),
        // The first stretch ends inside a word with formatting in it.
        QStringLiteral("<p>") + QStringLiteral("ab ").repeated(5458) + QStringLiteral("<b>كت</b>ابه x كتاب y</p>"),
    };
}

// The index's positions mark the words of a snippet exactly as analysing
// every word for its forms does: for word forms, several terms, a prefix, a
// phrase, and an item that matched by its title alone.
TEST_F(HitPositionsTest, PositionsMarkTheWordsThatAnalysisMarks)
{
    const std::vector<QString> items = Items();
    std::vector<TestDocument> documents;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        documents.push_back({1, i, vesk::MarkupPlainText(items[i]), {QStringLiteral("كتاب")}});
    BuildIndex(documents);
    for (const QString& query : {QStringLiteral("كتاب"), QStringLiteral("الله"), QStringLiteral("كتاب الرحمن"),
                                 QStringLiteral("الرح*"), QStringLiteral("\"الرحمن الرحيم\""), QStringLiteral("قوم"),
                                 QStringLiteral("filler"), QStringLiteral("یا")}) {
        ASSERT_EQ(Search(query), vesk::SearchDone) << query.toStdString();
        ASSERT_FALSE(sink.hits.empty()) << query.toStdString();
        vesk::HitMarker marker(vesk::LastRewrittenQuery(state));
        std::vector<int32_t> numbers;
        for (const vesk::SearchHit& hit : sink.hits)
            numbers.push_back(hit.document);
        CL_NS(index)::IndexReader* reader = state.index.OpenReader();
        ASSERT_NE(reader, nullptr);
        const auto positions = vesk::WordPositions(*reader, vesk::index::kFieldText, marker.Words(), numbers);
        ASSERT_EQ(positions.size(), sink.hits.size());
        for (size_t i = 0; i < sink.hits.size(); ++i) {
            const QString& item = items[static_cast<size_t>(sink.hits[i].itemNo)];
            for (const qsizetype context : {5, 60}) {
                const vesk::MarkedStretch analysed = marker.FirstSnippetStretch(item, context);
                const vesk::MarkedStretch placed = marker.FirstSnippetStretchAt(item, context, positions[i]);
                EXPECT_EQ(placed.text, analysed.text) << query.toStdString() << ", item " << sink.hits[i].itemNo;
                EXPECT_EQ(placed.marks, analysed.marks) << query.toStdString() << ", item " << sink.hits[i].itemNo;
                EXPECT_EQ(vesk::BracketedSnippet(placed, context), vesk::BracketedSnippet(analysed, context));
            }
        }
    }
}

// Positions count the words of the field from 0, the word forms of a word
// at its own position, in the order of the documents asked for; a document
// without the word, and one that is not known, have none.
TEST_F(HitPositionsTest, PositionsOfWordsInDocuments)
{
    BuildIndex({{1, 0, QStringLiteral("alpha beta alpha")}, {1, 1, QStringLiteral("gamma")},
                {1, 2, QStringLiteral("beta gamma beta alpha")}});
    ASSERT_EQ(Search(QStringLiteral("gamma")), vesk::SearchDone);
    CL_NS(index)::IndexReader* reader = state.index.OpenReader();
    ASSERT_NE(reader, nullptr);
    const std::set<std::wstring, std::less<>> words{L"alpha", L"beta"};
    const auto positions = vesk::WordPositions(*reader, vesk::index::kFieldText, words, {2, -1, 0, 1});
    EXPECT_EQ(positions, (std::vector<std::vector<int32_t>>{{0, 2, 3}, {}, {0, 1, 2}, {}}));
}

} // namespace
