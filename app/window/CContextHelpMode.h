#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

// Click-for-help mode: while it runs the cursor is the What's This cursor
// and the next mouse click names the widget to explain instead of acting
// on it. A left click chooses; Esc or any other button leaves the mode
// without a choice.
class CContextHelpMode : public QObject {
    Q_OBJECT
public:
    explicit CContextHelpMode(QObject* parent = nullptr);
    ~CContextHelpMode() override;

    void Start();
    bool IsActive() const { return m_active; }

Q_SIGNALS:
    // The widget clicked and the point of the click in its coordinates.
    void Chosen(QWidget* widget, const QPoint& pos);
    void Cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Leaves the mode; the filter stays until the choosing click is over.
    void Stop();
    void Finish();

    bool m_active = false;
    // The click that ended the mode: its release and double click are swallowed too.
    QPointer<QWidget> m_swallowTarget;
};
