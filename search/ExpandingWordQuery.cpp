/*
 * Expands a prefix or wildcard pattern into the index words it matches. rewrite opens a term
 * enumeration suited to the kind, WordsOf copies the matching words out of it, and the result is a
 * WordSetQuery that carries the pattern and boost. The query itself holds only its own copies of
 * field and text, so it can be rewritten against one reader after another.
 */
#include "search/ExpandingWordQuery.h"

#include "search/ArabicLightStemmer.h"
#include "search/WordSetQuery.h"

#include <CLucene/search/WildcardTermEnum.h>

#include <cwchar>
#include <functional>
#include <memory>
#include <vector>

namespace vesk {

namespace {

// The words of the enumeration while `belongs` holds for its current term,
// stem terms left out unless wanted.
template <typename Belongs>
std::vector<std::wstring> WordsOf(CL_NS(index)::TermEnum& terms, bool withStems, Belongs belongs)
{
    std::vector<std::wstring> words;
    // The enumeration already stands on its first term, so that term is read before next() is
    // called; a null term means nothing matched or nothing is left.
    do {
        const CL_NS(index)::Term* term = terms.term(false);
        if (!term || !belongs(*term))
            break;
        // A stem term is passed over without ending the walk, since wanted words may follow it.
        if (withStems || term->text()[0] != kStemMark)
            words.emplace_back(term->text(), term->textLength());
    } while (terms.next());
    terms.close();
    return words;
}

} // namespace

ExpandingWordQuery::ExpandingWordQuery(Kind kind, const CL_NS(index)::Term& pattern, bool withStems)
    : m_kind(kind)
    , m_field(pattern.field())
    , m_text(pattern.text())
    , m_withStems(withStems)
{
}

CL_NS(search)::Query* ExpandingWordQuery::rewrite(CL_NS(index)::IndexReader* reader)
{
    CL_NS(index)::Term pattern(m_field.c_str(), m_text.c_str());
    std::vector<std::wstring> words;
    if (m_kind == Kind::Prefix) {
        // Starts at the first term not before the prefix. Terms are sorted, so the first mismatch
        // ends the matches: "boo" takes "book" and "boot" and stops at "bow".
        const std::unique_ptr<CL_NS(index)::TermEnum> terms(reader->terms(&pattern));
        words = WordsOf(*terms, m_withStems, [this, &pattern](const CL_NS(index)::Term& term) {
            return (term.field() == pattern.field() || std::wcscmp(term.field(), pattern.field()) == 0)
                && std::wcsncmp(term.text(), m_text.c_str(), m_text.size()) == 0;
        });
    } else {
        // The library's own matcher, which ends the enumeration past the
        // words that can match.
        CL_NS(search)::WildcardTermEnum terms(reader, &pattern);
        words = WordsOf(terms, m_withStems, [](const CL_NS(index)::Term&) { return true; });
    }
    auto* set = new WordSetQuery(m_field.c_str(), std::move(words), Pattern());
    // The rewritten query takes this one's place in scoring, so the boost has to go with it.
    set->setBoost(getBoost());
    return set;
}

CL_NS(search)::Query* ExpandingWordQuery::clone() const
{
    return new ExpandingWordQuery(*this);
}

std::wstring ExpandingWordQuery::Pattern() const
{
    return m_kind == Kind::Prefix ? m_text + L'*' : m_text;
}

TCHAR* ExpandingWordQuery::toString(const TCHAR* field) const
{
    // The copy is allocated with malloc, and the caller has to free it.
    return ::wcsdup(QueryTermText(m_field, Pattern(), getBoost(), field).c_str());
}

bool ExpandingWordQuery::equals(CL_NS(search)::Query* other) const
{
    // The class is checked first because the static_cast below does no check of its own.
    if (!other->instanceOf(getClassName()))
        return false;
    const auto* expanding = static_cast<const ExpandingWordQuery*>(other);
    return m_kind == expanding->m_kind && m_field == expanding->m_field && m_text == expanding->m_text
        && m_withStems == expanding->m_withStems && getBoost() == expanding->getBoost();
}

size_t ExpandingWordQuery::hashCode() const
{
    // The kind counts only through Pattern(): prefix "ab" and wildcard "ab*" share a hash, and
    // equals tells them apart.
    return std::hash<std::wstring>()(m_field) ^ (std::hash<std::wstring>()(Pattern()) * 31)
        ^ std::hash<float_t>()(getBoost()) ^ static_cast<size_t>(m_withStems);
}

const char* ExpandingWordQuery::getObjectName() const
{
    return getClassName();
}

const char* ExpandingWordQuery::getClassName()
{
    return "ExpandingWordQuery";
}

} // namespace vesk
