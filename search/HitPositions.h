#pragma once

#include <CLucene.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace vesk {

// Where the index holds any of `words` in `field` of each of `documents`:
// for each document, in the order given, its positions in ascending order
// (a position counts the words of the field's text from 0, as the index
// writer counted them). The postings of each word are read once, forward
// through the documents in the order of their numbers. Throws the search
// library's error when the index cannot be read.
std::vector<std::vector<int32_t>> WordPositions(CL_NS(index)::IndexReader& reader, const wchar_t* field,
                                                const std::set<std::wstring, std::less<>>& words,
                                                const std::vector<int32_t>& documents);

} // namespace vesk
