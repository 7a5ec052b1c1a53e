#pragma once

#include <CLucene.h>

#include <string_view>

namespace vesk {

// The groups of a query text; parentheses inside a phrase or after a
// backslash are text.
struct QueryGroups {
    // The deepest nesting (a ")" that closes no group is passed over).
    int deepest = 0;
    // Where the groups stop matching, as a 0-based column, with what the
    // parser would meet there: the first ")" that closes no group, or the
    // end while a group is open; -1 when they match.
    int mismatchColumn = -1;
    const wchar_t* mismatchMet = L"\"<EOF>\"";
};
QueryGroups ScanQueryGroups(std::wstring_view text);

// The query parser of the search library with OR as the default operator,
// over an analyzer in query mode (each word once, as typed).
// - Word forms: unless exact, each word of the query also matches the words
//   that share its stem (the stem terms of the index); a word itself counts
//   more than its forms, so exact matches rank first. A phrase matches its
//   words' forms in the same order.
// - Stop words: a word alone or in a phrase is always searched; in a query
//   that holds other words, a stop word typed as a word of its own is left
//   out, as it would only add hits. The list is that of the query's
//   language: English for Latin letters; for Arabic script Persian when the
//   query holds a letter only Persian writes, else Arabic.
// - Wildcard, prefix and fuzzy terms bypass the analyzer in the library's
//   parser, so a term typed with U+0643 kaf or with harakat would never meet
//   the folded words of the index; this parser folds those terms the way the
//   analysis chain folds words before expanding them.
// - A prefix or wildcard term matches its words as one set, each hit scored
//   the same whichever of the words it holds (an ExpandingWordQuery).
class VeskQueryParser : public CL_NS(queryParser)::QueryParser {
public:
    // How much more a word itself counts than one of its forms.
    static constexpr float kExactBoost = 4.0f;

    VeskQueryParser(const TCHAR* field, CL_NS(analysis)::Analyzer* analyzer, bool exact = true);

    // The query of the text (the library parser's, with the stop words of
    // the query's language decided first); owned by the caller.
    CL_NS(search)::Query* parse(const TCHAR* query);

protected:
    CL_NS(search)::Query* getFieldQuery(const TCHAR* field, TCHAR* queryText) override;
    CL_NS(search)::Query* getFieldQuery(const TCHAR* field, TCHAR* queryText, const int32_t slop) override;
    CL_NS(search)::Query* getWildcardQuery(const TCHAR* field, TCHAR* termStr) override;
    CL_NS(search)::Query* getPrefixQuery(const TCHAR* field, TCHAR* termStr) override;
    CL_NS(search)::Query* getFuzzyQuery(const TCHAR* field, TCHAR* termStr, const float_t minSimilarity) override;

private:
    // Whether the word is a stop word of the query being parsed.
    bool IsQueryStopWord(std::wstring_view word) const;

    bool m_exact;
    // Of the query being parsed: whether it has a Persian letter, and
    // whether it holds a word that is no stop word.
    bool m_persian = false;
    bool m_hasOtherWords = false;
};

// Folds a raw query term in place: the tokenizer's letter folding, without
// the marks and joiners that plain words lose (the dropped reading).
void FoldQueryTerm(TCHAR* term);

} // namespace vesk
