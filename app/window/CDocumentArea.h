#pragma once

#include <QBrush>
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class QSplitter;
class QTabBar;

// The document area: document windows shown as tabs in one or more tab
// groups, all side by side or all stacked. Each group is a tabbed QMdiArea;
// the active group is the one whose window was activated last. New windows
// join the active group; a group that loses its last window disappears,
// unless it is the only one.
class CDocumentArea : public QWidget {
    Q_OBJECT
public:
    // What the active tab may do.
    enum GroupFlag {
        NewVerticalGroup = 1,
        NewHorizontalGroup = 2,
        PreviousGroup = 4,
        NextGroup = 8,
    };

    // The arrangement of the groups (direction and sizes) and the active window.
    struct Layout {
        QByteArray groups;
        QPointer<QMdiSubWindow> active;
    };

    explicit CDocumentArea(QWidget* parent = nullptr);
    ~CDocumentArea() override;

    // Adds a window (or wraps a widget in one) to the active group.
    QMdiSubWindow* AddSubWindow(QWidget* widget);
    // Every document window of every group, in creation order.
    QList<QMdiSubWindow*> SubWindows() const;
    // The active group's current window.
    QMdiSubWindow* ActiveSubWindow() const;
    // Activates a window and its group.
    void SetActiveSubWindow(QMdiSubWindow* window);
    void CloseAllSubWindows();
    void SetBackground(const QBrush& background);

    // The groups in their order (left to right, or top to bottom).
    QList<QMdiArea*> Groups() const;
    QMdiArea* GroupOf(const QMdiSubWindow* window) const;
    // Qt::Horizontal while the groups stand side by side.
    Qt::Orientation GroupDirection() const;
    // GroupFlag bits for the active window.
    int GroupFlags() const;
    // Moves the active window to a new group after the active one; the
    // groups run in `direction` (Qt::Horizontal: a new vertical group).
    bool MoveToNewGroup(Qt::Orientation direction);
    // Moves the active window to the group `step` places away (-1 previous, +1 next).
    bool MoveToGroup(int step);

    Layout SaveLayout() const;
    void RestoreLayout(const Layout& layout);

Q_SIGNALS:
    // The active window changed (also when it moved to another group).
    void ActiveSubWindowChanged();
    // A document window is about to close.
    void SubWindowClosing(QMdiSubWindow* window);
    // A right click on a tab; its window is active by now.
    void TabMenuRequested(const QPoint& globalPos);
    // A tab was dragged out of its bar and dropped over the area; its window is active.
    void TabDropped(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMdiArea* AddGroup(int index);
    QMdiArea* ActiveGroup() const;
    QMdiSubWindow* TabWindow(QTabBar* bar, int index) const;
    void MoveWindow(QMdiSubWindow* window, QMdiArea* target);
    void RemoveEmptyGroups();
    void ActivateGroup(QMdiArea* group);
    // Dims the tabs of the other groups and reports a change of the active window.
    void NoteActivation();
    // Gives every tab its window's title, isolated and literal.
    void ShowTabTitles();
    void HandleTabDrag(QTabBar* bar, QEvent* event);

    QSplitter* m_splitter;
    QPointer<QMdiArea> m_activeGroup;
    QPointer<QMdiSubWindow> m_lastActive;
    QList<QPointer<QMdiSubWindow>> m_order;
    QBrush m_background;

    // A tab pressed with the left button, followed until it is released.
    struct TabDrag {
        QPointer<QTabBar> bar;
        int tab = -1;
        QPoint start;
        bool outside = false;
    } m_drag;
};
