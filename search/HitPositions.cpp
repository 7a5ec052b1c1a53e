/*
 * Finds where words stand in documents by walking the postings of each word once. The documents
 * are visited by ascending number, so the postings only move forward, while the positions go into
 * the slots of the caller's order. A last pass merges what several words contributed.
 */
#include "search/HitPositions.h"

#include <algorithm>
#include <memory>
#include <numeric>

namespace vesk {

namespace {

// Closes the postings before they are freed, also when a read throws.
struct ClosingPositions {
    void operator()(CL_NS(index)::TermPositions* positions) const
    {
        positions->close();
        _CLDELETE(positions);
    }
};

} // namespace

std::vector<std::vector<int32_t>> WordPositions(CL_NS(index)::IndexReader& reader, const wchar_t* field,
                                                const std::set<std::wstring, std::less<>>& words,
                                                const std::vector<int32_t>& documents)
{
    // Indices are sorted, not the documents: for documents {7, 3} the order is {1, 0}, so found[1]
    // is filled first.
    std::vector<size_t> order(documents.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&documents](size_t a, size_t b) { return documents[a] < documents[b]; });
    std::vector<std::vector<int32_t>> found(documents.size());
    for (const std::wstring& word : words) {
        CL_NS(index)::Term term(field, word.c_str());
        const std::unique_ptr<CL_NS(index)::TermPositions, ClosingPositions> postings(reader.termPositions(&term));
        bool positioned = false;
        for (const size_t i : order) {
            const int32_t document = documents[i];
            if (document < 0)
                continue;
            // skipTo always moves on: it is called only while the postings
            // stand before the document.
            if (!positioned || postings->doc() < document) {
                // No posting is left at or after this document, and the later ones are no smaller:
                // the word is done.
                if (!postings->skipTo(document))
                    break;
                positioned = true;
            }
            if (postings->doc() != document)
                continue;
            for (int32_t n = postings->freq(); n > 0; --n)
                found[i].push_back(postings->nextPosition());
        }
    }
    // The positions of one word already ascend; 4, 9 from one word and 2, 9 from another become 2,
    // 4, 9.
    if (words.size() > 1) {
        for (std::vector<int32_t>& positions : found) {
            std::sort(positions.begin(), positions.end());
            positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        }
    }
    return found;
}

} // namespace vesk
