#pragma once

#include <QFrame>
#include <QPointer>
#include <QTimer>

class QLabel;

// The footnote pop-up: a small frameless window showing one footnote's
// text. At most one exists in the process; it closes when another opens,
// on any scroll of a book view, and shortly after the pointer has left both
// the footnote mark and the pop-up.
class CCPopupWindow : public QFrame {
    Q_OBJECT
public:
    // Closes the open pop-up and opens one with the text at a screen point.
    static CCPopupWindow* Open(QWidget* owner, const QString& text, const QPoint& globalPos, int footnoteId);
    // The open pop-up, or null.
    static CCPopupWindow* Current();
    static void CloseCurrent();

    int FootnoteId() const { return m_footnoteId; }
    QString Text() const;

    // Stays open until told otherwise (the pointer is back on the mark).
    void KeepOpen();
    // Closes at the first moment the pointer is not over the pop-up.
    void CloseWhenLeft();
    bool IsClosing() const { return m_closeTimer.isActive(); }

    ~CCPopupWindow() override;

private:
    CCPopupWindow(QWidget* owner, const QString& text, int footnoteId);

    void OnCloseTick();

    static QPointer<CCPopupWindow> s_current;
    QLabel* m_label = nullptr;
    QTimer m_closeTimer;
    int m_footnoteId = 0;
};
