#pragma once

#include "search/window/CReportGridModel.h"
#include "render/print/GridPrintHtml.h"

#include <QTreeView>

#include <functional>
#include <vector>

class QCheckBox;
class QMenu;

// A column of a report grid: header text, initial width in pixels (widened
// to fit the header text) and whether it starts hidden.
struct CReportGridColumn {
    QString header;
    int width = 100;
    bool hidden = false;
};

// A report grid: rows of cells that carry a book id, columns the user can
// resize, move, sort by and show or hide in a field chooser, several rows
// selectable, an optional row filter, and a column layout kept in the user
// settings under a name. Optionally rows are grouped by the values of some
// columns (chosen in the header's context menu or a CReportGroupByBox) and
// each row shows a preview band of text under its cells. Rows can be
// completed lazily: the details filler runs when a row is first drawn (or
// its cells are needed for sorting, grouping or copying), the preview
// filler when its band is first drawn.
class CReportGridCtrl : public QTreeView {
    Q_OBJECT
public:
    // Given a row and the texts of its shown columns (in their order on
    // screen), tells whether the row is shown.
    using RowFilter = std::function<bool(const CReportGridRow& row, const QStringList& visibleCells)>;

    explicit CReportGridCtrl(QWidget* parent = nullptr);
    ~CReportGridCtrl() override;

    void SetColumns(const std::vector<CReportGridColumn>& columns);
    // New header texts for the same columns; the layout stays.
    void SetHeaderTexts(const QStringList& headers);
    int ColumnCount() const { return m_model->columnCount(); }
    bool IsColumnShown(int column) const;
    // The last shown column cannot be hidden.
    void SetColumnShown(int column, bool shown);

    // The preview band's least height; it takes three lines of the grid's font.
    static constexpr int kPreviewHeight = 45;
    int PreviewHeight() const;

    void AddRows(std::vector<CReportGridRow> rows);
    void RemoveRow(int row);
    void RemoveAllRows();
    int RowCount() const { return m_model->RowCount(); }
    const CReportGridRow& Row(int row) const { return m_model->Row(row); }
    bool IsRowShown(int row) const;
    QStringList VisibleCells(int row) const;
    QModelIndex IndexOfRow(int row) const { return m_model->IndexOfRow(row); }

    void SetDetailsFiller(CReportGridModel::RowFiller filler) { m_model->SetDetailsFiller(std::move(filler)); }
    void SetPreviewFiller(CReportGridModel::RowFiller filler) { m_model->SetPreviewFiller(std::move(filler)); }
    // The row's preview text, filled first when needed.
    QString PreviewText(int row);
    void SetPreviewShown(bool shown);
    bool IsPreviewShown() const { return m_previewShown; }

    // Grouping is offered in the header's context menu once enabled.
    void SetGroupingEnabled(bool enabled) { m_groupingEnabled = enabled; }
    void SetGroupColumns(const QList<int>& columns);
    const QList<int>& GroupColumns() const { return m_model->GroupColumns(); }
    void AddGroupColumn(int column);
    void RemoveGroupColumn(int column);
    QString HeaderText(int column) const;
    // The header's context menu for a column (-1 for none).
    void FillHeaderMenu(QMenu& menu, int column);

    // The shown cells of the selected rows, tab-separated, a line a row.
    QString SelectedRowsText();
    // The grid as it is printed: visible columns, groups, shown rows and
    // their preview texts.
    GridPrintTable PrintTable();

    // Selected rows in ascending order, and the book ids they carry (rows
    // without a book are skipped).
    QList<int> SelectedRows() const;
    std::vector<int> SelectedBookIds() const;
    // Selects the first shown row of the book and scrolls it into view;
    // false when no shown row carries it.
    bool SelectBook(int bookId);

    // The filter is asked again for every row now and for every row added
    // later; an empty filter shows every row. Hidden rows are unselected.
    void SetRowFilter(RowFilter filter);
    void ApplyRowFilter();

    // The field chooser: a small window with one check box per column.
    QWidget* FieldChooser() const { return m_chooser; }
    void ToggleFieldChooser();
    void SetFieldChooserShown(bool shown);

    void SaveLayout(const QString& name) const;
    // Keeps the initial layout when nothing fitting is stored under the name.
    // The grouping and the sorting are kept with the columns.
    void RestoreLayout(const QString& name);

Q_SIGNALS:
    // A row was double-clicked, or Enter pressed on it (its grid row).
    void RowActivated(int row);
    void RowSelectionChanged();
    // A column was shown or hidden: the visible cells changed.
    void ColumnsShownChanged();
    void GroupingChanged();
    // The user closed the field chooser window.
    void FieldChooserClosed();

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The least width a column needs to show its caption.
    int HeaderWidth(const QString& text) const;
    void SortBy(int column, Qt::SortOrder order);
    // Expands the groups and lets group rows span the grid.
    void ShowGroups();
    void FillFieldChooser();
    void ApplyFilterTo(int row);
    void HideColumn(int column, bool hidden);
    int ColumnWidth(int column) const;

    CReportGridModel* m_model;
    QWidget* m_chooser;
    std::vector<QCheckBox*> m_chooserBoxes;
    RowFilter m_filter;
    // The width of each column as it was when last shown (the header knows
    // no width for a hidden column).
    std::vector<int> m_widths;
    // The last sort, -1 before the first.
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_previewShown = false;
    bool m_groupingEnabled = false;
};
