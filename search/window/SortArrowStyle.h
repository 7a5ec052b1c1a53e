#pragma once

#include <QProxyStyle>

// A header style whose sort arrow points up for an ascending column, as
// readers of report grids expect (Qt's own styles draw it the other way
// round); everything else is drawn by the base style.
class SortArrowStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};
