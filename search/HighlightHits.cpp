#include "search/HighlightHits.h"

#include "search/MarkupText.h"
#include "search/QueryClauses.h"
#include "search/VeskAnalyzer.h"
#include "search/WideText.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <unordered_set>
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

// Beyond this many distinct words the memory of analysed words starts again.
constexpr size_t kMaxRememberedWords = 200000;
// Below this many new words a second thread costs more than it saves.
constexpr size_t kParallelWords = 512;
// Below this many texts their stretches are made on one thread; a thread
// takes this many texts at a time.
constexpr size_t kParallelStretches = 64;
constexpr size_t kStretchesTaken = 16;

} // namespace

HitMarker::PieceAnalysis::PieceAnalysis()
    : m_reader(L"", 0, false)
{
}

HitMarker::Matches HitMarker::PieceAnalysis::Of(std::u16string_view piece, const Terms& terms)
{
    const QStringView word(piece.data(), static_cast<qsizetype>(piece.size()));
    m_wide.resize(piece.size());
    m_wide.resize(static_cast<size_t>(word.toWCharArray(m_wide.data())));
    m_reader.init(m_wide.c_str(), static_cast<int32_t>(m_wide.size()), false);
    // The analyzer's own chain of this thread, reset to the piece: making a
    // chain per piece cost more than analysing it. It is read to its end,
    // which leaves it ready for its next reader.
    CL_NS(analysis)::TokenStream* stream = lucene::analysis::vesk::VeskAnalyzer::Shared(lucene::analysis::vesk::AnalysisMode::Index)
                                               .reusableTokenStream(L"Text", &m_reader);
    Matches matches;
    CL_NS(analysis)::Token token;
    while (stream->next(&token)) {
        if (token.endOffset() > token.startOffset() && terms.contains(std::wstring_view(token.termBuffer(), token.termLength())))
            matches.emplace_back(token.startOffset(), token.endOffset());
    }
    return matches;
}

HitMarker::HitMarker(const CL_NS(search)::Query* query)
{
    if (query)
        CollectTerms(query, m_terms);
}

HitMarker::WordLookup::WordLookup(const Terms& terms, const WordMatches* shared, WordMatches& own, PieceAnalysis& analysis)
    : m_terms(terms)
    , m_shared(shared)
    , m_own(own)
    , m_analysis(analysis)
{
}

const HitMarker::Matches& HitMarker::WordLookup::In(QStringView word)
{
    // Looked up without a copy of the piece; copied when it is new.
    const std::u16string_view key(word.utf16(), static_cast<size_t>(word.size()));
    if (m_shared) {
        const auto found = m_shared->find(key);
        if (found != m_shared->end())
            return found->second;
    }
    const auto found = m_own.find(key);
    if (found != m_own.end())
        return found->second;
    if (m_own.size() >= kMaxRememberedWords)
        m_own.clear();
    return m_own.emplace(key, m_analysis.Of(key, m_terms)).first->second;
}

void HitMarker::Prepare(const std::vector<QString>& markups, qsizetype window)
{
    if (m_terms.empty() || std::thread::hardware_concurrency() < 2)
        return;
    // The distinct new pieces of the texts' plain words, as marking splits them.
    std::vector<QString> plains;
    plains.reserve(markups.size());
    std::unordered_set<std::u16string_view, PieceHash, std::equal_to<>> seen;
    std::vector<std::u16string_view> pieces;
    for (const QString& markup : markups) {
        const QString& plain = plains.emplace_back(MarkupPlainText(QStringView(markup).first(std::min(window, markup.size()))));
        for (qsizetype start = 0; start < plain.size();) {
            if (IsBlank(plain[start])) {
                ++start;
                continue;
            }
            qsizetype end = start;
            while (end < plain.size() && !IsBlank(plain[end]))
                ++end;
            const std::u16string_view piece(reinterpret_cast<const char16_t*>(plain.constData()) + start, static_cast<size_t>(end - start));
            if (!m_words.contains(piece) && seen.insert(piece).second)
                pieces.push_back(piece);
            start = end;
        }
    }
    if (pieces.size() < kParallelWords || m_words.size() + pieces.size() >= kMaxRememberedWords)
        return;
    // Half of them on a thread of its own, half on this one. Without a
    // thread, marking analyses the words as it meets them.
    const size_t half = pieces.size() / 2;
    WordMatches other;
    std::thread worker;
    try {
        worker = std::thread([&] {
            PieceAnalysis analysis;
            other.reserve(pieces.size() - half);
            for (size_t i = half; i < pieces.size(); ++i)
                other.emplace(pieces[i], analysis.Of(pieces[i], m_terms));
        });
    } catch (const std::system_error&) {
        return;
    }
    m_words.reserve(m_words.size() + pieces.size());
    for (size_t i = 0; i < half; ++i)
        m_words.emplace(pieces[i], m_analysis.Of(pieces[i], m_terms));
    worker.join();
    m_words.merge(other);
}

