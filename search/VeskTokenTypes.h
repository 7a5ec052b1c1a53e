#pragma once

#include "search/ArabicLightStemmer.h"

#include <CLucene.h>

namespace lucene::analysis::vesk {

// The token type names, compared by identity (the tokenizer sets these very
// pointers). "<EOF>" is never produced.
enum VeskTokenType {
    kTypeEof, kTypeUnknown, kTypeAlphanum, kTypeApostrophe, kTypeAcronym,
    kTypeCompany, kTypeEmail, kTypeHost, kTypeNum, kTypeCjk,
    // A plain word that ended in a tanween's alef before its marks went (set
    // by VeskFilter for the stemmer).
    kTypeTanween,
    // A plain word whose last letter was a yeh (U+064A) before the letters
    // were folded, so no alef maksura (set by the tokenizer for the stemmer).
    kTypeYeh, kTypeCount
};

extern const TCHAR* const kTokenTypeNames[kTypeCount];

// What the stemmer is told of the written word's end by its token type.
::vesk::WordEnd WordEndOfType(const TCHAR* type);

} // namespace lucene::analysis::vesk
