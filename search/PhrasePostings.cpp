#include "search/PhrasePostings.h"

#include <CLucene/search/MultiPhraseQuery.h>
#include <CLucene/search/PhraseQuery.h>
#include <CLucene/search/Similarity.h>

#include <algorithm>
#include <vector>

namespace vesk {

namespace {

// The words that may stand at one place of the phrase, and where the
// current document has them.
class PhraseSlot {
public:
    PhraseSlot(CL_NS(index)::IndexReader& reader, const std::vector<CL_NS(index)::Term*>& terms, int32_t offset)
        : m_offset(offset)
    {
        for (CL_NS(index)::Term* term : terms) {
            CL_NS(index)::TermPositions* positions = reader.termPositions(term);
            m_words.push_back({positions, positions->next() ? positions->doc() : kNoDoc});
        }
        UpdateDoc();
    }
    ~PhraseSlot()
    {
        for (Word& word : m_words) {
            word.positions->close();
            _CLDELETE(word.positions);
        }
    }
    PhraseSlot(const PhraseSlot&) = delete;
    PhraseSlot& operator=(const PhraseSlot&) = delete;

    // The first document at or after the current one holding a word of the slot.
    int32_t Doc() const { return m_doc; }

    // Moves on to the first document at or after `target` (kNoDoc when none is left).
    void AdvanceTo(int32_t target)
    {
        for (Word& word : m_words) {
            if (word.doc < target)
                word.doc = word.positions->skipTo(target) ? word.positions->doc() : kNoDoc;
        }
        UpdateDoc();
    }

    // Reads the places of the slot's words in the current document, each
    // less the slot's offset in the phrase, in order (as the library's
    // positions of several terms at once: every place of every word).
    void ReadPlaces()
    {
        m_places.clear();
        for (Word& word : m_words) {
            if (word.doc != m_doc)
                continue;
            for (int32_t i = word.positions->freq(); i > 0; --i)
                m_places.push_back(word.positions->nextPosition() - m_offset);
        }
        if (m_words.size() > 1)
            std::sort(m_places.begin(), m_places.end());
        m_next = 0;
    }

    int32_t Offset() const { return m_offset; }
    // The place reached; NextPlace moves on to the next one, false at the end.
    int32_t Place() const { return m_place; }
    bool NextPlace()
    {
        if (m_next >= m_places.size())
            return false;
        m_place = m_places[m_next++];
        return true;
    }

private:
    struct Word {
        CL_NS(index)::TermPositions* positions;
        int32_t doc;
    };

    void UpdateDoc()
    {
        m_doc = kNoDoc;
        for (const Word& word : m_words)
            m_doc = std::min(m_doc, word.doc);
    }

    int32_t m_offset;
    std::vector<Word> m_words;
    int32_t m_doc = kNoDoc;
    std::vector<int32_t> m_places;
    size_t m_next = 0;
    int32_t m_place = 0;
};

class PhrasePostings : public LeafPostings {
public:
    PhrasePostings(std::vector<std::unique_ptr<PhraseSlot>> slots, CL_NS(search)::Similarity& similarity,
                   float_t weightValue, const uint8_t* norms)
        : m_slots(std::move(slots))
        , m_similarity(similarity)
        , m_weightValue(weightValue)
        , m_norms(norms)
    {
        for (const std::unique_ptr<PhraseSlot>& slot : m_slots)
            m_order.push_back(slot.get());
        FindNext(0);
    }

    int32_t Next() const override { return m_next; }

    void Score(int32_t end, Hits& hits) override
    {
        const std::array<float_t, 256>& norms = NormTable();
        while (m_next < end) {
            const float_t raw = m_similarity.tf(m_nextFreq) * m_weightValue;
            hits.push_back({m_next, raw * norms[m_norms[m_next]]});
            FindNext(m_next + 1);
        }
    }

private:
    // Finds the first document at or after `target` in which the phrase
    // occurs, and how often.
    void FindNext(int32_t target)
    {
        while (true) {
            int32_t furthest = target;
            for (const std::unique_ptr<PhraseSlot>& slot : m_slots) {
                slot->AdvanceTo(target);
                furthest = std::max(furthest, slot->Doc());
            }
            if (furthest == kNoDoc) {
                m_next = kNoDoc;
                return;
            }
            if (furthest != target) {
                target = furthest;
                continue;
            }
            if (const int count = Occurrences(); count > 0) {
                m_next = target;
                m_nextFreq = static_cast<float_t>(count);
                return;
            }
            ++target;
        }
    }

