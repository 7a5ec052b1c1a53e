#pragma once

#include <cstdint>

// The current interface language, a full LANGID (English, 1033, until the
// desktop program sets the user's choice). Catalogue titles are kept per
// primary language number, its low 10 bits.
class InterfaceLanguage {
public:
    static int32_t Get();
    static void Set(int32_t langId);
    static int32_t Primary() { return PrimaryOf(Get()); }
    static int32_t PrimaryOf(int32_t langId) { return langId & 0x3FF; }
};

// Arabic and Persian, the languages written right to left.
bool IsRightToLeftLanguage(int32_t langId);
