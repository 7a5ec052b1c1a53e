#pragma once

#include "search/VeskAnalyzer.h"

#include <CLucene.h>

#include <QString>
#include <QStringView>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vesk {

inline constexpr const char16_t* kHitOpenTag = u"<span class=\"vesk-searchresult\">";
inline constexpr const char16_t* kHitCloseTag = u"</span>";
// The markup a stretch takes at most, and how far into an item stretches
// are looked for.
inline constexpr qsizetype kStretchWindow = 16384;
inline constexpr qsizetype kStretchLimit = 1 << 18;

// Marks every word of the HTML text of one item that matches a term of the
// query (prohibited terms excepted), in either reading or as a word form, by
// wrapping it in a span of class "vesk-searchresult". The words are those
// the index holds (MarkupText: footnote labels are no words, formatting
// inside a word keeps it whole). Markup is never touched, the rest of the
// text keeps its characters and positions, and items of any length are
// marked throughout. Without a query, or without a match, the text comes
// back as it is.
QString HighlightHits(const QString& html, const CL_NS(search)::Query* query);

// The plain text of a stretch of an item's words, blanks collapsed, with
// where the query marks words in it: [first, second) of each, in order.
struct MarkedStretch {
    QString text;
    std::vector<std::pair<qsizetype, qsizetype>> marks;

    bool Found() const { return !marks.empty(); }
};

// How far into the plain text a snippet reaches that shows `context`
// characters before its first mark and three times that in all: words that
// start there or later are not shown.
inline qsizetype SnippetReach(qsizetype firstMark, qsizetype context)
{
    return std::max<qsizetype>(0, firstMark - context) + 3 * context;
}

// For the snippet of one hit in an item of any length, with bounded work:
// the first stretch of the item's words (about `window` characters of its
// markup, cut between words) in which the query marks a word, marked as
// above; none found when no word within the first `limit` characters is.
MarkedStretch FirstMarkedStretch(QStringView markup, const CL_NS(search)::Query* query,
                                 qsizetype window = kStretchWindow, qsizetype limit = kStretchLimit);

// Marks the words of one query in many texts, as the two functions above
// do: the query's words are gathered once, and each distinct blank-free
// piece of the texts is analysed once, which on a long hit list is most of
// the work. One thread at a time.
class HitMarker {
public:
    explicit HitMarker(const CL_NS(search)::Query* query);

    QString Mark(const QString& html);
    MarkedStretch FirstMarkedStretch(QStringView markup, qsizetype window = kStretchWindow, qsizetype limit = kStretchLimit);
    // The same stretch with its words marked only as far as a snippet of
    // `context` shows (SnippetReach): the rest is not analysed.
    MarkedStretch FirstSnippetStretch(QStringView markup, qsizetype context);

private:
    using Matches = std::vector<std::pair<int, int>>;
    using Marks = decltype(MarkedStretch::marks);
    using Terms = std::set<std::wstring, std::less<>>;
    // Hashes a piece by its characters, whether held or only looked at.
    struct PieceHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view piece) const { return std::hash<std::u16string_view>()(piece); }
    };
    using WordMatches = std::unordered_map<std::u16string, Matches, PieceHash, std::equal_to<>>;

    // Analyses pieces with a chain of the analyzer of its own; keeps the
    // piece in the search library's characters, the reader over it and the
    // token read to spare allocations per piece.
    class PieceAnalysis {
    public:
        PieceAnalysis();
        // With snowballForms, a word of another script than Arabic also
        // matches by its Snowball stems, as the index holds them.
        Matches Of(std::u16string_view piece, const Terms& terms, bool snowballForms);

    private:
        std::wstring m_wide;
        CL_NS(util)::StringReader m_reader;
        lucene::analysis::vesk::VeskAnalyzer::Chain m_chain;
        CL_NS(analysis)::Token m_token;
    };

    // Where the query's words are in one blank-free piece of text.
    const Matches& MatchesIn(QStringView piece);
    // Where the query marks words in plain text; with a snippet context, as
    // far as its snippet shows.
    Marks MarksIn(QStringView text, qsizetype snippetContext = -1);
    MarkedStretch FirstStretch(QStringView markup, qsizetype window, qsizetype limit, qsizetype snippetContext);

    Terms m_terms;
    // Whether the query looks for Snowball stems (word forms of a word of
    // Latin or Cyrillic letters).
    bool m_snowballForms = false;
    WordMatches m_words;
    PieceAnalysis m_analysis;
};

} // namespace vesk
