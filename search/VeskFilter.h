#pragma once

#include "search/QueuedToken.h"

#include <CLucene.h>

#include "search/UthmaniFolding.h"

#include <string>
#include <vector>

namespace lucene::analysis::vesk {

// Cleans the tokens of the tokenizer by type: cuts a trailing "'s" from
// apostrophe words, drops the dots of acronyms and reduces plain words to
// their alphanumeric characters in the dropped reading of Uthmani spelling
// (::vesk::PlainReadings), which removes the harakat, the Uthmani marks,
// U+005F, U+200C and U+200F that the word scan let in. With `fullReadings`
// a word whose full reading differs is followed by that reading at the same
// position (position increment 0). Owns its input.
class VeskFilter : public CL_NS(analysis)::TokenFilter {
public:
    VeskFilter(CL_NS(analysis)::TokenStream* input, bool fullReadings);
    CL_NS(analysis)::Token* next(CL_NS(analysis)::Token* token) override;

private:
    bool m_fullReadings;
    // The full reading still to hand out; reused, as are the buffers of
    // the word's readings.
    QueuedToken m_pending;
    bool m_hasPending = false;
    std::vector<::vesk::ReadingChar> m_readings;
    std::wstring m_full;
};

} // namespace lucene::analysis::vesk
