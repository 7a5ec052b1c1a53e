#include "search/VeskTokenTypes.h"

namespace lucene::analysis::vesk {

const TCHAR* const kTokenTypeNames[kTypeCount] = {
    L"<EOF>", L"<UNKNOWN>", L"<ALPHANUM>", L"<APOSTROPHE>", L"<ACRONYM>",
    L"<COMPANY>", L"<EMAIL>", L"<HOST>", L"<NUM>", L"<CJK>", L"<TANWEEN>",
};

} // namespace lucene::analysis::vesk
