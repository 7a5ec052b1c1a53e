#include "app/window/CVeskStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The columns of a widget's picture that hold its caption's dark ink, from
// the left.
QList<bool> InkColumns(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    QList<bool> ink(image.width(), false);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
            ink[x] = ink[x] || qGray(image.pixel(x, y)) < 100;
    }
    return ink;
}

// An icon that leaves no dark ink, so only the caption's ink is found.
QIcon LightIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(250, 200, 200));
    return QIcon(pixmap);
}

// A right-to-left interface for one test, as the program sets it.
class VeskStyleTest : public testing::Test {
protected:
    void SetUp() override { QApplication::setLayoutDirection(Qt::RightToLeft); }
    void TearDown() override { QApplication::setLayoutDirection(Qt::LeftToRight); }
    CVeskStyle style;
};

} // namespace

// Right to left, a push button's icon and caption sit together in the
// middle: the caption keeps clear of the button's left edge.
TEST_F(VeskStyleTest, RightToLeftPushButtonCentresIconAndCaption)
{
    QPushButton button(LightIcon(), QStringLiteral("موافق"));
    button.setStyle(&style);
    button.resize(120, 30);
    const QList<bool> ink = InkColumns(button);
    const qsizetype first = ink.indexOf(true);
    const qsizetype last = ink.lastIndexOf(true);
    ASSERT_GE(first, 0);
    EXPECT_GT(first, 20) << "caption against the left edge";
    EXPECT_LT(last, 120 - 20 - 16) << "caption not left of the icon";
}

// Right to left, a tool button's caption keeps room from its icon.
TEST_F(VeskStyleTest, RightToLeftToolButtonKeepsRoomBetweenIconAndCaption)
{
    QToolButton button;
    button.setStyle(&style);
    button.setIcon(LightIcon());
    button.setText(QStringLiteral("تعديل الأنماط"));
    button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button.resize(button.sizeHint());
    const QImage image = button.grab().toImage();
    const QList<bool> ink = InkColumns(button);
    const qsizetype last = ink.lastIndexOf(true);
    ASSERT_GE(last, 0);
    // The icon takes the right 16 pixels inside the frame; the caption ends well before.
    EXPECT_LE(last, image.width() - 16 - 4 - 4);
    EXPECT_GE(ink.indexOf(true), 1) << "caption cut at the left";
}

// Text keeps the direction of its widget in a right-to-left program: a
// left-to-right combo box shows "/ ... W" with its slash first, not last.
TEST_F(VeskStyleTest, LeftToRightWidgetDrawsItsTextLeftToRight)
{
    QComboBox combo;
    combo.setStyle(&style);
    combo.setLayoutDirection(Qt::LeftToRight);
    combo.addItem(QStringLiteral("/            WWW"));
    combo.resize(300, 30);
    const QList<bool> ink = InkColumns(combo);
    // The first run of ink from the left: narrow for the slash, wide for "WWW".
    const qsizetype start = ink.indexOf(true);
    ASSERT_GE(start, 0);
    qsizetype end = start;
    while (end < ink.size() && ink[end])
        ++end;
    EXPECT_LT(end - start, 8) << "the slash is drawn after the letters";
}
