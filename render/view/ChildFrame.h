#pragma once

#include <QMdiSubWindow>

class CVeskLib3View;

// The window of a book in the main window's document area. It keeps the
// book's title as its caption and tells the main frame when it is
// activated or deactivated, so that the contents panes follow.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CChildFrame(QWidget* parent = nullptr);

    const QString& Title() const { return m_title; }
    void SetTitle(const QString& title);

    CVeskLib3View* View() const;

private:
    QString m_title;
};
