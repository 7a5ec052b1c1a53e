#pragma once

#include <QStringView>

#include <cstdint>

// Attribute values of the book and library XML formats.

// A decimal number: leading blanks, an optional sign and the digits that
// follow; 0 for empty or non-numeric text. Values beyond 32 bits saturate.
int32_t DecimalValue(QStringView text);

// The primary language number of a language code ("AR" 1, "EN" 9, "RU" 25,
// "TR" 31, "FA" 41, "AZ"/"AZL"/"AZC" 44, any case); -1 for other codes.
int32_t LanguageFromCode(QStringView code);

// "author" 1, "translator" 2, "owner" 3, "Editor" 4, anything else 0.
int32_t CreatorRole(QStringView role);
