#pragma once

#include <CLucene.h>

#include <QString>
#include <QStringView>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vesk {

inline constexpr const char16_t* kHitOpenTag = u"<span class=\"vesk-searchresult\">";
inline constexpr const char16_t* kHitCloseTag = u"</span>";

// Marks every word of the HTML text of one item that matches a term of the
// query (prohibited terms excepted), in either reading or as a word form, by
// wrapping it in a span of class "vesk-searchresult". The words are those
// the index holds (MarkupText: footnote labels are no words, formatting
// inside a word keeps it whole). Markup is never touched, the rest of the
// text keeps its characters and positions, and items of any length are
// marked throughout. Without a query, or without a match, the text comes
// back as it is.
QString HighlightHits(const QString& html, const CL_NS(search)::Query* query);

// For the snippet of one hit in an item of any length, with bounded work:
// the first stretch of the item's words (about `window` characters of its
// markup, cut between words) in which the query marks a word, marked as
// above; empty when none within the first `limit` characters does.
QString FirstMarkedStretch(QStringView markup, const CL_NS(search)::Query* query, qsizetype window = 16384,
                           qsizetype limit = 1 << 18);

// Marks the words of one query in the texts of its hits, as the two
// functions above do: the query's words are gathered once, and each
// distinct word of the texts is analysed once per thread, which on a long
// hit list is most of the work.
class HitMarker {
public:
    explicit HitMarker(const CL_NS(search)::Query* query);

    QString Mark(const QString& html);
    QString FirstMarkedStretch(QStringView markup, qsizetype window = 16384, qsizetype limit = 1 << 18);
    // FirstMarkedStretch of `count` texts, which `read` gives on this
    // thread one by one in order (from the catalogue, say). Of many texts,
    // a second thread marks those read while the rest are being read, and
    // then both threads share the rest. The stretches are the same as
    // those made one by one.
    std::vector<QString> FirstMarkedStretches(size_t count, const std::function<QString(size_t)>& read,
                                              qsizetype window = 16384, qsizetype limit = 1 << 18);

private:
    using Matches = std::vector<std::pair<int, int>>;
    using Terms = std::set<std::wstring, std::less<>>;
    // Hashes a piece by its characters, whether held or only looked at.
    struct PieceHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view piece) const { return std::hash<std::u16string_view>()(piece); }
    };
    using WordMatches = std::unordered_map<std::u16string, Matches, PieceHash, std::equal_to<>>;

    // Analyses pieces on the thread that uses it, with that thread's chain
    // of the analyzer; keeps the piece in the search library's characters,
    // the reader over it and the token read to spare allocations per piece.
    class PieceAnalysis {
    public:
        PieceAnalysis();
        Matches Of(std::u16string_view piece, const Terms& terms);

    private:
        std::wstring m_wide;
        CL_NS(util)::StringReader m_reader;
        CL_NS(analysis)::Token m_token;
    };

    // Where the query's words are in blank-free pieces of text, as one
    // thread finds them: among the words analysed before, which it only
    // reads while another thread may read them too, or else among its own.
    class WordLookup {
    public:
        WordLookup(const Terms& terms, const WordMatches* shared, WordMatches& own, PieceAnalysis& analysis);
        const Matches& In(QStringView piece);

    private:
        const Terms& m_terms;
        const WordMatches* m_shared;
        WordMatches& m_own;
        PieceAnalysis& m_analysis;
    };

    QString MarkWith(const QString& html, WordLookup& words) const;
    QString StretchWith(QStringView markup, qsizetype window, qsizetype limit, WordLookup& words) const;

    Terms m_terms;
    WordMatches m_words;
    PieceAnalysis m_analysis;
};

} // namespace vesk
