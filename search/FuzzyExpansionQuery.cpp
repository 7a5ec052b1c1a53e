#include "search/FuzzyExpansionQuery.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace vesk {

namespace {

// The library's similarity of a term to the fuzzy text, computed only as far
// as needed: a term that cannot pass the threshold gets 0. Each decision that
// can reject a term in the library (its length test, its row test) is made
// the same way here, so a term passes exactly when it passes there, with the
// same value.
class FuzzyMatcher {
public:
    FuzzyMatcher(const TCHAR* text, size_t textLength, size_t prefixLength, float_t minimumSimilarity)
        : m_text(text), m_n(textLength), m_prefix(prefixLength), m_minimum(minimumSimilarity)
    {
        for (size_t i = 0; i < m_n; ++i)
            m_letters.set(Slot(m_text[i]));
        // The largest distance that passes, for each length the library
        // divides by: the library's own test of the threshold, in the same
        // floating-point terms, so that stopping early never differs from it.
        m_passing.assign(m_prefix + m_n + 1, -1);
        for (size_t length = 1; length < m_passing.size(); ++length) {
            for (size_t distance = 0; distance <= length && Ratio(distance, length) > m_minimum; ++distance)
                m_passing[length] = static_cast<int32_t>(distance);
        }
    }

    float_t Similarity(const TCHAR* target, size_t m)
    {
        const size_t n = m_n;
        if (n == 0)
            return m_prefix == 0 ? 0.0f : 1.0f - (static_cast<float_t>(m) / m_prefix);
        if (m == 0)
            return m_prefix == 0 ? 0.0f : 1.0f - (static_cast<float_t>(n) / m_prefix);

        const auto maxDistance = static_cast<uint32_t>(MaxDistance(m));
        if (maxDistance < static_cast<uint32_t>(std::abs(static_cast<int32_t>(m - n))))
            return 0.0f;
        const size_t length = m_prefix + std::min(n, m);
        const int32_t passing = m_passing[length];
        if (static_cast<int32_t>(n > m ? n - m : m - n) > passing)
            return 0.0f;

        // Each letter of the term that the text lacks costs an edit of its
        // own: a bound found in one pass, which turns most terms away.
        int32_t lacking = 0;
        for (size_t j = 0; j < m; ++j) {
            if (!m_letters.test(Slot(target[j])) && ++lacking > passing)
                return 0.0f;
        }

        m_previous.resize(m + 1);
        m_current.resize(m + 1);
        for (size_t j = 0; j <= m; ++j)
            m_previous[j] = static_cast<int32_t>(j);
        for (size_t i = 1; i <= n; ++i) {
            const TCHAR c = m_text[i - 1];
            m_current[0] = static_cast<int32_t>(i);
            // The library's row minimum leaves out the first column and
            // starts from m; the true one bounds the final distance.
            size_t libraryMinimum = m;
            int32_t rowMinimum = m_current[0];
            for (size_t j = 1; j <= m; ++j) {
                const int32_t value = c != target[j - 1]
                    ? std::min({m_previous[j], m_current[j - 1], m_previous[j - 1]}) + 1
                    : std::min({m_previous[j] + 1, m_current[j - 1] + 1, m_previous[j - 1]});
                m_current[j] = value;
                libraryMinimum = std::min(libraryMinimum, static_cast<size_t>(value));
                rowMinimum = std::min(rowMinimum, value);
            }
            if (i > maxDistance && libraryMinimum > maxDistance)
                return 0.0f;
            if (rowMinimum > passing)
                return 0.0f;
            std::swap(m_previous, m_current);
        }
        return Ratio(static_cast<size_t>(m_previous[m]), length);
    }

private:
    static float_t Ratio(size_t distance, size_t length)
    {
        return 1.0f - (static_cast<float_t>(distance) / static_cast<float_t>(length));
    }

    // A letter's place in the set of the text's letters; letters that share
    // a place only make the bound weaker, never wrong.
    static size_t Slot(TCHAR letter)
    {
        return (static_cast<uint32_t>(letter) * 2654435761u) >> 24;
    }

