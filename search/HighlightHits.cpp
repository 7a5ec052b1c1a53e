#include "search/HighlightHits.h"

#include "search/MarkupText.h"
#include "search/QueryClauses.h"
#include "search/VeskAnalyzer.h"
#include "search/WideText.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <system_error>
#include <thread>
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
// Below this many texts a second thread costs more than it saves; a
// thread takes this many texts at a time.
constexpr size_t kParallelStretches = 64;
constexpr size_t kStretchesTaken = 8;
// Tells a waiting thread that no more texts will be read.
constexpr size_t kReadingStopped = std::numeric_limits<size_t>::max();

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
    while (stream->next(&m_token)) {
        if (m_token.endOffset() > m_token.startOffset()
            && terms.contains(std::wstring_view(m_token.termBuffer(), m_token.termLength())))
            matches.emplace_back(m_token.startOffset(), m_token.endOffset());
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

std::vector<QString> HitMarker::FirstMarkedStretches(size_t count, const std::function<QString(size_t)>& read,
                                                     qsizetype window, qsizetype limit)
{
    std::vector<QString> texts(count);
    std::vector<QString> stretches(count);
    // texts[0, ready) have been read; `next` is the first text no thread
    // has taken yet.
    std::atomic<size_t> ready = 0;
    std::atomic<size_t> next = 0;
    // Takes the next few texts, waits until they are read, and marks them
    // with the words this thread has analysed.
    const auto markTexts = [&](WordLookup& words) {
        for (size_t from; (from = next.fetch_add(kStretchesTaken)) < count;) {
            const size_t to = std::min(from + kStretchesTaken, count);
            for (size_t done = ready.load(); done < to; done = ready.load()) {
                if (done == kReadingStopped)
                    return;
                ready.wait(done);
            }
            for (size_t i = from; i < to; ++i)
                stretches[i] = StretchWith(texts[i], window, limit, words);
        }
    };
    // Meanwhile the words analysed before are only read, and each thread
    // keeps the words it analyses to itself.
    const WordMatches* before = m_words.empty() ? nullptr : &m_words;
    std::thread worker;
    if (!m_terms.empty() && count >= kParallelStretches && std::thread::hardware_concurrency() >= 2) {
        try {
            worker = std::thread([&] {
                WordMatches own;
                PieceAnalysis analysis;
                WordLookup words(m_terms, before, own, analysis);
                markTexts(words);
            });
        } catch (const std::system_error&) {
            // Marked on this thread alone.
        }
    }
    try {
        for (size_t i = 0; i < count; ++i) {
            texts[i] = read(i);
            ready.store(i + 1);
            ready.notify_one();
        }
    } catch (...) {
        if (worker.joinable()) {
            ready.store(kReadingStopped);
            ready.notify_one();
            worker.join();
        }
        throw;
    }
    WordMatches own;
    WordLookup words = worker.joinable() ? WordLookup(m_terms, before, own, m_analysis)
                                         : WordLookup(m_terms, nullptr, m_words, m_analysis);
    markTexts(words);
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
