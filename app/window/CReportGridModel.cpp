/*
 * Keeps the rows and header texts of a report table and tells attached views about each change
 * before and after it is made. Added rows go to the end and receive a key from a counter that is
 * not reset when rows are removed. Sorting reorders the stored rows themselves, so a row number
 * holds only until the next sort or removal, while persistent indexes are moved along.
 */
#include "app/window/CReportGridModel.h"

#include <algorithm>
#include <numeric>

namespace {

// Negative, zero or positive as a sorts before, with or after b.
int CompareCells(const QString& a, const QString& b)
{
    bool aNumber = false, bNumber = false;
    const qlonglong x = a.toLongLong(&aNumber);
    const qlonglong y = b.toLongLong(&bNumber);
    // As numbers 9 sorts before 10; as texts it would come after. If either text is no whole
    // number, both are compared as texts.
    if (aNumber && bNumber)
        return x < y ? -1 : x > y ? 1 : 0;
    return QString::localeAwareCompare(a, b);
}

} // namespace

void CReportGridModel::SetHeaders(const QStringList& headers)
{
    beginResetModel();
    m_headers = headers;
    endResetModel();
}

void CReportGridModel::AddRows(std::vector<CReportGridRow> rows)
{
    // An empty list would give beginInsertRows() a last row before the first.
    if (rows.empty())
        return;
    const int first = static_cast<int>(m_rows.size());
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    for (CReportGridRow& row : rows) {
        row.key = m_nextKey++;
        m_rows.push_back(std::move(row));
    }
    endInsertRows();
}

void CReportGridModel::RemoveRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void CReportGridModel::RemoveAllRows()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int CReportGridModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children; otherwise a tree view would be told that each row contains the whole
    // table again.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CReportGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant CReportGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    const QStringList& cells = Row(index.row()).cells;
    return index.column() < cells.size() ? cells[index.column()] : QString();
}

QVariant CReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return {};
    return m_headers[section];
}

void CReportGridModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> sortedRows(m_rows.size());
    std::iota(sortedRows.begin(), sortedRows.end(), 0);
    const auto cell = [&](int row) { return column < m_rows[row].cells.size() ? m_rows[row].cells[column] : QString(); };
    // Descending turns the comparison round instead of reversing the result, which keeps rows with
    // equal cells in order.
    std::stable_sort(sortedRows.begin(), sortedRows.end(), [&](int a, int b) {
        const int compared = CompareCells(cell(a), cell(b));
        return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    });
    std::vector<CReportGridRow> sorted;
    sorted.reserve(m_rows.size());
    std::vector<int> newRowOf(m_rows.size());
    for (size_t i = 0; i < sortedRows.size(); ++i) {
        // For cells b, c, a ascending, sortedRows is 2, 0, 1 and newRowOf becomes 1, 2, 0: old row
        // 0 is now row 1.
        newRowOf[static_cast<size_t>(sortedRows[i])] = static_cast<int>(i);
        sorted.push_back(std::move(m_rows[static_cast<size_t>(sortedRows[i])]));
    }
    m_rows = std::move(sorted);
    // Read after layoutAboutToBeChanged, during which a selection may be turned into persistent
    // indexes. Without the remapping they would stay at the old row numbers.
    QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    for (const QModelIndex& index : from)
        to.append(this->index(newRowOf[static_cast<size_t>(index.row())], index.column()));
    changePersistentIndexList(from, to);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
