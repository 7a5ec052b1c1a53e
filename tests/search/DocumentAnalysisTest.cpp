#include "search/CCLuceneIndexProvider.h"
#include "search/DocumentAnalysis.h"
#include "search/IndexLayout.h"
#include "search/IndexWriterHolder.h"
#include "search/RecordedTokenStream.h"
#include "search/TextAnalysis.h"
#include "search/VeskAnalyzer.h"
#include "search/MarkupText.h"
#include "search/WideText.h"
#include "search/WordTokenCache.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>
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

// The tokens of a text as the analyzer's own chain makes them.
QStringList ChainTokens(const std::wstring& text, lucene::analysis::vesk::VeskAnalyzer& analyzer)
{
    CL_NS(util)::StringReader reader(text.c_str(), static_cast<int32_t>(text.size()), false);
    std::unique_ptr<CL_NS(analysis)::TokenStream> stream(analyzer.tokenStream(vesk::index::kFieldText, &reader));
    QStringList tokens = Described(*stream);
    stream->close();
    return tokens;
}

// The item texts of the committed sample books, markup removed.
QStringList SampleTexts(const QString& book)
{
    QFile file(QStringLiteral(VESK_TEST_DATA "/search-sample/books/") + book);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << book.toStdString();
    QStringList texts;
    for (const QString& item : QString::fromUtf8(file.readAll()).split(QStringLiteral("<p")))
        texts << vesk::MarkupPlainText(QStringLiteral("<p") + item);
    return texts;
}

// The tokens kept for the writer are those the writer's own analysis makes,
// however often the writer reads them, also when they come from the cache
// of analysed words (every text is recorded twice, the second time from
// the cache): the same texts, types, offsets and position increments, in
// every language of the stemmers, and when the cache starts afresh.
TEST(DocumentAnalysis, RecordedTokensAreTheAnalyzersOwn)
{
    struct Case {
        vesk::WordsLanguage language;
        const char* book;
        size_t maxWords = vesk::WordTokenCache::kMaxWords;
    };
    const Case cases[] = {
        {vesk::WordsLanguage::Other, "quran-ar.xml"},
        {vesk::WordsLanguage::English, "quran-en.xml"},
        {vesk::WordsLanguage::Russian, "quran-ru-1.xml"},
        {vesk::WordsLanguage::Turkish, "quran-tr.xml"},
        // A cache that fills up many times on the way.
        {vesk::WordsLanguage::Other, "quran-ar.xml", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book);
        lucene::analysis::vesk::VeskAnalyzer analyzer(lucene::analysis::vesk::AnalysisMode::Index, c.language);
        vesk::WordTokenCache cache(c.language, c.maxWords);
        CL_NS(analysis)::Token scratch;
        QStringList texts = SampleTexts(QString::fromLatin1(c.book));
        for (const char16_t* text : kTexts)
            texts << QString::fromUtf16(text);
        for (int pass = 0; pass < 2; ++pass) {
            for (const QString& input : texts) {
                const std::wstring wide = vesk::ToWide(input);
                const QStringList expected = ChainTokens(wide, analyzer);
                vesk::RecordedTokenStream recorded(analyzer, vesk::index::kFieldText, wide.c_str(), scratch);
                vesk::RecordedTokenStream cached(cache, wide.c_str());
                for (vesk::RecordedTokenStream* stream : {&recorded, &cached}) {
                    stream->reset();
                    ASSERT_EQ(Described(*stream).join(u' ').toStdString(), expected.join(u' ').toStdString());
                    stream->reset();
                    EXPECT_EQ(Described(*stream).size(), expected.size());
                }
            }
        }
    }
}

// The tokens of the chain are those the library's own analysis reports.
TEST(DocumentAnalysis, TheChainsTokensAreThoseTheAnalysisReports)
{
    lucene::analysis::vesk::VeskAnalyzer analyzer;
    for (const char16_t* text : kTexts) {
        const QString input = QString::fromUtf16(text);
        QStringList expected;
        for (const vesk::AnalyzedToken& token : vesk::AnalyzeText(input))
            expected << QStringLiteral("%1|%2|%3-%4+%5")
                            .arg(token.text, token.type)
                            .arg(token.start)
                            .arg(token.end)
                            .arg(token.positionIncrement);
        EXPECT_EQ(ChainTokens(vesk::ToWide(input), analyzer).join(u' ').toStdString(), expected.join(u' ').toStdString());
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
