#include "search/WordSetQuery.h"

#include <CLucene/search/Explanation.h>
#include <CLucene/search/Scorer.h>
#include <CLucene/search/Similarity.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>

namespace vesk {

namespace {

constexpr size_t kBlock = 128;

// The documents in order, each scored as the query's value times the
// document's norm of the field, as the library's term scorer scores one
// occurrence of a word whose weight has no rarity in it.
class WordSetScorer : public CL_NS(search)::Scorer {
public:
    WordSetScorer(CL_NS(search)::Similarity* similarity, std::vector<int32_t> docs, float_t value, const uint8_t* norms)
        : Scorer(similarity)
        , m_docs(std::move(docs))
        , m_value(value)
        , m_norms(norms)
    {
    }

    bool next() override { return ++m_at < m_docs.size(); }
    int32_t doc() const override { return m_docs[m_at]; }
    float_t score() override { return m_value * CL_NS(search)::Similarity::decodeNorm(m_norms[doc()]); }
    bool skipTo(int32_t target) override
    {
        const size_t from = m_at == kBefore ? 0 : m_at;
        m_at = static_cast<size_t>(std::lower_bound(m_docs.begin() + static_cast<std::ptrdiff_t>(from), m_docs.end(), target)
                                   - m_docs.begin());
        return m_at < m_docs.size();
    }
    CL_NS(search)::Explanation* explain(int32_t target) override
    {
        const bool found = std::binary_search(m_docs.begin(), m_docs.end(), target);
        return new CL_NS(search)::Explanation(found ? m_value * CL_NS(search)::Similarity::decodeNorm(m_norms[target]) : 0.0f,
                                              L"one of the words, times the field's norm");
    }
    TCHAR* toString() override { return ::wcsdup(L"WordSetScorer"); }

private:
    static constexpr size_t kBefore = static_cast<size_t>(-1);
    std::vector<int32_t> m_docs;
    float_t m_value;
    const uint8_t* m_norms;
    size_t m_at = kBefore;
};

// The weight of a word set: its boost, normalised with the other clauses'
// weights as a term's weight is, but without the rarity of any word.
class WordSetWeight : public CL_NS(search)::Weight {
public:
    WordSetWeight(WordSetQuery& query, CL_NS(search)::Searcher* searcher)
        : m_query(query)
        , m_similarity(query.getSimilarity(searcher))
        , m_value(query.getBoost())
    {
    }

