#include "search/VeskFilter.h"

#include "search/UthmaniFolding.h"
#include "search/VeskCharClasses.h"
#include "search/VeskTokenTypes.h"

#include <cwctype>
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

// Keeps the alphanumerics that are not marks; a tatweel carrying a
// superscript alef goes with the alef.
void KeepWordLetters(CL_NS(analysis)::Token* token)
{
    const size_t length = token->termLength();
    const TCHAR* text = token->termBuffer();
    std::wstring kept;
    kept.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<char32_t>(text[i]);
        const char32_t next = i + 1 < length ? static_cast<char32_t>(text[i + 1]) : 0;
        if (IsAlnum(c) && !IsWordMark(c) && !::vesk::FoldUthmaniChar(c, next).mark)
            kept.push_back(static_cast<wchar_t>(c));
    }
    token->setText(kept.c_str(), static_cast<int32_t>(kept.size()));
}

} // namespace

VeskFilter::VeskFilter(CL_NS(analysis)::TokenStream* input)
    : TokenFilter(input, true)
{
}

CL_NS(analysis)::Token* VeskFilter::next(CL_NS(analysis)::Token* token)
{
    if (!input->next(token))
        return nullptr;
    const TCHAR* type = token->type();
    if (type == kTokenTypeNames[kTypeApostrophe])
        CutPossessive(token);
    else if (type == kTokenTypeNames[kTypeAcronym])
        RemoveDots(token);
    else if (type == kTokenTypeNames[kTypeAlphanum])
        KeepWordLetters(token);
    return token;
}

} // namespace lucene::analysis::vesk
