#pragma once

#include <QString>

class QWidget;

// Asks for one line of text (a bookmark's note and the like). The dialog's
// buttons speak the interface language, as the message boxes' do; Qt's own
// captions would come from the nearest language Qt translates. `ok` tells
// whether the reader confirmed; on cancel the result is empty.
QString AskText(QWidget* owner, const QString& caption, const QString& label, const QString& text, bool* ok);
