#pragma once

#include <QProxyStyle>

// The program's widget style: Fusion, with the captions of buttons that
// carry an icon laid out right to left as well as left to right (Qt's own
// drawing pushes a right-to-left push button's caption against the far edge
// and sets a tool button's caption against its icon), and text drawn in the
// direction of its widget rather than of the application.
class CVeskStyle : public QProxyStyle {
    Q_OBJECT
public:
    CVeskStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
};
