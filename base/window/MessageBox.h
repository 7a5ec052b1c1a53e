#pragma once

#include "base/Reporter.h"

#include <QMessageBox>

#include <functional>

// The one routine every message box of the program goes through. With
// `rightToLeft` the box is laid out right to left. With `checked` the box
// offers a check box captioned `checkText` and tells whether it was ticked.
QMessageBox::StandardButton VeskMessageBox(QWidget* owner, const QString& text, const QString& caption,
                                           QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                           bool rightToLeft, const QString& checkText = QString(),
                                           bool* checked = nullptr);

// Shows reported messages in the program's message box; `rightToLeft` tells
// the direction of the interface language in force.
class CMessageBoxReporter : public IReporter {
public:
    CMessageBoxReporter(std::function<QWidget*()> owner, std::function<bool()> rightToLeft);
    void ShowMessage(const QString& text, MessageKind kind) override;

private:
    std::function<QWidget*()> m_owner;
    std::function<bool()> m_rightToLeft;
};
