#pragma once

#include <QPointer>
#include <QSplashScreen>

class QPropertyAnimation;

// The start-up splash: the program's picture with its title drawn centred,
// faded in when shown and faded out before it goes. The fades run with the
// event loop, so start-up goes on while they play; before a start-up failure
// message the fade-out is waited for.
class CSplashScreenEx : public QSplashScreen {
    Q_OBJECT
public:
    CSplashScreenEx(const QPixmap& picture, const QString& text, QColor textColor);

    void FadeIn();
    // Lets the fade move on between steps of the start-up work.
    void Advance();
    // Fades out and hides; with wait, returns once the splash is hidden.
    void FadeOut(bool wait = false);

protected:
    void drawContents(QPainter* painter) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Fade(qreal to, int durationMs);

    QString m_text;
    QColor m_textColor;
    QPointer<QPropertyAnimation> m_fade;
    bool m_fadingOut = false;
};
