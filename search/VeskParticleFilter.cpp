/*
 * Splits words with a joined particle into two positions, looking one token ahead to learn whether
 * a full reading follows. A call first empties m_queue, then takes the token kept in m_following,
 * and only then reads the input. The word itself is returned unchanged, and its further readings
 * are queued behind it.
 */
#include "search/VeskParticleFilter.h"

#include "search/JoinedParticle.h"
#include "search/TokenText.h"

#include <string>

namespace lucene::analysis::vesk {

VeskParticleFilter::VeskParticleFilter(CL_NS(analysis)::TokenStream* input)
    : TokenFilter(input, true)
{
}

CL_NS(analysis)::Token* VeskParticleFilter::next(CL_NS(analysis)::Token* token)
{
    if (!m_queue.empty()) {
        m_queue.front().Into(token);
        m_queue.pop_front();
        return token;
    }
    if (m_aheadWaits) {
        m_aheadWaits = false;
        ::vesk::CopyToken(m_following, *token);
    } else if (!input->next(token)) {
        return nullptr;
    }
    // Runs before the word is returned, while the token still holds the text and place that the
    // queued readings copy.
    QueueReadings(*token);
    return token;
}

void VeskParticleFilter::QueueReadings(CL_NS(analysis)::Token& word)
{
    const std::wstring dropped(word.termBuffer(), word.termLength());
    std::wstring full = dropped;
    if (input->next(&m_following)) {
        // Increment 0 marks the full reading of this word: it is sent on through the queue, so
        // m_aheadWaits stays false. Any other token is the next word and waits in m_following.
        if (m_following.getPositionIncrement() == 0)
            full.assign(m_following.termBuffer(), m_following.termLength());
        else
            m_aheadWaits = true;
    }
    auto queue = [this, &word](std::wstring_view text, int32_t increment) {
        QueuedToken& queued = m_queue.emplace_back();
        queued.KeepPlace(word);
        queued.text.assign(text);
        queued.increment = increment;
    };
    if (full != dropped)
        queue(full, 0);
    const std::optional<::vesk::JoinedParticle> joined = ::vesk::FindJoinedParticle(dropped, full);
    if (!joined)
        return;
    // For يقوم without a differing full reading the increments after the word run 0 (یا), 1 (يقوم
    // again), 0 (قوم).
    queue(joined->particle, 0);
    // ویا also as یا: plain text writes both ويا قوم and و يا قوم.
    if (joined->particle.size() > 2)
        queue(joined->particle.substr(joined->particle.size() - 2), 0);
    // The joined word first at the next position: its stem is the rest's.
    queue(dropped, 1);
    if (full != dropped)
        queue(full, 0);
    queue(joined->rest, 0);
}

} // namespace lucene::analysis::vesk
