#include "search/JoinedParticle.h"

namespace vesk {

namespace {

using namespace std::string_view_literals;

bool StartsWith(std::wstring_view word, std::wstring_view first, std::wstring_view second)
{
    return word.starts_with(first) && word.substr(first.size()).starts_with(second);
}

} // namespace

std::optional<JoinedParticle> FindJoinedParticle(std::wstring_view dropped, std::wstring_view full)
{
    for (const std::wstring_view conjunction : {L""sv, L"و"sv, L"ف"sv}) {
        const size_t at = conjunction.size();
        // The vocative: یا in the full reading, ی in the dropped one (یقوم),
        // or یا before an alef in both (یایها / یاایها).
        if (StartsWith(full, conjunction, L"یا"sv) && StartsWith(dropped, conjunction, L"ی"sv)
            && (!StartsWith(dropped, conjunction, L"یا"sv) || StartsWith(full, conjunction, L"یاا"sv))
            && full.size() > at + 3)
            return JoinedParticle{full.substr(0, at + 2), full.substr(at + 2)};
        if (StartsWith(full, conjunction, L"هاا"sv) && StartsWith(dropped, conjunction, L"ها"sv)
            && !StartsWith(dropped, conjunction, L"هاا"sv) && full.size() > at + 3)
            return JoinedParticle{full.substr(0, at + 2), full.substr(at + 2)};
    }
    return std::nullopt;
}

} // namespace vesk
