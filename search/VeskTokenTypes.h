#pragma once

#include <CLucene.h>

namespace lucene::analysis::vesk {

// The token type names, compared by identity (the tokenizer sets these very
// pointers). "<EOF>" is never produced.
enum VeskTokenType {
    kTypeEof, kTypeUnknown, kTypeAlphanum, kTypeApostrophe, kTypeAcronym,
    kTypeCompany, kTypeEmail, kTypeHost, kTypeNum, kTypeCjk,
    // A plain word that ended in a tanween's alef before its marks went
    // (set by VeskFilter for the stemmer).
    kTypeTanween, kTypeCount
};

extern const TCHAR* const kTokenTypeNames[kTypeCount];

} // namespace lucene::analysis::vesk
