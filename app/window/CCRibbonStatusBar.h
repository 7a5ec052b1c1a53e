#pragma once

#include <QStatusBar>

class CCommandTable;
class QLabel;
class QSlider;
class QTimer;
class QToolButton;

// The status bar: the date button (with the three calendars in its menu),
// a short note of what just happened, the zoom pane and the zoom slider with
// its zoom-out and zoom-in buttons.
class CCRibbonStatusBar : public QStatusBar {
    Q_OBJECT
public:
    CCRibbonStatusBar(CCommandTable& commands, QWidget* parent = nullptr);

    // Recreates the controls with the current strings.
    void Rebuild();

    QToolButton* DateButton() const { return m_date; }
    QLabel* ZoomPane() const { return m_zoomPane; }
    QSlider* ZoomSlider() const { return m_slider; }
    // Shows a note beside the date for a few seconds.
    void ShowNote(const QString& text);
    QString Note() const;

    // The help context of the element at a point of the bar.
    int HelpHitTest(const QPoint& pos) const;

Q_SIGNALS:
    // The user moved the slider (or pressed a zoom button).
    void ZoomSliderMoved(int position);

private:
    CCommandTable& m_commands;
    QWidget* m_holder = nullptr;
    QToolButton* m_date = nullptr;
    QLabel* m_zoomPane = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_note = nullptr;
    QTimer* m_noteTimer;
};
