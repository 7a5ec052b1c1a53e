#pragma once

#include <optional>
#include <string_view>

// Uthmani spelling writes the vocative يا and the ها of هَٰٓأَنتُمۡ joined to
// the next word (يَٰقَوۡمِ, يَٰٓأَيُّهَا, هَٰٓأَنتُمۡ), which plain spelling
// writes apart (يا قوم, يا أيها, ها أنتم).
namespace vesk {

struct JoinedParticle {
    // The particle with the conjunction before it (یا, ویا, ها).
    std::wstring_view particle;
    // The word after it, in the full reading (قوم, ایها, انتم).
    std::wstring_view rest;
};

// The particle joined to a word given its two plain readings, letters
// folded as the analysis chain folds them; none for other words. A
// vocative is told by the superscript alef on its yeh, which only the full
// reading writes (یقوم / یاقوم; the verb یاتی has no such pair); ها by an
// alef after it that begins the next word (هانتم / هاانتم, not هولاء).
std::optional<JoinedParticle> FindJoinedParticle(std::wstring_view dropped, std::wstring_view full);

} // namespace vesk
