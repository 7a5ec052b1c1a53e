#pragma once

#include <QColor>

class QWidget;

// Qt's colour dialog with its OK and Cancel buttons in the interface
// language, as the message boxes' are (Qt has no Azerbaijani, and its Arabic
// and Farsi captions differ from the program's own). Returns an invalid
// colour when the reader cancels.
QColor ChooseColor(const QColor& initial, QWidget* owner);
