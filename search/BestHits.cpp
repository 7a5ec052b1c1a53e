#include "search/BestHits.h"

#include "search/LeafPostings.h"
#include "search/PhrasePostings.h"
#include "search/QueryClauses.h"
#include "search/WordSetQuery.h"

#include <CLucene/search/Scorer.h>
#include <CLucene/util/BitSet.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

namespace vesk {

namespace {

// Documents are scored in windows of this many document numbers, so that
// the hits of each term and clause in a window stay few and in the cache.
constexpr int32_t kWindow = 1 << 16;

// A query of the shape scored here: a leaf (a term, a word set or a phrase), with its
// weight and postings, or a boolean query of two optional clauses of the
// same shape.
struct Node {
    CL_NS(search)::Query* leaf = nullptr;
    std::unique_ptr<CL_NS(search)::Weight> weight;
    std::unique_ptr<LeafPostings> postings;
    float_t boost = 1.0f;
    // The boolean query's coordination factors for one and for both of its
    // clauses matching a document.
    float_t coordOne = 0.0f;
    float_t coordBoth = 0.0f;
    std::vector<Node> clauses;
    // The node's hits in the current window, in document order.
    Hits hits;
};

bool Describe(CL_NS(search)::Query* query, CL_NS(search)::Searcher& searcher, Node& node)
{
    if (query->instanceOf(CL_NS(search)::TermQuery::getClassName()) || query->instanceOf(WordSetQuery::getClassName())
        || IsExactPhrase(query)) {
        node.leaf = query;
        return true;
    }
    auto* boolean = const_cast<CL_NS(search)::BooleanQuery*>(AsBooleanQuery(query));
    if (!boolean || boolean->isCoordDisabled() || boolean->getMinNrShouldMatch() != 0)
        return false;
    const std::vector<CL_NS(search)::BooleanClause*> clauses = ClausesOf(*boolean);
    if (clauses.size() != 2)
        return false;
    node.boost = boolean->getBoost();
    CL_NS(search)::Similarity* similarity = boolean->getSimilarity(&searcher);
    node.coordOne = similarity->coord(1, 2);
    node.coordBoth = similarity->coord(2, 2);
    node.clauses.resize(2);
    for (size_t i = 0; i < 2; ++i) {
        if (clauses[i]->isRequired() || clauses[i]->isProhibited()
            || !Describe(clauses[i]->getQuery(), searcher, node.clauses[i]))
            return false;
    }
    return true;
}

// Makes the terms' weights and returns the sum of their squares, as the
// library's boolean weight sums them.
float_t SumOfSquaredWeights(Node& node, CL_NS(search)::Searcher& searcher)
{
    if (node.leaf) {
        node.weight.reset(node.leaf->_createWeight(&searcher));
        return node.weight->sumOfSquaredWeights();
    }
    float_t sum = 0.0f;
    for (Node& clause : node.clauses)
        sum += SumOfSquaredWeights(clause, searcher);
    sum *= node.boost * node.boost;
    return sum;
}

void Normalize(Node& node, float_t norm)
{
    if (node.leaf) {
        node.weight->normalize(norm);
        return;
    }
    norm *= node.boost;
    for (Node& clause : node.clauses)
        Normalize(clause, norm);
}

// Opens the leaves' documents, each on its first one. False when the
// library has no documents of a leaf to give (its scorer would then leave
// the clause out of the coordination factor) or no norms of its field.
bool MakeScorers(Node& node, CL_NS(search)::Searcher& searcher, CL_NS(index)::IndexReader* reader)
{
    if (node.leaf && node.leaf->instanceOf(WordSetQuery::getClassName())) {
        const auto* words = static_cast<const WordSetQuery*>(node.leaf);
        const uint8_t* norms = reader->norms(words->Field());
        std::vector<int32_t> docs = norms ? DocumentsWithAnyOf(*reader, words->Field(), words->Words()) : std::vector<int32_t>();
        if (docs.empty())
            return false;
        node.postings = MakeWordSetPostings(std::move(docs), node.weight->getValue(), norms);
        return true;
    }
    if (node.leaf && IsExactPhrase(node.leaf)) {
        const TCHAR* field = PhraseField(*node.leaf);
        const uint8_t* norms = field ? reader->norms(field) : nullptr;
        if (!norms)
            return false;
        node.postings = MakePhrasePostings(*reader, *node.leaf, *node.leaf->getSimilarity(&searcher), node.weight->getValue(), norms);
        return true;
    }
    if (node.leaf) {
        CL_NS(index)::Term* term = static_cast<CL_NS(search)::TermQuery*>(node.leaf)->getTerm(false);
        const uint8_t* norms = reader->norms(term->field());
        CL_NS(index)::TermDocs* docs = norms ? reader->termDocs(term) : nullptr;
        if (!docs)
            return false;
        node.postings = MakeTermPostings(docs, *node.leaf->getSimilarity(&searcher), node.weight->getValue(), norms);
        return true;
    }
    return std::all_of(node.clauses.begin(), node.clauses.end(),
                       [&searcher, reader](Node& clause) { return MakeScorers(clause, searcher, reader); });
}

// The first document of the node not scored yet; kNoDoc when none is left.
int32_t NextDoc(const Node& node)
{
    if (node.leaf)
        return node.postings->Next();
    int32_t next = kNoDoc;
    for (const Node& clause : node.clauses)
        next = std::min(next, NextDoc(clause));
    return next;
}

// Scores the node's documents below `end` into its hits: a boolean query's
// score is the sum of its matching clauses' scores times its coordination
// factor.
void ScoreWindow(Node& node, int32_t end)
{
    node.hits.clear();
    if (node.leaf) {
        node.postings->Score(end, node.hits);
        return;
    }
    for (Node& clause : node.clauses)
        ScoreWindow(clause, end);
    const Hits& a = node.clauses[0].hits;
    const Hits& b = node.clauses[1].hits;
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (i->doc < j->doc) {
            node.hits.push_back({i->doc, i->score * node.coordOne});
            ++i;
        } else if (j->doc < i->doc) {
            node.hits.push_back({j->doc, j->score * node.coordOne});
            ++j;
        } else {
            node.hits.push_back({i->doc, (i->score + j->score) * node.coordBoth});
            ++i;
            ++j;
        }
    }
    for (; i != a.end(); ++i)
        node.hits.push_back({i->doc, i->score * node.coordOne});
    for (; j != b.end(); ++j)
        node.hits.push_back({j->doc, j->score * node.coordOne});
}

// The filter's documents, released as the filter asks.
class FilterBits {
public:
    FilterBits(CL_NS(search)::Filter* filter, CL_NS(index)::IndexReader* reader)
        : m_filter(filter)
        , m_bits(filter ? filter->bits(reader) : nullptr)
    {
    }
    ~FilterBits()
    {
        if (m_bits && m_filter->shouldDeleteBitSet(m_bits))
            delete m_bits;
    }
    FilterBits(const FilterBits&) = delete;
    FilterBits& operator=(const FilterBits&) = delete;

