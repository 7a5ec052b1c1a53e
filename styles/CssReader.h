#pragma once

#include "styles/CSSModel.h"

// Parses length bytes of style-sheet text (no terminating NUL needed) and
// merges its rules into model, which is not cleared first: rules with the same
// selector share one rule map and the last declaration of a property wins.
// Bytes that start no token are skipped with "Illegal character (%d)" on
// standard error; a text whose syntax errors cannot be recovered from merges
// nothing. Always returns true.
bool LoadCSS(const char* text, int length, CSSModel& model);
