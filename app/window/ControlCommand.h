#pragma once

class QWidget;

// Ribbon and status-bar controls carry the id of their command, so that
// any part of a control the user points at (a combo's edit field, a split
// button's arrow) leads to the control's command.
void SetControlCommand(QWidget* control, int id);

// The command of `widget` or of its nearest ancestor inside `bar` that has
// one; 0 when there is none.
int ControlCommandOf(const QWidget* bar, const QWidget* widget);

// The help context of `widget` on `bar`: 0x10000 + its control's command,
// or the bars' own context (59398) for the rest of the bar.
int ControlHelpContext(const QWidget* bar, const QWidget* widget);
