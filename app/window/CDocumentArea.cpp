#include "app/window/CDocumentArea.h"

#include "base/IsolatedText.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>

CDocumentArea::CDocumentArea(QWidget* parent)
    : QWidget(parent)
    , m_splitter(new QSplitter(Qt::Horizontal, this))
{
    m_splitter->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
    m_activeGroup = AddGroup(0);
    // Every group keeps a window active of its own; the group the user
    // works in is the one that has the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (QMdiArea* group : Groups()) {
            if (now && group->isAncestorOf(now)) {
                ActivateGroup(group);
                return;
            }
        }
    });
}

CDocumentArea::~CDocumentArea()
{
    // The groups and their windows die after this body; what they report
    // on the way must not reach a half-destroyed area.
    disconnect(qApp, nullptr, this, nullptr);
    for (QMdiArea* group : Groups()) {
        group->disconnect(this);
        group->viewport()->removeEventFilter(this);
        if (auto* bar = group->findChild<QTabBar*>())
            bar->removeEventFilter(this);
    }
}

QMdiArea* CDocumentArea::AddGroup(int index)
{
    auto* group = new QMdiArea;
    group->setViewMode(QMdiArea::TabbedView);
    group->setTabsClosable(true);
    group->setTabsMovable(false);
    group->setDocumentMode(true);
    group->setBackground(m_background);
    // A window leaving the group (closed, deleted or moved) may empty it.
    group->viewport()->installEventFilter(this);
    if (auto* bar = group->findChild<QTabBar*>()) {
        bar->installEventFilter(this);
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(bar, &QTabBar::customContextMenuRequested, this, [this, bar](const QPoint& pos) {
            QMdiSubWindow* window = TabWindow(bar, bar->tabAt(pos));
            if (!window)
                return;
            SetActiveSubWindow(window);
            // The menu opens after the tab bar has finished with the click: its
            // choice may move the window and remove the group the bar belongs to.
            const QPoint global = bar->mapToGlobal(pos);
            QMetaObject::invokeMethod(this, [this, global] { Q_EMIT TabMenuRequested(global); }, Qt::QueuedConnection);
        });
    }
    connect(group, &QMdiArea::subWindowActivated, this, [this, group](QMdiSubWindow* window) {
        if (window)
            m_activeGroup = group;
        NoteActivation();
    });
    m_splitter->insertWidget(index, group);
    return group;
}

QMdiSubWindow* CDocumentArea::AddSubWindow(QWidget* widget)
{
    QMdiSubWindow* window = ActiveGroup()->addSubWindow(widget);
    window->installEventFilter(this);
    // The group sets a tab's text from its window's title, after the change.
    connect(window, &QWidget::windowTitleChanged, this, [this] {
        QMetaObject::invokeMethod(this, &CDocumentArea::ShowTabTitles, Qt::QueuedConnection);
    });
    QMetaObject::invokeMethod(this, &CDocumentArea::ShowTabTitles, Qt::QueuedConnection);
    m_order.removeIf([](const QPointer<QMdiSubWindow>& known) { return known.isNull(); });
    m_order.append(window);
    return window;
}

QList<QMdiSubWindow*> CDocumentArea::SubWindows() const
{
    QList<QMdiSubWindow*> windows;
    for (const QPointer<QMdiSubWindow>& window : m_order) {
        if (window && GroupOf(window))
            windows.append(window);
    }
    return windows;
}

QMdiSubWindow* CDocumentArea::ActiveSubWindow() const
{
    // The current window stays while a dialog or another program has the
    // focus; before the frame was ever active, the window on top counts.
    QMdiArea* group = ActiveGroup();
    if (QMdiSubWindow* window = group->currentSubWindow())
        return window;
    const QList<QMdiSubWindow*> stacked = group->subWindowList(QMdiArea::StackingOrder);
    return stacked.isEmpty() ? nullptr : stacked.constLast();
}

void CDocumentArea::SetActiveSubWindow(QMdiSubWindow* window)
{
    QMdiArea* group = window ? GroupOf(window) : nullptr;
    if (!group)
        return;
    m_activeGroup = group;
    group->setActiveSubWindow(window);
    // Keyboard focus left in another group would make that group active
    // again on the next focus change (a menu closing, the frame activated).
    QWidget* focus = this->window()->focusWidget();
    QMdiArea* focusGroup = nullptr;
    for (QMdiArea* other : Groups()) {
        if (focus && other->isAncestorOf(focus))
            focusGroup = other;
    }
    if (focusGroup && focusGroup != group)
        window->widget()->setFocus();
    NoteActivation();
}