std::vector<QString> HitMarker::FirstMarkedStretches(const std::vector<QString>& markups, qsizetype window, qsizetype limit)
{
    std::vector<QString> stretches(markups.size());
    if (m_terms.empty())
        return stretches;
    Prepare(markups, window);
    // Both threads take the next few texts until none is left; the words
    // analysed before are only read meanwhile, and each thread keeps the
    // words it meets anew to itself.
    std::atomic<size_t> next = 0;
    const auto makeStretches = [&](WordLookup& words) {
        for (size_t from; (from = next.fetch_add(kStretchesTaken)) < markups.size();) {
            for (size_t i = from; i < std::min(from + kStretchesTaken, markups.size()); ++i)
                stretches[i] = StretchWith(markups[i], window, limit, words);
        }
    };
    std::thread worker;
    if (markups.size() >= kParallelStretches && std::thread::hardware_concurrency() >= 2) {
        try {
            worker = std::thread([&] {
                WordMatches own;
                PieceAnalysis analysis;
                WordLookup words(m_terms, &m_words, own, analysis);
                makeStretches(words);
            });
        } catch (const std::system_error&) {
            // Made on this thread alone.
        }
    }
    WordMatches own;
    WordLookup words = worker.joinable() ? WordLookup(m_terms, &m_words, own, m_analysis)
                                         : WordLookup(m_terms, nullptr, m_words, m_analysis);
    makeStretches(words);
    if (worker.joinable())
        worker.join();
    return stretches;
}

QString HitMarker::Mark(const QString& html)
{
    WordLookup words(m_terms, nullptr, m_words, m_analysis);
    return MarkWith(html, words);
}

QString HitMarker::MarkWith(const QString& html, WordLookup& words) const
{
    if (m_terms.empty())
        return html;
    // The words are those of the text as the index sees it; each marked
    // word covers the markup from its first to its last character. No word
    // of the index holds a blank, so the text is analysed blank-separated
    // piece by piece, each distinct piece once.
    // Text without tags or references is its own plain text.
    const bool bare = !html.contains(u'<') && !html.contains(u'&');
    MarkupText plain;
    if (!bare)
        plain = ProjectMarkup(html);
    const QString& text = bare ? html : plain.text;
    QString result;
    qsizetype copied = 0;
    for (qsizetype wordStart = 0; wordStart < text.size();) {
        if (IsBlank(text[wordStart])) {
            ++wordStart;
            continue;
        }
        qsizetype wordEnd = wordStart;
        while (wordEnd < text.size() && !IsBlank(text[wordEnd]))
            ++wordEnd;
        int markedEnd = 0;
        for (const auto& [start, end] : words.In(QStringView(text).sliced(wordStart, wordEnd - wordStart))) {
            if (start < markedEnd)
                continue;
            const qsizetype from = bare ? wordStart + start : plain.start[static_cast<size_t>(wordStart + start)];
            const qsizetype to = bare ? wordStart + end : plain.end[static_cast<size_t>(wordStart + end - 1)];
            if (from < copied)
                continue;
            result += QStringView(html).sliced(copied, from - copied);
            AppendMarked(result, html, from, to);
            copied = to;
            markedEnd = end;
        }
        wordStart = wordEnd;
    }
    if (copied == 0 && result.isEmpty())
        return html;
    result += QStringView(html).sliced(copied);
    return result;
}

QString HitMarker::FirstMarkedStretch(QStringView markup, qsizetype window, qsizetype limit)
{
    WordLookup words(m_terms, nullptr, m_words, m_analysis);
    return StretchWith(markup, window, limit, words);
}

QString HitMarker::StretchWith(QStringView markup, qsizetype window, qsizetype limit, WordLookup& words) const
{
    if (m_terms.empty())
        return QString();
    const QString open = QString::fromUtf16(kHitOpenTag);
    for (qsizetype from = 0; from < std::min(markup.size(), limit);) {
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
        const QString marked = MarkWith(MarkupPlainText(stretch).simplified(), words);
        if (marked.contains(open))
            return marked;
        from += stretch.size();
    }
    return QString();
}

QString HighlightHits(const QString& html, const CL_NS(search)::Query* query)
{
    return HitMarker(query).Mark(html);
}

QString FirstMarkedStretch(QStringView markup, const CL_NS(search)::Query* query, qsizetype window, qsizetype limit)
{
    return HitMarker(query).FirstMarkedStretch(markup, window, limit);
}

} // namespace vesk