    int32_t MaxDistance(size_t m) const
    {
        return static_cast<int32_t>((1 - m_minimum) * (std::min(m_n, m) + m_prefix));
    }

    const TCHAR* m_text;
    size_t m_n;
    size_t m_prefix;
    float_t m_minimum;
    std::bitset<256> m_letters;
    std::vector<int32_t> m_passing;
    std::vector<int32_t> m_previous;
    std::vector<int32_t> m_current;
};

struct ScoredTerm {
    CL_NS(index)::Term* term;
    float_t score;
};

// The order of the library's queue of expanded terms: by score, and among
// equal scores the later term first.
bool RanksBelow(const ScoredTerm& a, const ScoredTerm& b)
{
    if (a.score == b.score)
        return a.term->compareTo(b.term) > 0;
    return a.score < b.score;
}

} // namespace

FuzzyExpansionQuery::FuzzyExpansionQuery(CL_NS(index)::Term* term, float_t minimumSimilarity, size_t prefixLength)
    : FuzzyQuery(term, minimumSimilarity, prefixLength)
{
}

CL_NS(search)::Query* FuzzyExpansionQuery::clone() const
{
    return new FuzzyExpansionQuery(*this);
}

CL_NS(search)::Query* FuzzyExpansionQuery::rewrite(CL_NS(index)::IndexReader* reader)
{
    const CL_NS(index)::Term* searchTerm = getTerm(false);
    const float_t minimum = getMinSimilarity();
    const size_t fullLength = searchTerm->textLength();
    const size_t prefixLength = std::min(getPrefixLength(), fullLength);
    const TCHAR* prefix = searchTerm->text();
    FuzzyMatcher matcher(searchTerm->text() + prefixLength, fullLength - prefixLength, prefixLength, minimum);
    const double scale = 1.0f / (1.0f - minimum);

    std::vector<ScoredTerm> found;
    std::wstring start(prefix, prefixLength);
    auto* startTerm = new CL_NS(index)::Term(searchTerm->field(), start.c_str());
    CL_NS(index)::TermEnum* terms = reader->terms(startTerm);
    _CLDECDELETE(startTerm);
    try {
        do {
            CL_NS(index)::Term* term = terms->term(false);
            if (!term)
                continue;
            // The field's terms are in order, so the first term of another
            // field or prefix ends them; fields are interned, as the
            // library compares them.
            if (term->field() != searchTerm->field()
                || (prefixLength != 0 && std::wcsncmp(term->text(), prefix, prefixLength) != 0))
                break;
            const float_t similarity =
                matcher.Similarity(term->text() + prefixLength, term->textLength() - prefixLength);
            if (similarity > minimum)
                found.push_back({_CL_POINTER(term), static_cast<float_t>((similarity - minimum) * scale)});
        } while (terms->next());
    } catch (...) {
        terms->close();
        _CLDELETE(terms);
        for (ScoredTerm& scored : found)
            _CLDECDELETE(scored.term);
        throw;
    }
    terms->close();
    _CLDELETE(terms);

    // The library keeps the best terms up to the clause limit and adds them
    // weakest first.
    const size_t limit = CL_NS(search)::BooleanQuery::getMaxClauseCount();
    if (found.size() > limit) {
        std::nth_element(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(limit), found.end(),
                         [](const ScoredTerm& a, const ScoredTerm& b) { return RanksBelow(b, a); });
        for (auto dropped = found.begin() + static_cast<std::ptrdiff_t>(limit); dropped != found.end(); ++dropped)
            _CLDECDELETE(dropped->term);
        found.resize(limit);
    }
    std::sort(found.begin(), found.end(), RanksBelow);
    auto* query = new CL_NS(search)::BooleanQuery(true);
    for (ScoredTerm& scored : found) {
        auto* clause = new CL_NS(search)::TermQuery(scored.term);
        clause->setBoost(getBoost() * scored.score);
        query->add(clause, true, CL_NS(search)::BooleanClause::SHOULD);
        _CLDECDELETE(scored.term);
    }
    return query;
}

} // namespace vesk
