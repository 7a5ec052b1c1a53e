#pragma once

#include <QColor>
#include <QPalette>

// The ten visual looks, keyed by their command ids 32826-32835, as palettes
// for the Fusion style. A valid `accent` becomes the look's highlight and
// tints its window colours.
constexpr int kFirstLook = 32826;
constexpr int kLastLook = 32835;
constexpr int kDefaultLook = 32831;

QPalette LookPalette(int lookId, QColor accent = QColor());
