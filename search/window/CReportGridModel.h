#pragma once

#include <QAbstractItemModel>
#include <QStringList>

#include <functional>
#include <vector>

// A row of a report grid: the texts of its cells, the book (0 for a row
// without a book) and item it stands for, and a preview text for the band
// under its cells. The key names the row for as long as the model lives and
// is never given to another row. Rows made with `detailsFilled` or
// `previewFilled` false are completed by the model's fillers when drawn.
struct CReportGridRow {
    int bookId = 0;
    QStringList cells;
    int itemNo = 0;
    QString preview = QString();
    bool detailsFilled = true;
    bool previewFilled = true;
    quint64 key = 0;
};

// The rows and column headers of a report grid, sortable by any column and
// optionally grouped by the values of some columns: a group row (one per
// value, nested in column order) holds the rows that share the value. Rows
// are numbered in their sorted order, whatever the grouping.
class CReportGridModel : public QAbstractItemModel {
public:
    using RowFiller = std::function<void(CReportGridRow& row)>;

    using QAbstractItemModel::QAbstractItemModel;

    void SetHeaders(const QStringList& headers);
    // New texts for the same columns (after a language switch).
    void RenameHeaders(const QStringList& headers);
    void AddRows(std::vector<CReportGridRow> rows);
    void RemoveRow(int row);
    void RemoveAllRows();
    const CReportGridRow& Row(int row) const { return m_rows.at(static_cast<size_t>(row)); }
    // The grid rows, whatever the grouping (rowCount() counts the top level).
    int RowCount() const { return static_cast<int>(m_rows.size()); }

    // Completes rows made with unfilled details or preview, once per row.
    void SetDetailsFiller(RowFiller filler) { m_detailsFiller = std::move(filler); }
    void SetPreviewFiller(RowFiller filler) { m_previewFiller = std::move(filler); }
    void EnsureDetails(int row);
    void EnsurePreview(int row);
    void EnsureAllDetails();

    // Columns grouped by, outermost first; invalid and repeated columns are
    // dropped.
    void SetGroupColumns(const QList<int>& columns);
    const QList<int>& GroupColumns() const { return m_groupColumns; }

    // The grid row of an index (-1 for a group row), and the index of a row.
    int RowOf(const QModelIndex& index) const;
    QModelIndex IndexOfRow(int row, int column = 0) const;
    bool IsGroup(const QModelIndex& index) const { return index.isValid() && RowOf(index) < 0; }
    // How many grid rows a group row holds.
    int RowsInGroup(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Numbers compare as numbers, other texts in the user's collation; rows
    // with equal cells keep their order.
    void sort(int column, Qt::SortOrder order) override;

private:
    // Runs the filler once per row, the first time the row needs it.
    void EnsureFilled(int row, bool CReportGridRow::*filled, const RowFiller& filler);
    // The root (node 0), a group or a grid row.
    struct Node {
        int parent = -1;
        int position = 0; // among the parent's children
        int row = -1;     // the grid row, -1 for the root and groups
        QString value;    // a group's value
        std::vector<int> children;
    };

    QString Cell(int row, int column) const;
    int NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOfNode(int node, int column) const;
    int CountRows(int node) const;
    // Builds the nodes from the rows and the grouping.
    void BuildNodes();
    // Changes the rows' order or grouping, keeping persistent indexes on the
    // same rows and groups.
    void Relayout(const std::function<void()>& change);
    QStringList GroupPath(int node) const;
    int FindGroup(const QStringList& path) const;

    QStringList m_headers;
    std::vector<CReportGridRow> m_rows;
    std::vector<Node> m_nodes{Node{}};
    std::vector<int> m_nodeOfRow;
    QList<int> m_groupColumns;
    RowFiller m_detailsFiller;
    RowFiller m_previewFiller;
    quint64 m_nextKey = 1;
};
