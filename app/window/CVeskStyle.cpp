#include "app/window/CVeskStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>

namespace {

// Room between an icon and its caption.
constexpr int kIconSpacing = 6;

// The icon of a button in the state the option shows.
QPixmap IconPixmap(const QIcon& icon, const QSize& size, const QStyleOption& option, const QWidget* widget)
{
    const QIcon::Mode mode = !(option.state & QStyle::State_Enabled) ? QIcon::Disabled
                             : (option.state & QStyle::State_MouseOver) && (option.state & QStyle::State_AutoRaise)
                             ? QIcon::Active
                             : QIcon::Normal;
    const QIcon::State state = option.state & QStyle::State_On ? QIcon::On : QIcon::Off;
    return icon.pixmap(size, widget ? widget->devicePixelRatio() : 1.0, mode, state);
}

// Icon at the right, caption to its left with room between, the pair at
// `left` in `rect`.
void DrawRightToLeftLabel(QPainter& painter, const QRect& rect, int left, const QPixmap& pixmap, const QSize& iconSize,
                          const QString& text, const QStyleOption& option, const QStyle& style, QPalette::ColorRole role)
{
    const int textWidth = option.fontMetrics.horizontalAdvance(text);
    const QRect textRect(left, rect.top(), textWidth + 2, rect.height());
    const QRect iconRect(textRect.right() + kIconSpacing, rect.top() + (rect.height() - iconSize.height()) / 2,
                         iconSize.width(), iconSize.height());
    style.drawItemPixmap(&painter, iconRect, Qt::AlignCenter, pixmap);
    style.drawItemText(&painter, textRect, Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter | Qt::TextShowMnemonic,
                       option.palette, option.state & QStyle::State_Enabled, text, role);
}

} // namespace

CVeskStyle::CVeskStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void CVeskStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    // Text runs in the direction of the widget drawn, not of the application:
    // a left-to-right path in a right-to-left dialog keeps its order.
    if (painter->layoutDirection() != option->direction) {
        painter->save();
        painter->setLayoutDirection(option->direction);
        drawControl(element, option, painter, widget);
        painter->restore();
        return;
    }
    if (option->direction != Qt::RightToLeft) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    if (element == CE_PushButtonLabel) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button && !button->icon.isNull() && !button->text.isEmpty() && !(button->features & QStyleOptionButton::HasMenu)) {
            const QPixmap pixmap = IconPixmap(button->icon, button->iconSize, *option, widget);
            const int width = option->fontMetrics.horizontalAdvance(button->text) + 2 + kIconSpacing + button->iconSize.width();
            const int left = option->rect.left() + std::max(0, (option->rect.width() - width) / 2);
            DrawRightToLeftLabel(*painter, option->rect, left, pixmap, button->iconSize, button->text, *option, *this,
                                 QPalette::ButtonText);
            return;
        }
    }
    if (element == CE_ToolButtonLabel) {
        const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (button && button->toolButtonStyle == Qt::ToolButtonTextBesideIcon && !button->icon.isNull()
            && !button->text.isEmpty() && !(button->features & QStyleOptionToolButton::Arrow)) {
            const QPixmap pixmap = IconPixmap(button->icon, button->iconSize, *option, widget);
            const int width = option->fontMetrics.horizontalAdvance(button->text) + 2 + kIconSpacing + button->iconSize.width();
            // The pair keeps to the button's leading, right-hand edge.
            const int left = std::max(option->rect.left(), option->rect.right() - 2 - width);
            DrawRightToLeftLabel(*painter, option->rect, left, pixmap, button->iconSize, button->text, *option, *this,
                                 QPalette::ButtonText);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize CVeskStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // The wider room between icon and caption, and the caption's overhang.
    // Both directions take it, so a button keeps its size across a switch.
    if (type == CT_PushButton || type == CT_ToolButton)
        result.rwidth() += kIconSpacing;
    return result;
}
