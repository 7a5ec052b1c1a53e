#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// A row of a report grid: the texts of its cells and the book it stands for
// (0 for a row without a book). The key names the row for as long as the
// model lives and is never given to another row.
struct CReportGridRow {
    int bookId = 0;
    QStringList cells;
    quint64 key = 0;
};

// The rows and column headers of a report grid, sortable by any column.
class CReportGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetHeaders(const QStringList& headers);
    void AddRows(std::vector<CReportGridRow> rows);
    void RemoveRow(int row);
    void RemoveAllRows();
    const CReportGridRow& Row(int row) const { return m_rows.at(static_cast<size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Numbers compare as numbers, other texts in the user's collation; rows
    // with equal cells keep their order.
    void sort(int column, Qt::SortOrder order) override;

private:
    QStringList m_headers;
    std::vector<CReportGridRow> m_rows;
    quint64 m_nextKey = 1;
};
