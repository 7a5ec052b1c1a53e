#include "app/window/CSplashScreenEx.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>

CSplashScreenEx::CSplashScreenEx(const QPixmap& picture, const QString& text, QColor textColor)
    : QSplashScreen(picture, Qt::WindowStaysOnTopHint | Qt::Tool | Qt::FramelessWindowHint)
    , m_text(text)
    , m_textColor(textColor)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void CSplashScreenEx::FadeIn()
{
    setWindowOpacity(0.0);
    show();
    for (int alpha = 0; alpha < 255; alpha += 2) {
        setWindowOpacity(alpha / 255.0);
        QApplication::processEvents();
        QThread::msleep(1);
    }
    setWindowOpacity(1.0);
    QApplication::processEvents();
}

void CSplashScreenEx::FadeOut()
{
    if (!isVisible())
        return;
    for (int alpha = 250; alpha >= 10; alpha -= 3) {
        setWindowOpacity(alpha / 255.0);
        QApplication::processEvents();
        QThread::msleep(1);
    }
    setWindowOpacity(0.0);
    hide();
}

void CSplashScreenEx::drawContents(QPainter* painter)
{
    painter->setPen(m_textColor);
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    painter->setFont(font);
    painter->drawText(rect().adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap, m_text);
}

void CSplashScreenEx::mousePressEvent(QMouseEvent*)
{
    // Clicks do not close the splash.
}