void CDocumentArea::CloseAllSubWindows()
{
    for (QMdiArea* group : Groups())
        group->closeAllSubWindows();
}

void CDocumentArea::SetBackground(const QBrush& background)
{
    m_background = background;
    for (QMdiArea* group : Groups())
        group->setBackground(background);
}

QList<QMdiArea*> CDocumentArea::Groups() const
{
    QList<QMdiArea*> groups;
    for (int i = 0; i < m_splitter->count(); ++i) {
        if (auto* group = qobject_cast<QMdiArea*>(m_splitter->widget(i)))
            groups.append(group);
    }
    return groups;
}

QMdiArea* CDocumentArea::GroupOf(const QMdiSubWindow* window) const
{
    for (QMdiArea* group : Groups()) {
        if (group->subWindowList().contains(const_cast<QMdiSubWindow*>(window)))
            return group;
    }
    return nullptr;
}

Qt::Orientation CDocumentArea::GroupDirection() const
{
    return m_splitter->orientation();
}

QMdiArea* CDocumentArea::ActiveGroup() const
{
    if (m_activeGroup && m_splitter->indexOf(m_activeGroup) >= 0)
        return m_activeGroup;
    return qobject_cast<QMdiArea*>(m_splitter->widget(0));
}

int CDocumentArea::GroupFlags() const
{
    QMdiArea* group = ActiveGroup();
    if (!ActiveSubWindow())
        return 0;
    const int groups = m_splitter->count();
    const int index = m_splitter->indexOf(group);
    int flags = 0;
    // A window alone in its group has no new group to go to; once split,
    // every group runs in the direction of the first split.
    if (group->subWindowList().size() > 1) {
        if (groups == 1 || GroupDirection() == Qt::Horizontal)
            flags |= NewVerticalGroup;
        if (groups == 1 || GroupDirection() == Qt::Vertical)
            flags |= NewHorizontalGroup;
    }
    if (index > 0)
        flags |= PreviousGroup;
    if (index + 1 < groups)
        flags |= NextGroup;
    return flags;
}

bool CDocumentArea::MoveToNewGroup(Qt::Orientation direction)
{
    const int flag = direction == Qt::Horizontal ? NewVerticalGroup : NewHorizontalGroup;
    QMdiSubWindow* window = ActiveSubWindow();
    if (!window || !(GroupFlags() & flag))
        return false;
    const int index = m_splitter->indexOf(ActiveGroup());
    m_splitter->setOrientation(direction);
    QList<int> sizes = m_splitter->sizes();
    QMdiArea* group = AddGroup(index + 1);
    // The new group takes half the room of the group the window leaves
    // (before the area was ever laid out the splitter shares it out itself).
    if (!sizes.contains(0)) {
        const int half = sizes[index] / 2;
        sizes[index] -= half;
        sizes.insert(index + 1, half);
        m_splitter->setSizes(sizes);
    }
    MoveWindow(window, group);
    return true;
}

bool CDocumentArea::MoveToGroup(int step)
{
    QMdiSubWindow* window = ActiveSubWindow();
    const int target = m_splitter->indexOf(ActiveGroup()) + step;
    if (!window || step == 0 || target < 0 || target >= m_splitter->count())
        return false;
    MoveWindow(window, qobject_cast<QMdiArea*>(m_splitter->widget(target)));
    return true;
}

void CDocumentArea::MoveWindow(QMdiSubWindow* window, QMdiArea* target)
{
    // The window goes straight from one group's viewport to the other's, so
    // it never leaves this top-level window: its contents (a web view among
    // them) are neither destroyed nor reloaded. The group it leaves drops
    // its tab on the child-removed event.
    target->addSubWindow(window);
    ShowTabTitles();
    // The window arrives still marked maximized, but its new group has not
    // maximized it: without a real change of state it would drop to a framed
    // window at the group's next resize.
    window->showNormal();
    window->showMaximized();
    m_activeGroup = target;
    target->setActiveSubWindow(window);
    RemoveEmptyGroups();
}

void CDocumentArea::RemoveEmptyGroups()
{
    for (int i = m_splitter->count() - 1; i >= 0 && m_splitter->count() > 1; --i) {
        auto* group = qobject_cast<QMdiArea*>(m_splitter->widget(i));
        if (!group || !group->subWindowList().isEmpty())
            continue;
        if (group == m_activeGroup)
            m_activeGroup = qobject_cast<QMdiArea*>(m_splitter->widget(i > 0 ? i - 1 : 1));
        group->disconnect(this);
        group->hide();
        // Out of the splitter at once; deleted later, as this may run while
        // one of its own widgets is handling an event.
        group->setParent(this);
        group->deleteLater();
    }
    NoteActivation();
}

