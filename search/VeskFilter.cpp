#include "search/VeskFilter.h"

#include "search/UthmaniFolding.h"
#include "search/VeskCharClasses.h"
#include "search/VeskTokenTypes.h"

#include <string>

namespace lucene::analysis::vesk {

namespace {

void CutPossessive(CL_NS(analysis)::Token* token)
{
    const size_t length = token->termLength();
    const TCHAR* text = token->termBuffer();
    if (length >= 2 && text[length - 2] == L'\'' && (text[length - 1] == L's' || text[length - 1] == L'S'))
        token->setTermLength(static_cast<int32_t>(length - 2));
}

void RemoveDots(CL_NS(analysis)::Token* token)
{
    std::wstring text(token->termBuffer(), token->termLength());
    std::erase(text, L'.');
    token->setText(text.c_str(), static_cast<int32_t>(text.size()));
}

// The alphanumerics of a plain word in its two readings, letters folded.
void PlainWordReadings(CL_NS(analysis)::Token& token, std::wstring& dropped, std::wstring& full)
{
    dropped.clear();
    full.clear();
    const std::wstring_view text(token.termBuffer(), token.termLength());
    const std::vector<::vesk::ReadingChar> readings = ::vesk::PlainReadings(text);
    auto keep = [](char32_t c, std::wstring& out) {
        if (c != 0 && IsAlnum(c))
            out.push_back(static_cast<wchar_t>(NormaliseChar(c)));
    };
    dropped.reserve(text.size());
    full.reserve(text.size());
    for (const ::vesk::ReadingChar& reading : readings) {
        keep(reading.dropped, dropped);
        keep(reading.full, full);
    }
}

} // namespace

VeskFilter::VeskFilter(CL_NS(analysis)::TokenStream* input, bool fullReadings)
    : TokenFilter(input, true)
    , m_fullReadings(fullReadings)
{
}

CL_NS(analysis)::Token* VeskFilter::next(CL_NS(analysis)::Token* token)
{
    if (m_pending) {
        m_pending->Into(token);
        m_pending.reset();
        return token;
    }
    if (!input->next(token))
        return nullptr;
    const TCHAR* type = token->type();
    if (type == kTokenTypeNames[kTypeApostrophe])
        CutPossessive(token);
    else if (type == kTokenTypeNames[kTypeAcronym])
        RemoveDots(token);
    else if (type == kTokenTypeNames[kTypeAlphanum]) {
        PlainWordReadings(*token, m_dropped, m_full);
        token->setText(m_dropped.c_str(), static_cast<int32_t>(m_dropped.size()));
        if (m_fullReadings && m_full != m_dropped && !m_full.empty())
            m_pending = QueuedToken{m_full, token->startOffset(), token->endOffset(), token->type(), 0};
    }
    return token;
}

} // namespace lucene::analysis::vesk
