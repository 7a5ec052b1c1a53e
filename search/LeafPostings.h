#pragma once

#include <CLucene.h>

#include <array>
#include <limits>
#include <memory>
#include <vector>

namespace vesk {

// A scored document.
struct Hit {
    int32_t doc;
    float_t score;
};
using Hits = std::vector<Hit>;

// No document: past the last one.
inline constexpr int32_t kNoDoc = std::numeric_limits<int32_t>::max();

// The norms of a field as the library decodes them, all 256 at once.
const std::array<float_t, 256>& NormTable();

// The documents of a leaf of a query (a term, a word set, a phrase), each
// scored to the last bit as the library's scorer of that leaf scores it,
// in document order.
class LeafPostings {
public:
    virtual ~LeafPostings() = default;
    // The next document not scored yet; kNoDoc when none is left.
    virtual int32_t Next() const = 0;
    // Scores the documents below `end` into the hits.
    virtual void Score(int32_t end, Hits& hits) = 0;
};

// A term's documents (the postings are owned; null for a term in no
// document), scored as the library's term
// scorer scores them with the weight's value, read a block at a time.
std::unique_ptr<LeafPostings> MakeTermPostings(CL_NS(index)::TermDocs* docs, CL_NS(search)::Similarity& similarity,
                                               float_t weightValue, const uint8_t* norms);

// The documents of a word set, each scored as its scorer scores them: the
// weight's value times the document's norm.
std::unique_ptr<LeafPostings> MakeWordSetPostings(std::vector<int32_t> docs, float_t weightValue, const uint8_t* norms);

// Documents scored beforehand, in document order.
std::unique_ptr<LeafPostings> MakeScoredPostings(Hits hits);

} // namespace vesk
