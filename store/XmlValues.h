#pragma once

#include <QStringView>

#include <cstdint>

// Attribute values of the book and library XML formats.

// A decimal number: leading blanks, an optional sign and the digits that
// follow; 0 for empty or non-numeric text. Values beyond 32 bits saturate.
int32_t DecimalValue(QStringView text);

// "author" 1, "translator" 2, "owner" 3, "Editor" 4, anything else 0.
int32_t CreatorRole(QStringView role);
