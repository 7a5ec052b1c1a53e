#pragma once

#include <QString>

// Interface-language identifiers are full LANGIDs (1033, 1065, ...); their low
// ten bits are the primary language number.
constexpr int PrimaryLangId(int langId) { return langId & 0x3FF; }

// Arabic (1) and Farsi (41) are written right to left.
constexpr bool IsRightToLeftLangId(int langId)
{
    return PrimaryLangId(langId) == 1 || PrimaryLangId(langId) == 41;
}

// LANGID of a language module's code (the part of its file name after
// "VeskAlQesmarLib."), compared without regard to case; -1 for other codes.
int ModuleCodeToLangId(const QString& code);

// The language's own name for itself, "" for languages the program lacks.
QString LanguageSelfName(int langId);

// LANGID of the system locale's language (1033 when the program lacks it).
int SystemLocaleLangId();
