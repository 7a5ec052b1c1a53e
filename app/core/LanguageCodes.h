#pragma once

// Interface-language identifiers are full LANGIDs (1033, 1065, ...); their low
// ten bits are the primary language number.
constexpr int PrimaryLangId(int langId) { return langId & 0x3FF; }

// LANGID of the system locale's language (1033 when the program lacks it).
int SystemLocaleLangId();
