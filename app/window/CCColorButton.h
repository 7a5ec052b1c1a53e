#pragma once

#include <QColor>
#include <QToolButton>

// A button with a colour menu: an automatic-colour entry, a grid of
// swatches in 8 columns and, when given, an entry that opens the colour
// dialog. Choosing sets the button's colour and emits ColorChosen (an
// invalid colour for the automatic entry).
class CCColorButton : public QToolButton {
    Q_OBJECT
public:
    CCColorButton(const QString& automaticText, const QString& otherText, QColor initial, QWidget* parent = nullptr);

    QColor Color() const { return m_color; }
    void SetColor(QColor color);

Q_SIGNALS:
    void ColorChosen(QColor color);

private:
    void Choose(QColor color);

    QColor m_color;
};
