#pragma once

#include <functional>

class QMenu;

// Appends the "Copy with Reference" submenu to a "Copy to ..." menu: no
// reference, the reference as plain text, or as HTML, the current mode
// checked. Choosing one calls `choose` with its mode (0, 1, 2).
void AddCopyReferenceMenu(QMenu& menu, int current, std::function<void(int)> choose);
