#pragma once

#include <QSplashScreen>

// The start-up splash: the program's picture with its title drawn centred,
// faded in when shown and faded out before it goes (and before any start-up
// failure message).
class CSplashScreenEx : public QSplashScreen {
    Q_OBJECT
public:
    CSplashScreenEx(const QPixmap& picture, const QString& text, QColor textColor);

    void FadeIn();
    void FadeOut();

protected:
    void drawContents(QPainter* painter) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_text;
    QColor m_textColor;
};
