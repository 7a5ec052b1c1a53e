#pragma once

#include <functional>

class CCVeskEditMenu;
class QMenu;

// Replaces the menu's entries with the send-to model's targets. An entry
// can be chosen when the model enables it and there is a selection to
// send; choosing it calls `issue` with its command id. Entries that cannot
// be chosen show why in their tool tip.
void FillSendToMenu(QMenu& menu, CCVeskEditMenu& model, bool hasSelection, std::function<void(int)> issue);
