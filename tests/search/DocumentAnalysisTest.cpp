#include "search/CCLuceneIndexProvider.h"
#include "search/DocumentAnalysis.h"
#include "search/IndexLayout.h"
#include "search/IndexWriterHolder.h"
#include "search/RecordedTokenStream.h"
#include "search/TextAnalysis.h"
#include "search/VeskAnalyzer.h"
#include "search/WideText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <string>
#include <vector>

namespace {

// Texts that send every token through a different path of the chain:
// Uthmani words with two readings and stems, folding, stop words, English
// possessives and acronyms, digits, mixed scripts and empty text.
const char16_t* const kTexts[] = {
    u"قَالَ ٱلۡعَٰلَمِينَ ذَٰلِكَ ٱلۡكِتَٰبُ لَا رَيۡبَۛ فِيهِۛ",
    u"يَٰمُوسَىٰٓ إِنِّيٓ أَنَا۠ رَبُّكَ",
    u"كتابة کتابه والكتاب بالكتاب",
    u"The Lord's mercy, U.S.A. and 42 of the worlds",
    u"a the of and",
    u"",
};

QStringList Described(CL_NS(analysis)::TokenStream& stream)
{
    QStringList seen;
    CL_NS(analysis)::Token token;
    while (stream.next(&token)) {
        seen << QStringLiteral("%1|%2|%3-%4+%5")
                    .arg(vesk::FromWide(token.termBuffer(), static_cast<qsizetype>(token.termLength())),
                         vesk::FromWide(token.type()))
                    .arg(token.startOffset())
                    .arg(token.endOffset())
                    .arg(token.getPositionIncrement());
    }
    return seen;
}

// The tokens kept for the writer are those the writer's own analysis makes,
// however often the writer reads them.
TEST(DocumentAnalysis, RecordedTokensAreTheAnalyzersOwn)
{
    lucene::analysis::vesk::VeskAnalyzer analyzer;
    CL_NS(analysis)::Token scratch;
    for (const char16_t* text : kTexts) {
        const QString input = QString::fromUtf16(text);
        QStringList expected;
        for (const vesk::AnalyzedToken& token : vesk::AnalyzeText(input))
            expected << QStringLiteral("%1|%2|%3-%4+%5")
                            .arg(token.text, token.type)
                            .arg(token.start)
                            .arg(token.end)
                            .arg(token.positionIncrement);
        const std::wstring wide = vesk::ToWide(input);
        vesk::RecordedTokenStream recorded(analyzer, vesk::index::kFieldText, wide.c_str(), scratch);
        recorded.reset();
        EXPECT_EQ(Described(recorded).join(u' ').toStdString(), expected.join(u' ').toStdString());
        recorded.reset();
        EXPECT_EQ(Described(recorded).size(), expected.size());
    }
}

// Hands out item documents, then footnote documents, of numbered texts.
class TextsProvider : public vesk::ICLuceneIndexProvider {
public:
    TextsProvider(int items, int footnotes)
        : m_items(items)
        , m_footnotes(footnotes)
    {
    }

    std::unique_ptr<CL_NS(document)::Document> NextDocument(int kind) override
    {
        if (kind == kKindItems && m_item < m_items) {
            const int item = m_item++;
            return vesk::index::MakeItemDocument(1, item, Text(item), {QStringLiteral("باب %1").arg(item)},
                                                 {QString::fromUtf16(kTexts[3])});
        }
        if (kind == kKindFootnotes && m_footnote < m_footnotes) {
            const int footnote = m_footnote++;
            return vesk::index::MakeFootnoteDocument(1, footnote, Text(footnote));
        }
        return nullptr;
    }

private:
    static QString Text(int n)
    {
        return QString::fromUtf16(kTexts[n % std::size(kTexts)]) + QStringLiteral(" %1").arg(n);
    }

    int m_items;
    int m_footnotes;
    int m_item = 0;
    int m_footnote = 0;
};

// Every term of the index with the documents and positions it has.
std::map<std::wstring, std::vector<int>> Postings(const QString& folder)
{
    std::map<std::wstring, std::vector<int>> postings;
    std::unique_ptr<CL_NS(index)::IndexReader> reader(CL_NS(index)::IndexReader::open(QFile::encodeName(folder).constData()));
    CL_NS(index)::TermEnum* terms = reader->terms();
    CL_NS(index)::TermPositions* positions = reader->termPositions();
    while (terms->next()) {
        CL_NS(index)::Term* term = terms->term();
        std::vector<int>& list = postings[std::wstring(term->field()) + L':' + term->text()];
        positions->seek(term);
        while (positions->next()) {
            list.push_back(positions->doc());
            for (int32_t i = 0; i < positions->freq(); ++i)
                list.push_back(positions->nextPosition());
        }
        _CLDECDELETE(term);
    }
    positions->close();
    _CLDELETE(positions);
    terms->close();
    _CLDELETE(terms);
    reader->close();
    return postings;
}

// An index written from documents analysed on their own thread holds the
// same terms, documents and positions as one whose writer analyses them.
TEST(DocumentAnalysis, IndexMatchesTheWritersOwnAnalysis)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString direct = work.filePath(QStringLiteral("direct"));
    const QString analysed = work.filePath(QStringLiteral("analysed"));
    {
        vesk::IndexWriterHolder writer;
        ASSERT_TRUE(writer.Open(direct)) << writer.LastError().toStdString();
        TextsProvider provider(40, 7);
        ASSERT_TRUE(vesk::AddBookToIndex(writer, provider));
        ASSERT_TRUE(writer.Finish());
    }
    {
        vesk::IndexWriterHolder writer;
        ASSERT_TRUE(writer.Open(analysed)) << writer.LastError().toStdString();
        TextsProvider provider(40, 7);
        vesk::DocumentAnalysis analysis(provider);
        std::vector<int> kinds;
        ASSERT_TRUE(vesk::AddBookToIndex(writer, analysis, [&](int kind) {
            kinds.push_back(kind);
            return true;
        }));
        ASSERT_TRUE(writer.Finish());
        std::vector<int> expected(40, vesk::ICLuceneIndexProvider::kKindItems);
        expected.resize(47, vesk::ICLuceneIndexProvider::kKindFootnotes);
        EXPECT_EQ(kinds, expected);
    }
    const auto expected = Postings(direct);
    EXPECT_GT(expected.size(), 40U);
    EXPECT_TRUE(Postings(analysed) == expected);
}

// A writer that stops early (a failure, a cancelled import) leaves the
// thread blocked on a full queue; ending the analysis must not hang.
TEST(DocumentAnalysis, EndsWhileDocumentsWait)
{
    TextsProvider provider(static_cast<int>(vesk::DocumentAnalysis::kDepth) * 2, 0);
    vesk::DocumentAnalysis analysis(provider);
    vesk::DocumentAnalysis::Document first;
    ASSERT_TRUE(analysis.Next(first));
    EXPECT_EQ(first.kind, vesk::ICLuceneIndexProvider::kKindItems);
    EXPECT_NE(first.document->getField(vesk::index::kFieldText)->tokenStreamValue(), nullptr);
}

} // namespace
