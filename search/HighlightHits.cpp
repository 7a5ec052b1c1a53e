#include "search/HighlightHits.h"

#include "search/ArabicLightStemmer.h"
#include "search/MarkupText.h"
#include "search/QueryClauses.h"
#include "search/SnowballStemmer.h"
#include "search/VeskAnalyzer.h"
#include "search/WideText.h"

#include <algorithm>
#include <vector>

namespace vesk {

namespace {

// The words of every field of the query, prohibited ones left out (the
// library's own term extraction keeps them).
void CollectTerms(const CL_NS(search)::Query* query, std::set<std::wstring, std::less<>>& texts)
{
    if (const CL_NS(search)::BooleanQuery* boolean = AsBooleanQuery(query)) {
        for (const CL_NS(search)::BooleanClause* clause : ClausesOf(*boolean)) {
            if (!clause->isProhibited())
                CollectTerms(clause->getQuery(), texts);
        }
        return;
    }
    CL_NS(search)::TermSet terms;
    query->extractTerms(&terms);
    for (CL_NS(index)::Term* term : terms) {
        texts.emplace(term->text());
        _CLDECDELETE(term); // the set holds counted references
    }
}

// Appends html[from, to) with every stretch of text between tags wrapped in
// the hit span, so that a word with formatting inside it is marked without
// breaking the nesting of the elements.
void AppendMarked(QString& result, QStringView html, qsizetype from, qsizetype to)
{
    qsizetype i = from;
    while (i < to) {
        qsizetype tag = html.indexOf(u'<', i);
        if (tag < 0 || tag > to)
            tag = to;
        if (tag > i) {
            result += QStringView(kHitOpenTag);
            result += html.sliced(i, tag - i);
            result += QStringView(kHitCloseTag);
        }
        if (tag >= to)
            break;
        qsizetype close = html.indexOf(u'>', tag);
        close = close < 0 ? to : std::min(close + 1, to);
        result += html.sliced(tag, close - tag);
        i = close;
    }
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r';
}

// Whether a token is a term of the query, or with snowballForms has a
// Snowball stem that is: the index gives a word of a book in English,
// Russian or Turkish its stem term, and the shown text carries no language,
// so the stems of the languages of the word's script are tried, as the
// query's own forms are.
bool IsQueryWord(std::wstring_view token, const std::set<std::wstring, std::less<>>& terms, bool snowballForms)
{
    if (terms.contains(token))
        return true;
    if (!snowballForms)
        return false;
    const QueryLanguages languages = QueryLanguagesOf(token);
    for (const WordsLanguage language : {languages.first, languages.second}) {
        const std::wstring stem = SnowballStem(token, language);
        if (!stem.empty() && terms.contains(std::wstring(1, kStemMark) + stem))
            return true;
    }
    return false;
}

// Beyond this many distinct words the memory of analysed words starts again.
constexpr size_t kMaxRememberedWords = 200000;

} // namespace

HitMarker::PieceAnalysis::PieceAnalysis(lucene::analysis::vesk::AnalysisMode mode)
    : m_reader(L"", 0, false)
    , m_chain(lucene::analysis::vesk::VeskAnalyzer::Shared(mode), &m_reader)
{
}

CL_NS(analysis)::TokenStream& HitMarker::PieceAnalysis::Over(std::u16string_view piece)
{
    const QStringView word(piece.data(), static_cast<qsizetype>(piece.size()));
    m_wide.resize(piece.size());
    m_wide.resize(static_cast<size_t>(word.toWCharArray(m_wide.data())));
    m_reader.init(m_wide.c_str(), static_cast<int32_t>(m_wide.size()), false);
    // The chain is reset to the piece and read to its end, which leaves it
    // ready for the next piece: making a chain per piece cost more than
    // analysing it.
    return m_chain.Over(&m_reader);
}

HitMarker::Matches HitMarker::PieceAnalysis::Of(std::u16string_view piece, const Terms& terms, bool snowballForms)
{
    CL_NS(analysis)::TokenStream& stream = Over(piece);
    Matches matches;
    while (stream.next(&m_token)) {
        if (m_token.endOffset() > m_token.startOffset()
            && IsQueryWord(std::wstring_view(m_token.termBuffer(), m_token.termLength()), terms, snowballForms))
            matches.emplace_back(m_token.startOffset(), m_token.endOffset());
    }
    return matches;
}

HitMarker::Places HitMarker::PieceAnalysis::PlacesOf(std::u16string_view piece)
{
    // A token's position is one less than the sum of the increments so far,
    // as the index writer counts them; the tokens at one position are the
    // readings of one word, with its offsets.
    CL_NS(analysis)::TokenStream& stream = Over(piece);
    Places places;
    while (stream.next(&m_token)) {
        const int32_t increment = m_token.getPositionIncrement();
        places.positions += increment;
        if (increment > 0)
            places.places.push_back({places.positions - 1, m_token.startOffset(), m_token.endOffset()});
    }
    return places;
}

HitMarker::HitMarker(const CL_NS(search)::Query* query)
    : m_analysis(lucene::analysis::vesk::AnalysisMode::Index)
{
    if (query)
        CollectTerms(query, m_terms);
    m_snowballForms = std::any_of(m_terms.begin(), m_terms.end(), [](const std::wstring& term) {
        return term.size() > 1 && term.front() == kStemMark
            && QueryLanguagesOf(std::wstring_view(term).substr(1)).first != WordsLanguage::Other;
    });
}

const HitMarker::Matches& HitMarker::MatchesIn(QStringView piece)
{
    // Looked up without a copy of the piece; copied when it is new.
    const std::u16string_view key(piece.utf16(), static_cast<size_t>(piece.size()));
    const auto found = m_words.find(key);
    if (found != m_words.end())
        return found->second;
    if (m_words.size() >= kMaxRememberedWords)
        m_words.clear();
    return m_words.emplace(key, m_analysis.Of(key, m_terms, m_snowballForms)).first->second;
}

const HitMarker::Matches& HitMarker::MatchesAt(QStringView piece, PositionCursor& cursor)
{
    const std::u16string_view key(piece.utf16(), static_cast<size_t>(piece.size()));
    auto found = m_places.find(key);
    if (found == m_places.end()) {
        if (m_places.size() >= kMaxRememberedWords)
            m_places.clear();
        if (!m_placeAnalysis)
            m_placeAnalysis = std::make_unique<PieceAnalysis>(lucene::analysis::vesk::AnalysisMode::Places);
        found = m_places.emplace(key, m_placeAnalysis->PlacesOf(key)).first;
    }
    const Places& places = found->second;
    const std::vector<int32_t>& positions = cursor.positions;
    cursor.matches.clear();
    for (const Place& place : places.places) {
        const int32_t position = cursor.base + place.position;
        while (cursor.next < positions.size() && positions[cursor.next] < position)
            ++cursor.next;
        if (cursor.next == positions.size())
            break;
        if (positions[cursor.next] == position && place.end > place.start)
            cursor.matches.emplace_back(place.start, place.end);
    }
    cursor.base += places.positions;
    return cursor.matches;
}

HitMarker::Marks HitMarker::MarksIn(QStringView text, qsizetype snippetContext, PositionCursor* cursor)
{
    // No word of the index holds a blank, so the text is analysed
    // blank-separated piece by piece. Of the tokens of one word (its
    // readings and stems) the first marks it.
    Marks marks;
    qsizetype reach = text.size();
    for (qsizetype wordStart = 0; wordStart < reach;) {
        if (IsBlank(text[wordStart])) {
            ++wordStart;
            continue;
        }
        qsizetype wordEnd = wordStart;
        while (wordEnd < text.size() && !IsBlank(text[wordEnd]))
            ++wordEnd;
        const bool first = marks.empty();
        const QStringView piece = text.sliced(wordStart, wordEnd - wordStart);
        for (const auto& [start, end] : cursor ? MatchesAt(piece, *cursor) : MatchesIn(piece)) {
            if (marks.empty() || wordStart + start >= marks.back().second)
                marks.emplace_back(wordStart + start, wordStart + end);
        }
        if (first && !marks.empty() && snippetContext >= 0)
            reach = std::min(reach, SnippetReach(marks.front().first, snippetContext));
        // Past the last position nothing more is marked.
        if (cursor && cursor->next == cursor->positions.size())
            break;
        wordStart = wordEnd;
    }
    return marks;
}

QString HitMarker::Mark(const QString& html)
{
    if (m_terms.empty())
        return html;
    // Each marked word covers the markup from its first to its last
    // character. Text without tags or references is its own plain text.
    const bool bare = !html.contains(u'<') && !html.contains(u'&');
    MarkupText plain;
    if (!bare)
        plain = ProjectMarkup(html);
    const Marks marks = MarksIn(bare ? QStringView(html) : QStringView(plain.text));
    if (marks.empty())
        return html;
    QString result;
    qsizetype copied = 0;
    for (const auto& [start, end] : marks) {
        const qsizetype from = bare ? start : plain.start[static_cast<size_t>(start)];
        const qsizetype to = bare ? end : plain.end[static_cast<size_t>(end - 1)];
        if (from < copied)
            continue;
        result += QStringView(html).sliced(copied, from - copied);
        AppendMarked(result, html, from, to);
        copied = to;
    }
    result += QStringView(html).sliced(copied);
    return result;
}

MarkedStretch HitMarker::FirstMarkedStretch(QStringView markup, qsizetype window, qsizetype limit)
{
    return FirstStretch(markup, window, limit, -1);
}

MarkedStretch HitMarker::FirstSnippetStretch(QStringView markup, qsizetype context)
{
    return FirstStretch(markup, kStretchWindow, kStretchLimit, context);
}

MarkedStretch HitMarker::FirstSnippetStretchAt(QStringView markup, qsizetype context, const std::vector<int32_t>& positions)
{
    // A text longer than one stretch is cut into stretches, maybe inside a
    // word with formatting in it, which the index holds as one: its
    // positions would no longer meet the words after the cut.
    if (markup.size() > kStretchWindow)
        return FirstSnippetStretch(markup, context);
    PositionCursor cursor{positions, 0, 0, {}};
    return FirstStretch(markup, kStretchWindow, kStretchLimit, context, &cursor);
}

MarkedStretch HitMarker::FirstStretch(QStringView markup, qsizetype window, qsizetype limit, qsizetype snippetContext,
                                      PositionCursor* cursor)
{
    if (m_terms.empty())
        return {};
    for (qsizetype from = 0; from < std::min(markup.size(), limit);) {
        if (cursor && cursor->next == cursor->positions.size())
            return {};
        QStringView stretch = markup.sliced(from, std::min(window, markup.size() - from));
        if (from + stretch.size() < markup.size()) {
            // End between words, and never inside a tag.
            const qsizetype lastOpen = stretch.lastIndexOf(u'<');
            const qsizetype lastClose = stretch.lastIndexOf(u'>');
            qsizetype cut = lastOpen > lastClose ? lastOpen : stretch.size();
            for (qsizetype i = cut - 1; i > std::max<qsizetype>(lastClose, 0); --i) {
                if (stretch[i].isSpace()) {
                    cut = i;
                    break;
                }
            }
            stretch = stretch.first(std::max<qsizetype>(cut, 1));
        }
        MarkedStretch marked{MarkupPlainWords(stretch), {}};
        marked.marks = MarksIn(marked.text, snippetContext, cursor);
        if (marked.Found())
            return marked;
        from += stretch.size();
    }
    return {};
}

QString HighlightHits(const QString& html, const CL_NS(search)::Query* query)
{
    return HitMarker(query).Mark(html);
}

MarkedStretch FirstMarkedStretch(QStringView markup, const CL_NS(search)::Query* query, qsizetype window, qsizetype limit)
{
    return HitMarker(query).FirstMarkedStretch(markup, window, limit);
}

} // namespace vesk
