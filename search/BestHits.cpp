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
#include <optional>

namespace vesk {

namespace {

// Documents are scored in windows of this many document numbers, so that
// the hits of each term and clause in a window stay few and in the cache.
constexpr int32_t kWindow = 1 << 16;

// A query of the shape scored here: a leaf (a term, a word set or a phrase
// without slop), with its weight and postings, or a boolean query of two or
// more optional clauses of the same shape.
struct Node {
    CL_NS(search)::Query* leaf = nullptr;
    // A term's document frequency and weight, as the library's term weight
    // figures them; the library's own weight of any other leaf.
    int32_t docFreq = 0;
    float_t idf = 0.0f;
    float_t queryWeight = 0.0f;
    std::unique_ptr<CL_NS(search)::Weight> weight;
    std::unique_ptr<LeafPostings> postings;
    float_t boost = 1.0f;
    // The boolean query's coordination factors, by the number of its
    // clauses that match a document.
    std::vector<float_t> coord;
    std::vector<Node> clauses;
    // Of a boolean query with one required clause (and at most one optional
    // one): which clause is required, and which are prohibited. Its hits are
    // all scored when it is opened and then read like a leaf's.
    std::optional<size_t> required;
    std::vector<bool> prohibited;
    // With three clauses or more, the clauses that have documents left, as
    // the library's scorer queue holds them: a heap on each clause's current
    // document, kept in the library's own order (1-based, index 0 unused),
    // so that the scores of a document's clauses are added in the order the
    // library adds them. Two scores add up the same in either order.
    std::vector<size_t> queue;
    // Each clause's current document and its place in the clause's hits of
    // the current window.
    std::vector<int32_t> current;
    std::vector<size_t> at;
    // The node's hits in the current window, in document order.
    Hits hits;
};

// Whether the node's sums add two scores at most, so that any order of
// adding them gives the same sum.
bool AddsInAnyOrder(const Node& node)
{
    return node.leaf || (node.clauses.size() <= 2 && std::all_of(node.clauses.begin(), node.clauses.end(), AddsInAnyOrder));
}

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
    if (clauses.size() < 2)
        return false;
    node.prohibited.assign(clauses.size(), false);
    size_t required = 0;
    size_t optional = 0;
    for (size_t i = 0; i < clauses.size(); ++i) {
        if (clauses[i]->isRequired()) {
            node.required = i;
            ++required;
        } else if (clauses[i]->isProhibited()) {
            node.prohibited[i] = true;
        } else {
            ++optional;
        }
    }
    // Optional clauses beside a required one are moved to each document of
    // the required one by the library, which changes the order in which its
    // queue adds their scores; one optional clause whose own sums add two
    // scores at most keeps them exact.
    const bool alone = required == 0 && optional == clauses.size();
    if (!alone && (required != 1 || optional > 1))
        return false;
    const auto count = static_cast<int32_t>(required + optional);
    node.boost = boolean->getBoost();
    CL_NS(search)::Similarity* similarity = boolean->getSimilarity(&searcher);
    for (int32_t matching = 0; matching <= count; ++matching)
        node.coord.push_back(similarity->coord(matching, count));
    node.clauses.resize(clauses.size());
    for (size_t i = 0; i < clauses.size(); ++i) {
        if (!Describe(clauses[i]->getQuery(), searcher, node.clauses[i]))
            return false;
        if (!alone && !clauses[i]->isRequired() && !clauses[i]->isProhibited() && !AddsInAnyOrder(node.clauses[i]))
            return false;
    }
    return true;
}

bool IsTerm(const Node& node)
{
    return node.leaf && node.leaf->instanceOf(CL_NS(search)::TermQuery::getClassName());
}

// The leaves' weights, and the sum of their squares, as the library's
// boolean weight sums them (prohibited clauses left out).
float_t SumOfSquaredWeights(Node& node, CL_NS(search)::Searcher& searcher)
{
    if (IsTerm(node)) {
        node.docFreq = searcher.docFreq(static_cast<CL_NS(search)::TermQuery*>(node.leaf)->getTerm(false));
        node.idf = node.leaf->getSimilarity(&searcher)->idf(node.docFreq, searcher.maxDoc());
        node.queryWeight = node.idf * node.leaf->getBoost();
        return node.queryWeight * node.queryWeight;
    }
    if (node.leaf) {
        node.weight.reset(node.leaf->_createWeight(&searcher));
        return node.weight->sumOfSquaredWeights();
    }
    float_t sum = 0.0f;
    for (size_t i = 0; i < node.clauses.size(); ++i) {
        const float_t clause = SumOfSquaredWeights(node.clauses[i], searcher);
        if (!node.prohibited[i])
            sum += clause;
    }
    sum *= node.boost * node.boost;
    return sum;
}

Hits RequiredHits(Node& node);

// Normalizes the weights and opens the leaves' documents, each on its
// first one; a term in no document is not looked up again. False when a
// leaf's field has no norms, or a word set has no documents (its scorer
// would then leave the clause out of the coordination factor).
bool MakeScorers(Node& node, float_t norm, CL_NS(search)::Searcher& searcher, CL_NS(index)::IndexReader* reader)
{
    if (IsTerm(node)) {
        CL_NS(index)::Term* term = static_cast<CL_NS(search)::TermQuery*>(node.leaf)->getTerm(false);
        const uint8_t* norms = reader->norms(term->field());
        if (!norms)
            return false;
        node.queryWeight *= norm;
        const float_t value = node.queryWeight * node.idf;
        node.postings = MakeTermPostings(node.docFreq > 0 ? reader->termDocs(term) : nullptr,
                                         *node.leaf->getSimilarity(&searcher), value, norms);
        return true;
    }
    if (node.leaf && node.leaf->instanceOf(WordSetQuery::getClassName())) {
        node.weight->normalize(norm);
        const auto* words = static_cast<const WordSetQuery*>(node.leaf);
        const uint8_t* norms = reader->norms(words->Field());
        std::vector<int32_t> docs = norms ? DocumentsWithAnyOf(*reader, words->Field(), words->Words()) : std::vector<int32_t>();
        if (docs.empty())
            return false;
        node.postings = MakeWordSetPostings(std::move(docs), node.weight->getValue(), norms);
        return true;
    }
    if (node.leaf) {
        node.weight->normalize(norm);
        const TCHAR* field = PhraseField(*node.leaf);
        const uint8_t* norms = field ? reader->norms(field) : nullptr;
        if (!norms)
            return false;
        node.postings = MakePhrasePostings(*reader, *node.leaf, *node.leaf->getSimilarity(&searcher), node.weight->getValue(), norms);
        return true;
    }
    norm *= node.boost;
    if (!std::all_of(node.clauses.begin(), node.clauses.end(),
                     [norm, &searcher, reader](Node& clause) { return MakeScorers(clause, norm, searcher, reader); }))
        return false;
    if (node.required)
        node.postings = MakeScoredPostings(RequiredHits(node));
    return true;
}

// The first document of the node not scored yet; kNoDoc when none is left.
int32_t NextDoc(const Node& node)
{
    if (node.postings)
        return node.postings->Next();
    if (node.clauses.size() == 2)
        return std::min(NextDoc(node.clauses[0]), NextDoc(node.clauses[1]));
    return node.queue.size() > 1 ? node.current[node.queue[1]] : kNoDoc;
}

// Moves the clause at the top of the queue down to its place, as the
// library's queue does: below a child only when the child's document is
// lower, so that clauses on the same document keep their order.
void SiftDown(Node& node)
{
    std::vector<size_t>& queue = node.queue;
    const size_t size = queue.size() - 1;
    const size_t top = queue[1];
    const auto lower = [&node, &queue](size_t a, size_t b) { return node.current[queue[a]] < node.current[queue[b]]; };
    size_t hole = 1;
    size_t child = 2;
    if (child + 1 <= size && lower(child + 1, child))
        ++child;
    while (child <= size && node.current[queue[child]] < node.current[top]) {
        queue[hole] = queue[child];
        hole = child;
        child = 2 * hole;
        if (child + 1 <= size && lower(child + 1, child))
            ++child;
    }
    queue[hole] = top;
}

// Puts the clauses that have documents into the queues of the boolean
// nodes of three clauses or more, in the order of the clauses, as the
// library's scorer does when it is made.
void StartQueues(Node& node)
{
    if (node.postings)
        return;
    if (node.clauses.size() == 2) {
        StartQueues(node.clauses[0]);
        StartQueues(node.clauses[1]);
        return;
    }
    node.queue.assign(1, 0);
    node.current.assign(node.clauses.size(), kNoDoc);
    node.at.assign(node.clauses.size(), 0);
    for (size_t i = 0; i < node.clauses.size(); ++i) {
        StartQueues(node.clauses[i]);
        const int32_t first = NextDoc(node.clauses[i]);
        if (first == kNoDoc)
            continue;
        node.current[i] = first;
        size_t hole = node.queue.size();
        node.queue.push_back(i);
        for (size_t parent = hole / 2; parent > 0 && first < node.current[node.queue[parent]]; parent /= 2) {
            node.queue[hole] = node.queue[parent];
            hole = parent;
        }
        node.queue[hole] = i;
    }
}

// Moves the clause at the top of the queue to its next document (the next
// of its hits in the window, or the first after it), or takes it out of
// the queue when it has none left.
void AdvanceTop(Node& node)
{
    const size_t clause = node.queue[1];
    const Hits& hits = node.clauses[clause].hits;
    const int32_t next = ++node.at[clause] < hits.size() ? hits[node.at[clause]].doc : NextDoc(node.clauses[clause]);
    if (next == kNoDoc) {
        node.queue[1] = node.queue.back();
        node.queue.pop_back();
    } else {
        node.current[clause] = next;
    }
    if (node.queue.size() > 1)
        SiftDown(node);
}

// Merges the hits of a boolean node's two clauses.
void MergePair(Node& node)
{
    const Hits& a = node.clauses[0].hits;
    const Hits& b = node.clauses[1].hits;
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (i->doc < j->doc) {
            node.hits.push_back({i->doc, i->score * node.coord[1]});
            ++i;
        } else if (j->doc < i->doc) {
            node.hits.push_back({j->doc, j->score * node.coord[1]});
            ++j;
        } else {
            node.hits.push_back({i->doc, (i->score + j->score) * node.coord[2]});
            ++i;
            ++j;
        }
    }
    for (; i != a.end(); ++i)
        node.hits.push_back({i->doc, i->score * node.coord[1]});
    for (; j != b.end(); ++j)
        node.hits.push_back({j->doc, j->score * node.coord[1]});
}

