#pragma once

#include <QChar>
#include <QString>

// Removes the Arabic diacritics: U+0610-U+061A, U+064B-U+065F, U+0670 and
// the Quranic annotation signs U+06D6-U+06ED except the letters U+06E5 and
// U+06E6, which become the full waw and yeh, as the alef wasla U+0671
// becomes the alef.
void RemoveDiacritics(QString& text);

// Azerbaijani letters swapped between the Latin and the Cyrillic alphabet in
// both directions; every other character stays. The letter form returns the
// partner of one character (the character itself when it has none).
QChar SwapAzeriScript(QChar letter);
void SwapAzeriScript(QChar* buffer, qsizetype length);
void SwapAzeriScript(QString& text);
