#pragma once

#include <CLucene.h>

#include <string>

namespace vesk {

// A prefix or wildcard term of a query, as the parser builds it; rewritten
// against an index it becomes the WordSetQuery of the index's words it
// matches (the words the library's own prefix and wildcard queries expand
// into), carrying its boost.
class ExpandingWordQuery : public CL_NS(search)::Query {
public:
    enum class Kind { Prefix, Wildcard };

    // `withStems`: whether the stem terms of the index may be among the
    // words (not when the search is for the words as typed).
    ExpandingWordQuery(Kind kind, const CL_NS(index)::Term& pattern, bool withStems);

    CL_NS(search)::Query* rewrite(CL_NS(index)::IndexReader* reader) override;
    CL_NS(search)::Query* clone() const override;
    TCHAR* toString(const TCHAR* field) const override;
    bool equals(CL_NS(search)::Query* other) const override;
    size_t hashCode() const override;
    const char* getObjectName() const override;
    static const char* getClassName();

private:
    // The pattern as typed, with the '*' of a prefix.
    std::wstring Pattern() const;

    Kind m_kind;
    std::wstring m_field;
    std::wstring m_text;
    bool m_withStems;
};

} // namespace vesk
