/*
 * Shows the grid's group columns as buttons and watches the mouse on the grid's header to catch a
 * column dropped on the box. A press notes the column, moves light the box up, and a release over
 * it ends the header's own drag and hands the column to the grid. The buttons follow the grid's
 * grouping signal, which makes Fill build them anew.
 */
#include "search/window/CReportGroupByBox.h"

#include "base/StringTable.h"
#include "search/window/CReportGridCtrl.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace {

constexpr int kIdsGroupByHint = 61811;

} // namespace

CReportGroupByBox::CReportGroupByBox(CReportGridCtrl& grid, QWidget* parent)
    : QFrame(parent)
    , m_grid(&grid)
    , m_headerViewport(grid.header()->viewport())
    , m_layout(new QHBoxLayout(this))
    , m_hint(new QLabel(this))
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    m_layout->setContentsMargins(6, 4, 6, 4);
    m_hint->setForegroundRole(QPalette::PlaceholderText);
    m_layout->addWidget(m_hint);
    m_layout->addStretch(1);
    // The filter sits on the viewport because that is the widget of a header view that receives
    // the mouse events.
    m_headerViewport->installEventFilter(this);
    // The box can outlive the grid, so code that uses m_grid later tests it for null.
    connect(&grid, &QObject::destroyed, this, [this] { m_grid = nullptr; });
    connect(&grid, &CReportGridCtrl::GroupingChanged, this, &CReportGroupByBox::Fill);
    RefreshTexts();
}

void CReportGroupByBox::RefreshTexts()
{
    m_hint->setText(LoadString(kIdsGroupByHint));
    Fill();
}

void CReportGroupByBox::Fill()
{
    // The loop runs over a list of its own, so deleting children is fine, and a deleted button
    // leaves the layout by itself.
    for (QToolButton* button : findChildren<QToolButton*>())
        delete button;
    if (!m_grid)
        return;
    const QList<int>& columns = m_grid->GroupColumns();
    m_hint->setVisible(columns.isEmpty());
    for (int i = 0; i < columns.size(); ++i) {
        const int column = columns[i];
        auto* button = new QToolButton(this);
        button->setText(m_grid->HeaderText(column));
        button->setAutoRaise(false);
        // Removing the column rebuilds the buttons: let the click finish first.
        connect(button, &QToolButton::clicked, this, [this, column] {
            // The grid may be gone by the time the queued call runs, hence the test inside it.
            QMetaObject::invokeMethod(this, [this, column] {
                if (m_grid)
                    m_grid->RemoveGroupColumn(column);
            }, Qt::QueuedConnection);
        });
        // Place 0 holds the hint and the stretch stays last, so the first button goes to place 1.
        m_layout->insertWidget(1 + i, button);
    }
}

bool CReportGroupByBox::IsOverBox(const QPoint& globalPos) const
{
    return isVisible() && rect().contains(mapFromGlobal(globalPos));
}

void CReportGroupByBox::SetHighlighted(bool on)
{
    setFrameShadow(on ? QFrame::Sunken : QFrame::Plain);
    setBackgroundRole(on ? QPalette::Midlight : QPalette::Window);
}

bool CReportGroupByBox::eventFilter(QObject* watched, QEvent* event)
{
    // Only mouse events use the grid: others come in while it is destroyed.
    if (m_releasing || watched != m_headerViewport)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        if (!m_grid)
            break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The logical index still names the same column after sections have been moved. A press
        // outside the sections gives -1, just like another mouse button.
        m_dragColumn = mouse->button() == Qt::LeftButton ? m_grid->header()->logicalIndexAt(mouse->position().toPoint()) : -1;
        m_pressPos = mouse->position().toPoint();
        break;
    }
    case QEvent::MouseMove:
        if (m_dragColumn >= 0)
            SetHighlighted(IsOverBox(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int column = m_dragColumn;
        // Cleared before the checks, so that a release elsewhere also ends the drag.
        m_dragColumn = -1;
        SetHighlighted(false);
        if (column < 0 || !m_grid || !IsOverBox(mouse->globalPosition().toPoint()))
            break;
        // End the header's own drag where it began, so no section moves.
        m_releasing = true;
        QWidget* viewport = m_headerViewport;
        const QPointF local(m_pressPos);
        // Both made-up events pass through this filter again, where m_releasing lets them go
        // straight to the header. The move back to the press point has to precede the release.
        QMouseEvent back(QEvent::MouseMove, local, viewport->mapToGlobal(local), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &back);
        QMouseEvent release(QEvent::MouseButtonRelease, local, viewport->mapToGlobal(local), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
        m_releasing = false;
        m_grid->AddGroupColumn(column);
        // The header has already had its release, so the real one is kept from it.
        return true;
    }
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}
