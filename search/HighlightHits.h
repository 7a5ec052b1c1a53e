#pragma once

#include "search/VeskAnalyzer.h"

#include <CLucene.h>

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <memory>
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
    using Terms = std::set<std::wstring, std::less<>>;

    explicit HitMarker(const CL_NS(search)::Query* query);

    // The words of the query it marks (prohibited ones left out), as the
    // index holds them.
    const Terms& Words() const { return m_terms; }
    // Whether it also marks the word forms of Latin or Cyrillic words that
    // the index found by the language of their book, which positions in
    // the index tell for each word alone (WordPositions).
    bool MarksOtherScriptForms() const { return m_snowballForms; }

    QString Mark(const QString& html);
    MarkedStretch FirstMarkedStretch(QStringView markup, qsizetype window = kStretchWindow, qsizetype limit = kStretchLimit);
    // The same stretch with its words marked only as far as a snippet of
    // `context` shows (SnippetReach): the rest is not analysed.
    MarkedStretch FirstSnippetStretch(QStringView markup, qsizetype context);
    // The same snippet stretch of the text the index holds as a field of
    // one document, given the positions in it (ascending) where the index
    // holds a word of the query (WordPositions): the words there are
    // marked, found by the places of the words alone, without their word
    // forms, and nothing is read after the last of them. A text longer
    // than one stretch is marked as FirstSnippetStretch marks it.
    MarkedStretch FirstSnippetStretchAt(QStringView markup, qsizetype context, const std::vector<int32_t>& positions);

private:
    using Matches = std::vector<std::pair<int, int>>;
    using Marks = decltype(MarkedStretch::marks);
    // Hashes a piece by its characters, whether held or only looked at.
    struct PieceHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view piece) const { return std::hash<std::u16string_view>()(piece); }
    };
    // The words of a piece by their positions: where each position's first
    // token starts and ends, its position counted from the piece's first,
    // and how many positions the piece takes.
    struct Place {
        int32_t position = 0;
        int start = 0;
        int end = 0;
    };
    struct Places {
        std::vector<Place> places;
        int32_t positions = 0;
    };
    template <typename Found>
    using PieceMap = std::unordered_map<std::u16string, Found, PieceHash, std::equal_to<>>;
    // The positions still to be marked, and the position of the next piece.
    struct PositionCursor {
        const std::vector<int32_t>& positions;
        size_t next = 0;
        int32_t base = 0;
        Matches matches;
    };

    // Analyses pieces with a chain of the analyzer of its own; keeps the
    // piece in the search library's characters, the reader over it and the
    // token read to spare allocations per piece.
    class PieceAnalysis {
    public:
        explicit PieceAnalysis(lucene::analysis::vesk::AnalysisMode mode);
        // With snowballForms, a word of another script than Arabic also
        // matches by its Snowball stems, as the index holds them.
        Matches Of(std::u16string_view piece, const Terms& terms, bool snowballForms);
        Places PlacesOf(std::u16string_view piece);

    private:
        CL_NS(analysis)::TokenStream& Over(std::u16string_view piece);

        std::wstring m_wide;
        CL_NS(util)::StringReader m_reader;
        lucene::analysis::vesk::VeskAnalyzer::Chain m_chain;
        CL_NS(analysis)::Token m_token;
    };

    // Where the query's words are in one blank-free piece of text.
    const Matches& MatchesIn(QStringView piece);
    // Where the positions of the cursor are in the next piece; moves the
    // cursor past the piece.
    const Matches& MatchesAt(QStringView piece, PositionCursor& cursor);
    // Where the query marks words in plain text; with a snippet context, as
    // far as its snippet shows; with a cursor, at its positions.
    Marks MarksIn(QStringView text, qsizetype snippetContext = -1, PositionCursor* cursor = nullptr);
    MarkedStretch FirstStretch(QStringView markup, qsizetype window, qsizetype limit, qsizetype snippetContext,
                               PositionCursor* cursor = nullptr);

    Terms m_terms;
    // Whether the query looks for Snowball stems (word forms of a word of
    // Latin or Cyrillic letters).
    bool m_snowballForms = false;
    PieceMap<Matches> m_words;
    PieceAnalysis m_analysis;
    PieceMap<Places> m_places;
    // Made when first asked for places.
    std::unique_ptr<PieceAnalysis> m_placeAnalysis;
};

} // namespace vesk