void CDocumentArea::ActivateGroup(QMdiArea* group)
{
    if (!group || group == m_activeGroup)
        return;
    m_activeGroup = group;
    NoteActivation();
}

void CDocumentArea::ShowTabTitles()
{
    // A title is shown as it stands, set apart for direction.
    for (QMdiArea* group : Groups()) {
        QTabBar* bar = group->findChild<QTabBar*>();
        if (!bar)
            continue;
        for (int i = 0; i < bar->count(); ++i) {
            // A window without a title keeps the group's "(Untitled)".
            const QMdiSubWindow* window = TabWindow(bar, i);
            if (window && !window->windowTitle().isEmpty())
                bar->setTabText(i, IsolatedLabel(window->windowTitle()));
        }
    }
}

void CDocumentArea::NoteActivation()
{
    // With several groups, the tabs of the groups the commands do not act on are dimmed.
    QMdiArea* activeGroup = ActiveGroup();
    const bool several = m_splitter->count() > 1;
    for (QMdiArea* group : Groups()) {
        QTabBar* bar = group->findChild<QTabBar*>();
        if (!bar)
            continue;
        const QColor color = several && group != activeGroup ? bar->palette().color(QPalette::Disabled, QPalette::WindowText) : QColor();
        for (int i = 0; i < bar->count(); ++i)
            bar->setTabTextColor(i, color);
    }
    QMdiSubWindow* active = ActiveSubWindow();
    if (active == m_lastActive)
        return;
    m_lastActive = active;
    Q_EMIT ActiveSubWindowChanged();
}

CDocumentArea::Layout CDocumentArea::SaveLayout() const
{
    return {m_splitter->saveState(), ActiveSubWindow()};
}

void CDocumentArea::RestoreLayout(const Layout& layout)
{
    m_splitter->restoreState(layout.groups);
    if (layout.active)
        SetActiveSubWindow(layout.active);
}

QMdiSubWindow* CDocumentArea::TabWindow(QTabBar* bar, int index) const
{
    // Tabs cannot be moved, so a group's tabs follow the order in which its
    // windows joined it.
    auto* group = qobject_cast<QMdiArea*>(bar->parentWidget());
    return group && index >= 0 ? group->subWindowList(QMdiArea::CreationOrder).value(index) : nullptr;
}

bool CDocumentArea::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(watched))
            Q_EMIT SubWindowClosing(window);
        return false;
    }
    if (event->type() == QEvent::ChildRemoved) {
        QMetaObject::invokeMethod(this, &CDocumentArea::RemoveEmptyGroups, Qt::QueuedConnection);
        return false;
    }
    if (auto* bar = qobject_cast<QTabBar*>(watched)) {
        // A tab bar lays out its tabs again for a new direction, but not
        // their close buttons; a style change makes it place both.
        if (event->type() == QEvent::LayoutDirectionChange) {
            QEvent relayout(QEvent::StyleChange);
            QCoreApplication::sendEvent(bar, &relayout);
        }
        HandleTabDrag(bar, event);
    }
    return false;
}

void CDocumentArea::HandleTabDrag(QTabBar* bar, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint pos = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress) {
        // A click on the tab already current in its group changes no window, but the group.
        ActivateGroup(qobject_cast<QMdiArea*>(bar->parentWidget()));
        if (mouse->button() == Qt::LeftButton)
            m_drag = {bar, bar->tabAt(pos), pos, false};
        return;
    }
    if (m_drag.bar != bar || m_drag.tab < 0)
        return;
    if (type == QEvent::MouseMove) {
        const bool outside = !bar->rect().contains(pos) && (pos - m_drag.start).manhattanLength() >= QApplication::startDragDistance();
        if (outside != m_drag.outside) {
            m_drag.outside = outside;
            if (outside)
                bar->setCursor(Qt::DragMoveCursor);
            else
                bar->unsetCursor();
        }
        return;
    }
    if (mouse->button() != Qt::LeftButton)
        return;
    const TabDrag drag = m_drag;
    m_drag = {};
    bar->unsetCursor();
    const QPoint global = mouse->globalPosition().toPoint();
    QMdiSubWindow* window = TabWindow(bar, drag.tab);
    if (!drag.outside || !window || !rect().contains(mapFromGlobal(global)))
        return;
    SetActiveSubWindow(window);
    // As with the tab menu, the choice runs once the tab bar is done with the release.
    QMetaObject::invokeMethod(this, [this, global] { Q_EMIT TabDropped(global); }, Qt::QueuedConnection);
}