    // How often the phrase occurs in the document all slots are at, counted
    // as the library's exact phrase scorer counts: the slots in the order of
    // their first places, the first one moved past the last one's place and
    // then to the end, a count whenever all stand at one place, and then the
    // last one moved on.
    int Occurrences()
    {
        for (PhraseSlot* slot : m_order) {
            slot->ReadPlaces();
            slot->NextPlace();
        }
        std::sort(m_order.begin(), m_order.end(), [](const PhraseSlot* a, const PhraseSlot* b) {
            return a->Place() != b->Place() ? a->Place() < b->Place() : a->Offset() < b->Offset();
        });
        int count = 0;
        do {
            while (m_order.front()->Place() < m_order.back()->Place()) {
                do {
                    if (!m_order.front()->NextPlace())
                        return count;
                } while (m_order.front()->Place() < m_order.back()->Place());
                std::rotate(m_order.begin(), m_order.begin() + 1, m_order.end());
            }
            ++count;
        } while (m_order.back()->NextPlace());
        return count;
    }

    std::vector<std::unique_ptr<PhraseSlot>> m_slots;
    std::vector<PhraseSlot*> m_order;
    CL_NS(search)::Similarity& m_similarity;
    float_t m_weightValue;
    const uint8_t* m_norms;
    int32_t m_next = kNoDoc;
    float_t m_nextFreq = 0.0f;
};

// The words of each place of the phrase, with the places.
struct PhraseWords {
    std::vector<std::vector<CL_NS(index)::Term*>> terms;
    CL_NS(util)::ValueArray<int32_t> offsets;
};

PhraseWords WordsOf(CL_NS(search)::Query& phrase)
{
    PhraseWords words;
    if (phrase.instanceOf(CL_NS(search)::PhraseQuery::getClassName())) {
        auto& exact = static_cast<CL_NS(search)::PhraseQuery&>(phrase);
        CL_NS(index)::Term** terms = exact.getTerms();
        for (CL_NS(index)::Term** term = terms; *term; ++term)
            words.terms.push_back({*term});
        _CLDELETE_ARRAY(terms);
        exact.getPositions(words.offsets);
    } else {
        auto& forms = static_cast<CL_NS(search)::MultiPhraseQuery&>(phrase);
        for (const CL_NS(util)::ArrayBase<CL_NS(index)::Term*>* terms : *forms.getTermArrays())
            words.terms.emplace_back(terms->values, terms->values + terms->length);
        forms.getPositions(words.offsets);
    }
    return words;
}

} // namespace

bool IsExactPhrase(CL_NS(search)::Query* query)
{
    if (query->instanceOf(CL_NS(search)::PhraseQuery::getClassName()))
        return static_cast<CL_NS(search)::PhraseQuery*>(query)->getSlop() == 0;
    if (query->instanceOf(CL_NS(search)::MultiPhraseQuery::getClassName()))
        return static_cast<CL_NS(search)::MultiPhraseQuery*>(query)->getSlop() == 0;
    return false;
}

const TCHAR* PhraseField(CL_NS(search)::Query& phrase)
{
    if (phrase.instanceOf(CL_NS(search)::PhraseQuery::getClassName()))
        return static_cast<CL_NS(search)::PhraseQuery&>(phrase).getFieldName();
    const auto* places = static_cast<CL_NS(search)::MultiPhraseQuery&>(phrase).getTermArrays();
    return places->empty() || places->front()->length == 0 ? nullptr : places->front()->values[0]->field();
}

std::unique_ptr<LeafPostings> MakePhrasePostings(CL_NS(index)::IndexReader& reader, CL_NS(search)::Query& phrase,
                                                 CL_NS(search)::Similarity& similarity, float_t weightValue,
                                                 const uint8_t* norms)
{
    const PhraseWords words = WordsOf(phrase);
    std::vector<std::unique_ptr<PhraseSlot>> slots;
    for (size_t i = 0; i < words.terms.size() && i < words.offsets.length; ++i)
        slots.push_back(std::make_unique<PhraseSlot>(reader, words.terms[i], words.offsets[i]));
    return std::make_unique<PhrasePostings>(std::move(slots), similarity, weightValue, norms);
}

} // namespace vesk
