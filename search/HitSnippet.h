#pragma once

#include "search/HighlightHits.h"

#include <QString>

namespace vesk {

// The words of a marked stretch with the marked words between "[" and "]",
// cut to `context` characters before the first of them and 3 * `context`
// characters in all, with "…" where text is cut off at either end; empty
// when no word is marked. Only the part that is shown is put together; the
// words need be marked only as far as SnippetReach.
QString BracketedSnippet(const MarkedStretch& stretch, qsizetype context);

} // namespace vesk