    bool Allows(int32_t doc) const { return !m_bits || m_bits->get(doc); }

private:
    CL_NS(search)::Filter* m_filter;
    CL_NS(util)::BitSet* m_bits;
};

// Whether a ranks before b.
struct Ahead {
    bool operator()(const CL_NS(search)::ScoreDoc& a, const CL_NS(search)::ScoreDoc& b) const
    {
        return a.score > b.score || (a.score == b.score && a.doc < b.doc);
    }
};

// Puts the hit in place of the worst of a full heap (a heap of the std
// algorithms with Ahead as its order, the worst hit on top): one pass down
// instead of the two of a pop and a push.
void ReplaceWorst(std::vector<CL_NS(search)::ScoreDoc>& heap, const CL_NS(search)::ScoreDoc& hit)
{
    const size_t size = heap.size();
    size_t hole = 0;
    for (size_t child = 1; child < size; child = 2 * hole + 1) {
        if (child + 1 < size && Ahead()(heap[child], heap[child + 1]))
            ++child;
        if (!Ahead()(hit, heap[child]))
            break;
        heap[hole] = heap[child];
        hole = child;
    }
    heap[hole] = hit;
}

// Like the library's collector: the hits that score above zero and pass
// the filter count, and the best of them are kept.
class BestCollector {
public:
    BestCollector(const FilterBits& allowed, int maxHits)
        : m_allowed(allowed)
        , m_maxHits(static_cast<size_t>(std::max(maxHits, 0)))
    {
    }

    void Add(const Hits& hits)
    {
        std::vector<CL_NS(search)::ScoreDoc>& heap = m_result.best;
        for (const Hit& hit : hits) {
            if (!(hit.score > 0.0f) || !m_allowed.Allows(hit.doc))
                continue;
            ++m_result.totalHits;
            const CL_NS(search)::ScoreDoc scored = {hit.doc, hit.score};
            if (heap.size() < m_maxHits) {
                heap.push_back(scored);
                std::push_heap(heap.begin(), heap.end(), Ahead());
            } else if (!heap.empty() && Ahead()(scored, heap.front())) {
                ReplaceWorst(heap, scored);
            }
        }
    }

    BestHits Take()
    {
        std::sort_heap(m_result.best.begin(), m_result.best.end(), Ahead());
        return std::move(m_result);
    }

private:
    const FilterBits& m_allowed;
    size_t m_maxHits;
    BestHits m_result;
};

} // namespace

std::optional<BestHits> FindBestDisjunctionHits(CL_NS(search)::IndexSearcher& searcher, CL_NS(search)::Query& query,
                                                CL_NS(search)::Filter* filter, int maxHits)
{
    Node root;
    if (!Describe(&query, searcher, root))
        return std::nullopt;
    const float_t sum = SumOfSquaredWeights(root, searcher);
    Normalize(root, query.getSimilarity(&searcher)->queryNorm(sum));
    CL_NS(index)::IndexReader* reader = searcher.getReader();
    if (!MakeScorers(root, searcher, reader))
        return std::nullopt;
    const FilterBits allowed(filter, reader);
    BestCollector best(allowed, maxHits);
    for (int32_t start = NextDoc(root); start != kNoDoc; start = NextDoc(root)) {
        ScoreWindow(root, start < kNoDoc - kWindow ? start + kWindow : kNoDoc);
        best.Add(root.hits);
    }
    return best.Take();
}

BestHits FindBestHits(CL_NS(search)::IndexSearcher& searcher, CL_NS(search)::Query& query,
                      CL_NS(search)::Filter* filter, int maxHits)
{
    if (std::optional<BestHits> hits = FindBestDisjunctionHits(searcher, query, filter, maxHits))
        return std::move(*hits);
    const std::unique_ptr<CL_NS(search)::TopDocs> top(searcher._search(&query, filter, maxHits));
    BestHits hits;
    hits.totalHits = top->totalHits;
    hits.best.assign(top->scoreDocs, top->scoreDocs + top->scoreDocsLength);
    return hits;
}

} // namespace vesk
