#pragma once

#include <CLucene.h>

#include <string>
#include <vector>

namespace vesk {

// The documents holding any of a set of words of one field, each scored the
// same whichever of the words it holds and how often: the rewritten form of
// a prefix or wildcard term. A matching document scores as a word found once
// with no weight of its rarity: the query's normalised boost times the
// field's length norm of the document, so that among the hits of the
// expansion a shorter item (a title before a long text) ranks first, and
// equal scores keep book order. The words' postings are read once into one
// set of documents instead of being scored word by word.
class WordSetQuery : public CL_NS(search)::Query {
public:
    // `pattern` is the term as typed (with its '*' and '?'), for the text form.
    WordSetQuery(const TCHAR* field, std::vector<std::wstring> words, std::wstring pattern);
    ~WordSetQuery() override;

    const TCHAR* Field() const { return m_field.c_str(); }
    const std::vector<std::wstring>& Words() const { return m_words; }

    CL_NS(search)::Query* clone() const override;
    TCHAR* toString(const TCHAR* field) const override;
    bool equals(CL_NS(search)::Query* other) const override;
    size_t hashCode() const override;
    // Every word of the set, for marking the hits.
    void extractTerms(CL_NS(search)::TermSet* terms) const override;
    const char* getObjectName() const override;
    static const char* getClassName();

protected:
    CL_NS(search)::Weight* _createWeight(CL_NS(search)::Searcher* searcher) override;

private:
    WordSetQuery(const WordSetQuery& other);

    std::wstring m_field;
    std::vector<std::wstring> m_words;
    std::wstring m_pattern;
};

// A term query's text form as the library prints it: the field left out
// when it is the default one, the boost after a '^' when it is not 1.
std::wstring QueryTermText(const std::wstring& field, const std::wstring& pattern, float_t boost, const TCHAR* defaultField);

// The documents of the field that hold any of the words, in ascending order
// and each once (deleted documents left out).
std::vector<int32_t> DocumentsWithAnyOf(CL_NS(index)::IndexReader& reader, const TCHAR* field,
                                        const std::vector<std::wstring>& words);

} // namespace vesk