    CL_NS(search)::Query* getQuery() override { return &m_query; }
    float_t getValue() override { return m_value; }
    float_t sumOfSquaredWeights() override
    {
        m_value = m_query.getBoost();
        return m_value * m_value;
    }
    void normalize(float_t norm) override { m_value *= norm; }
    // None when no document holds a word: the clause then takes no part in
    // its boolean query's coordination, as a clause without a scorer.
    CL_NS(search)::Scorer* scorer(CL_NS(index)::IndexReader* reader) override
    {
        const uint8_t* norms = reader->norms(m_query.Field());
        if (!norms)
            return nullptr;
        std::vector<int32_t> docs = DocumentsWithAnyOf(*reader, m_query.Field(), m_query.Words());
        if (docs.empty())
            return nullptr;
        return new WordSetScorer(m_similarity, std::move(docs), m_value, norms);
    }
    CL_NS(search)::Explanation* explain(CL_NS(index)::IndexReader* reader, int32_t doc) override
    {
        CL_NS(search)::Scorer* words = scorer(reader);
        if (!words)
            return new CL_NS(search)::Explanation(0.0f, L"none of the words");
        CL_NS(search)::Explanation* explanation = words->explain(doc);
        delete words;
        return explanation;
    }

private:
    WordSetQuery& m_query;
    CL_NS(search)::Similarity* m_similarity;
    float_t m_value;
};

} // namespace

std::wstring QueryTermText(const std::wstring& field, const std::wstring& pattern, float_t boost, const TCHAR* defaultField)
{
    std::wstring text;
    if (!defaultField || field != defaultField)
        text = field + L':';
    text += pattern;
    if (boost != 1.0f)
        text += L'^' + std::to_wstring(boost);
    return text;
}

WordSetQuery::WordSetQuery(const TCHAR* field, std::vector<std::wstring> words, std::wstring pattern)
    : m_field(field)
    , m_words(std::move(words))
    , m_pattern(std::move(pattern))
{
}

WordSetQuery::WordSetQuery(const WordSetQuery& other) = default;

WordSetQuery::~WordSetQuery() = default;

CL_NS(search)::Query* WordSetQuery::clone() const
{
    return new WordSetQuery(*this);
}

TCHAR* WordSetQuery::toString(const TCHAR* field) const
{
    return ::wcsdup(QueryTermText(m_field, m_pattern, getBoost(), field).c_str());
}

bool WordSetQuery::equals(CL_NS(search)::Query* other) const
{
    if (!other->instanceOf(getClassName()))
        return false;
    const auto* words = static_cast<const WordSetQuery*>(other);
    return m_field == words->m_field && m_words == words->m_words && m_pattern == words->m_pattern
        && getBoost() == words->getBoost();
}

size_t WordSetQuery::hashCode() const
{
    size_t hash = std::hash<std::wstring>()(m_field) ^ std::hash<std::wstring>()(m_pattern);
    for (const std::wstring& word : m_words)
        hash = hash * 31 + std::hash<std::wstring>()(word);
    return hash ^ std::hash<float_t>()(getBoost());
}

void WordSetQuery::extractTerms(CL_NS(search)::TermSet* terms) const
{
    for (const std::wstring& word : m_words) {
        auto* term = new CL_NS(index)::Term(m_field.c_str(), word.c_str());
        if (!terms->insert(term).second)
            _CLDECDELETE(term);
    }
}

const char* WordSetQuery::getObjectName() const
{
    return getClassName();
}

const char* WordSetQuery::getClassName()
{
    return "WordSetQuery";
}

CL_NS(search)::Weight* WordSetQuery::_createWeight(CL_NS(search)::Searcher* searcher)
{
    return new WordSetWeight(*this, searcher);
}

std::vector<int32_t> DocumentsWithAnyOf(CL_NS(index)::IndexReader& reader, const TCHAR* field,
                                        const std::vector<std::wstring>& words)
{
    std::vector<int32_t> docs;
    if (words.empty())
        return docs;
    // The words are in the order of the index's word list: one walk through
    // it from the first word reaches each of them, where a lookup per word
    // would search the list again each time.
    CL_NS(index)::Term first(field, words.front().c_str());
    const std::unique_ptr<CL_NS(index)::TermEnum> terms(reader.terms(&first));
    const std::unique_ptr<CL_NS(index)::TermDocs> postings(reader.termDocs());
    int32_t numbers[kBlock];
    int32_t freqs[kBlock];
    auto word = words.begin();
    do {
        const CL_NS(index)::Term* term = terms->term(false);
        if (!term || (term->field() != first.field() && std::wcscmp(term->field(), first.field()) != 0))
            break;
        int order = 0;
        while (word != words.end() && (order = word->compare(term->text())) < 0)
            ++word;
        if (word == words.end())
            break;
        if (order == 0) {
            postings->seek(terms.get());
            for (int32_t count; (count = postings->read(numbers, freqs, static_cast<int32_t>(kBlock))) > 0;)
                docs.insert(docs.end(), numbers, numbers + count);
            if (++word == words.end())
                break;
        }
    } while (terms->next());
    terms->close();
    postings->close();
    if (words.size() < 2)
        return docs;
    // A few documents are put in order directly; more are marked in a bit
    // set of the index and read back in order, which then costs less.
    const size_t maxDoc = static_cast<size_t>(reader.maxDoc());
    if (docs.size() * 512 < maxDoc) {
        std::sort(docs.begin(), docs.end());
        docs.erase(std::unique(docs.begin(), docs.end()), docs.end());
        return docs;
    }
    std::vector<uint64_t> bits((maxDoc + 63) / 64);
    for (const int32_t doc : docs)
        bits[static_cast<size_t>(doc) >> 6] |= uint64_t{1} << (doc & 63);
    docs.clear();
    for (size_t at = 0; at < bits.size(); ++at) {
        for (uint64_t set = bits[at]; set; set &= set - 1)
            docs.push_back(static_cast<int32_t>(at * 64 + static_cast<size_t>(__builtin_ctzll(set))));
    }
    return docs;
}

} // namespace vesk
