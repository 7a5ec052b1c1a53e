#pragma once

#include <QString>

// Folds text for filtering lists of titles: Uthmani marks and letter forms
// fold to plain spelling (vesk::FoldUthmani), hamza-carrying alefs become a
// plain alef, waw with hamza a waw, yeh forms a yeh, teh marbuta a heh, keheh
// a kaf; harakat, the superscript alef, ZWNJ and the RTL mark are dropped and
// everything else is lower-cased.
QString FoldSearchText(const QString& text);
