#pragma once

#include <QFrame>
#include <QPoint>
#include <QPointer>

class CReportGridCtrl;
class QHBoxLayout;
class QLabel;

// The group-by box of a report grid: a band above the grid that shows the
// columns the rows are grouped by, outermost first, as buttons. Dragging a
// column header into the box groups by that column; clicking a button
// removes its column from the grouping.
class CReportGroupByBox : public QFrame {
    Q_OBJECT
public:
    explicit CReportGroupByBox(CReportGridCtrl& grid, QWidget* parent = nullptr);

    // Reloads the hint and the buttons' captions.
    void RefreshTexts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    bool IsOverBox(const QPoint& globalPos) const;
    void SetHighlighted(bool on);

    // Null once the grid is gone.
    CReportGridCtrl* m_grid;
    QPointer<QWidget> m_headerViewport;
    QHBoxLayout* m_layout;
    QLabel* m_hint;
    // The header section pressed for a drag, -1 when none.
    int m_dragColumn = -1;
    QPoint m_pressPos;
    bool m_releasing = false;
};
