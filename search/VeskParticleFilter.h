#pragma once

#include "search/QueuedToken.h"

#include <CLucene.h>

#include <deque>

namespace lucene::analysis::vesk {

// Indexed text: a word with a joined vocative or ها (يَٰقَوۡمِ) is also read
// as two words, as plain spelling writes it: the particle at the word's
// position (یا, beside the joined word and its reading) and the rest at the
// next one (قوم), where the joined word and its reading are repeated, so
// that a phrase in either spelling meets it (يا قوم, قال يقوم, يقوم اعبدوا).
// The words after it come one position later. Owns its input.
class VeskParticleFilter : public CL_NS(analysis)::TokenFilter {
public:
    explicit VeskParticleFilter(CL_NS(analysis)::TokenStream* input);
    CL_NS(analysis)::Token* next(CL_NS(analysis)::Token* token) override;

private:
    // Queues the readings of the word at this position, and its two words
    // when it has a joined particle.
    void QueueReadings(CL_NS(analysis)::Token& word);

    // The token read after the word: its full reading or the next word.
    CL_NS(analysis)::Token m_following;
    bool m_aheadWaits = false;
    std::deque<QueuedToken> m_queue;
};

} // namespace lucene::analysis::vesk