// Merges the hits of a boolean node's clauses below `end` through its queue.
void MergeQueue(Node& node, int32_t end)
{
    std::fill(node.at.begin(), node.at.end(), 0);
    const auto scoreOf = [&node](size_t clause) { return node.clauses[clause].hits[node.at[clause]].score; };
    while (node.queue.size() > 1 && node.current[node.queue[1]] < end) {
        const int32_t doc = node.current[node.queue[1]];
        float_t score = scoreOf(node.queue[1]);
        size_t matching = 1;
        for (AdvanceTop(node); node.queue.size() > 1 && node.current[node.queue[1]] == doc; AdvanceTop(node)) {
            score += scoreOf(node.queue[1]);
            ++matching;
        }
        node.hits.push_back({doc, score * node.coord[matching]});
    }
}

// Scores the node's documents below `end` into its hits: a boolean query's
// score is the sum of its matching clauses' scores times its coordination
// factor.
void ScoreWindow(Node& node, int32_t end)
{
    node.hits.clear();
    if (node.postings) {
        node.postings->Score(end, node.hits);
        return;
    }
    for (Node& clause : node.clauses)
        ScoreWindow(clause, end);
    if (node.clauses.size() == 2)
        MergePair(node);
    else
        MergeQueue(node, end);
}

// The end of the window that starts at the document.
int32_t WindowEnd(int32_t start)
{
    return start < kNoDoc - kWindow ? start + kWindow : kNoDoc;
}

