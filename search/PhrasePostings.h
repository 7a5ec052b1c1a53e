#pragma once

#include "search/LeafPostings.h"

#include <CLucene.h>

#include <memory>

namespace vesk {

// Whether the query is a phrase the postings below score: a phrase of words
// or of word forms (several words at one place) without slop.
bool IsExactPhrase(CL_NS(search)::Query* query);

// The field of such a phrase.
const TCHAR* PhraseField(CL_NS(search)::Query& phrase);

// The documents in which such a phrase occurs, each scored as the library's
// exact phrase scorer scores it with the weight's value: the tf of the
// number of times the phrase occurs, counted as that scorer counts them,
// times the value and the document's norm. The places of the words are read
// only in documents that hold every word of the phrase.
std::unique_ptr<LeafPostings> MakePhrasePostings(CL_NS(index)::IndexReader& reader, CL_NS(search)::Query& phrase,
                                                 CL_NS(search)::Similarity& similarity, float_t weightValue,
                                                 const uint8_t* norms);

} // namespace vesk
