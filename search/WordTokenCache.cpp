/*
 * Records a text's index tokens while running the filters only on words not yet remembered. Record
 * tokenizes the text and looks each word up by type and text; Analyse sends an unknown one through
 * the chain by way of OneWord and stores what comes out. A Span points into m_tokens, whose
 * entries point into m_texts, so the three stores are only valid together.
 */
#include "search/WordTokenCache.h"

#include "search/RecordedTokenStream.h"
#include "search/TokenText.h"
#include "search/VeskAnalyzer.h"
#include "search/VeskTokenTypes.h"
#include "search/VeskTokenizer.h"

namespace vesk {

// The filters' input: one word of the tokenizer, then the end.
class WordTokenCache::OneWord : public CL_NS(analysis)::TokenStream {
public:
    void Set(CL_NS(analysis)::Token& word)
    {
        CopyToken(word, m_word);
        m_waits = true;
    }

    CL_NS(analysis)::Token* next(CL_NS(analysis)::Token* token) override
    {
        if (!m_waits)
            return nullptr;
        m_waits = false;
        CopyToken(m_word, *token);
        return token;
    }
    void close() override {}

private:
    CL_NS(analysis)::Token m_word;
    bool m_waits = false;
};

namespace {

wchar_t TypeNumber(const TCHAR* type)
{
    using namespace lucene::analysis::vesk;
    // Compares pointers, not text. The number is part of the key because folding can give two
    // words the same letters but different types, such as kTypeAlphanum and kTypeYeh, and the
    // stemmer treats those differently.
    for (int i = 0; i < kTypeCount; ++i) {
        if (kTokenTypeNames[i] == type)
            return static_cast<wchar_t>(i);
    }
    return static_cast<wchar_t>(kTypeCount);
}

} // namespace

WordTokenCache::WordTokenCache(WordsLanguage language, size_t maxWords)
    : m_language(language)
    , m_maxWords(maxWords)
    , m_tokenizer(std::make_unique<lucene::analysis::vesk::VeskTokenizer>(nullptr))
{
    // The analyzer is needed only to build the chain. The chain owns its input, so m_source is a
    // plain pointer that must not be deleted here.
    lucene::analysis::vesk::VeskAnalyzer analyzer(lucene::analysis::vesk::AnalysisMode::Index, language);
    m_source = new OneWord();
    m_filters.reset(analyzer.FiltersOver(m_source));
}

WordTokenCache::~WordTokenCache() = default;

WordTokenCache::Span WordTokenCache::Analyse(CL_NS(analysis)::Token& word)
{
    if (m_words.size() >= m_maxWords) {
        m_words.clear();
        m_tokens.clear();
        m_texts.clear();
    }
    Span span{m_tokens.size(), 0};
    m_source->Set(word);
    // Reading until nullptr leaves the chain ready for the next word. Offsets are stored relative
    // to the word: a token at 100 to 105 of a word at 100 is kept as 0 to 5, and a repeat at 300
    // gets 300 to 305.
    while (m_filters->next(&m_made)) {
        const size_t length = m_made.termLength();
        m_tokens.push_back({m_texts.size(), length, m_made.startOffset() - word.startOffset(),
                            m_made.endOffset() - word.startOffset(), m_made.getPositionIncrement(), m_made.type()});
        m_texts.append(m_made.termBuffer(), length);
        ++span.count;
    }
    m_words.emplace(m_key, span);
    return span;
}

void WordTokenCache::Record(const TCHAR* text, size_t length, RecordedTokenStream& out)
{
    CL_NS(util)::StringReader reader(text, static_cast<int32_t>(length), false);
    m_tokenizer->reset(&reader);
    try {
        while (m_tokenizer->next(&m_word)) {
            m_key.assign(1, TypeNumber(m_word.type())).append(m_word.termBuffer(), m_word.termLength());
            const auto known = m_words.find(m_key);
            const Span span = known != m_words.end() ? known->second : Analyse(m_word);
            const int32_t place = m_word.startOffset();
            for (size_t i = span.first; i < span.first + span.count; ++i) {
                const RecordedToken& made = m_tokens[i];
                out.Append(m_texts.data() + made.at, made.length, place + made.start, place + made.end, made.increment,
                           made.type);
            }
        }
    } catch (...) {
        // The reader is a local of this call, so the tokenizer has to let go of it on this path
        // too.
        m_tokenizer->close();
        throw;
    }
    // The reader goes with this call.
    m_tokenizer->close();
}

std::shared_ptr<WordTokenCache> WordTokenCaches::Of(WordsLanguage language)
{
    std::shared_ptr<WordTokenCache>& cache = m_caches[language];
    if (!cache)
        cache = std::make_shared<WordTokenCache>(language);
    return cache;
}

} // namespace vesk
