#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QProgressDialog;
class QWidget;

// The progress window of long work that runs on the user-interface thread
// (find in book, search, rebuilding the index): a bar from 0 to 100, shown
// when the work lasts, and the means to stop it. While the window exists
// the events of the program are processed now and then, so that it is drawn
// and its Cancel button (or another stop control, such as the search pane's
// Stop button) can be pressed; every other mouse click, key and window
// close is held back until the work is over, so that nothing the work
// relies on changes under it.
class CProgressWindow : public QObject {
    Q_OBJECT
public:
    // cancelText: the caption of the window's own Cancel button, none when
    // empty. stopControl: another control that may be pressed meanwhile.
    CProgressWindow(QWidget* owner, const QString& caption, const QString& label, const QString& cancelText = {},
                    QWidget* stopControl = nullptr);
    ~CProgressWindow() override;

    // The label shows from the next time the program draws (SetPercent), so
    // work may set it for every step at little cost.
    void SetLabel(const QString& label);
    // Moves the bar and, now and then, lets the program draw and take the
    // stop controls.
    void SetPercent(int percent);
    // Whether Cancel was pressed since the last call.
    bool TakeCancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MayReceive(QObject* receiver) const;

    QPointer<QProgressDialog> m_dialog;
    QPointer<QWidget> m_stopControl;
    QElapsedTimer m_sinceEvents;
    std::optional<QString> m_pendingLabel;
    bool m_cancelled = false;
};
