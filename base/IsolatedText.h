#pragma once

#include <QString>

// A title from a book shown among other text (a tab, a list, the page bar):
// set apart for direction (FIRST STRONG ISOLATE ... POP DIRECTIONAL
// ISOLATE), so that an override or embedding left open in it cannot turn
// the text after it around.
QString IsolatedText(const QString& text);

// The same for the text of a tab or button, where "&" marks a shortcut:
// every "&" is shown as it stands.
QString IsolatedLabel(const QString& text);