// All the hits of the node, its windows one after the other.
Hits AllHits(Node& node)
{
    StartQueues(node);
    Hits all;
    for (int32_t start = NextDoc(node); start != kNoDoc; start = NextDoc(node)) {
        ScoreWindow(node, WindowEnd(start));
        all.insert(all.end(), node.hits.begin(), node.hits.end());
    }
    return all;
}

// The hits of a boolean query with one required clause, as the library's
// scorer finds them: the documents of the required clause that no
// prohibited clause has, each with the required clause's score, plus the
// optional clause's where that matches too, times the coordination factor.
Hits RequiredHits(Node& node)
{
    std::vector<int32_t> excluded;
    Hits optional;
    for (size_t i = 0; i < node.clauses.size(); ++i) {
        if (node.prohibited[i]) {
            for (const Hit& hit : AllHits(node.clauses[i]))
                excluded.push_back(hit.doc);
        } else if (i != *node.required) {
            optional = AllHits(node.clauses[i]);
        }
    }
    std::sort(excluded.begin(), excluded.end());
    Hits hits;
    auto skip = excluded.cbegin();
    auto extra = optional.cbegin();
    for (const Hit& hit : AllHits(node.clauses[*node.required])) {
        skip = std::lower_bound(skip, excluded.cend(), hit.doc);
        if (skip != excluded.cend() && *skip == hit.doc)
            continue;
        while (extra != optional.cend() && extra->doc < hit.doc)
            ++extra;
        if (extra != optional.cend() && extra->doc == hit.doc)
            hits.push_back({hit.doc, (hit.score + extra->score) * node.coord[2]});
        else
            hits.push_back({hit.doc, hit.score * node.coord[1]});
    }
    return hits;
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
    CL_NS(index)::IndexReader* reader = searcher.getReader();
    if (!MakeScorers(root, query.getSimilarity(&searcher)->queryNorm(sum), searcher, reader))
        return std::nullopt;
    StartQueues(root);
    const FilterBits allowed(filter, reader);
    BestCollector best(allowed, maxHits);
    for (int32_t start = NextDoc(root); start != kNoDoc; start = NextDoc(root)) {
        ScoreWindow(root, WindowEnd(start));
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
