#pragma once

#include "styles/CSSModel.h"

// The whole model as style-sheet text, one rule per selector in model order:
//   selector
//   {
//     name: value !important;
//     name: value;
//   }
QByteArray WriteCSS(const CSSModel& model);

// A model key as it is written: its simple selectors in source order,
// separated by blanks.
QByteArray SelectorText(const CSSSelector& selector);
