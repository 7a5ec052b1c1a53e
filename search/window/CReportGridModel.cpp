/*
 * Keeps the report rows in one flat vector and derives from it a tree of nodes, linked by their
 * numbers in a second vector, which views walk through model indexes. An index stores the node
 * number of its parent, not its own, so the node behind an index is found among the parent's
 * children. Changes to rows or grouping are made first, then the whole tree is built again, which
 * makes old node numbers meaningless. Sorting and regrouping therefore carry persistent indexes
 * over by row key or by the path of group values.
 */
#include "search/window/CReportGridModel.h"

#include "base/IsolatedText.h"
#include "base/LanguageDigits.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace {

// Negative, zero or positive as a sorts before, with or after b.
int CompareCells(const QString& a, const QString& b)
{
    // Numbers shown in the interface's digits sort as numbers too.
    bool aNumber = false, bNumber = false;
    // A text that is empty, has other characters in it or is too large fails to parse and clears
    // its flag.
    const qlonglong x = LanguageDigits::Western(a).toLongLong(&aNumber);
    const qlonglong y = LanguageDigits::Western(b).toLongLong(&bNumber);
    // Both cells must be numbers: 9 then sorts before 10. When just one parses, the pair is
    // compared as text.
    if (aNumber && bNumber)
        return x < y ? -1 : x > y ? 1 : 0;
    return QString::localeAwareCompare(a, b);
}

} // namespace

// The grouping is dropped because its column numbers belong to the old headers. The rows stay and
// come back as a flat list.
void CReportGridModel::SetHeaders(const QStringList& headers)
{
    beginResetModel();
    m_headers = headers;
    m_groupColumns.clear();
    BuildNodes();
    endResetModel();
}

void CReportGridModel::RenameHeaders(const QStringList& headers)
{
    // A list of another length would change the column count without the reset that views need, so
    // it is ignored.
    if (headers.size() != m_headers.size())
        return;
    m_headers = headers;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, static_cast<int>(m_headers.size()) - 1);
    // Group rows name their column.
    if (!m_groupColumns.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void CReportGridModel::AddRows(std::vector<CReportGridRow> rows)
{
    if (rows.empty())
        return;
    const auto append = [&] {
        for (CReportGridRow& row : rows) {
            // A key set by the caller is overwritten. Counting starts at 1, which leaves 0 free to
            // mean "no row" in Relayout.
            row.key = m_nextKey++;
            m_rows.push_back(std::move(row));
        }
        BuildNodes();
    };
    // Under a grouping the new rows may scatter over several groups or create new ones, so no
    // single inserted range describes them and the model is reset.
    if (!m_groupColumns.isEmpty()) {
        beginResetModel();
        append();
        endResetModel();
        return;
    }
    // Without grouping each row is a child of the root in vector order, so new rows go to the end,
    // unsorted. With 5 rows present and 3 added, the announced range is 5 to 7.
    const int first = static_cast<int>(m_rows.size());
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    append();
    endInsertRows();
}

// Takes the number of a grid row, not a position inside a group. Later rows move down by one
// number but keep their keys.
void CReportGridModel::RemoveRow(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    if (!m_groupColumns.isEmpty()) {
        beginResetModel();
        m_rows.erase(m_rows.begin() + row);
        BuildNodes();
        endResetModel();
        return;
    }
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    BuildNodes();
    endRemoveRows();
}

void CReportGridModel::RemoveAllRows()
{
    beginResetModel();
    // The key counter is not set back, so rows added later cannot be mistaken for removed ones.
    m_rows.clear();
    BuildNodes();
    endResetModel();
}

void CReportGridModel::EnsureDetails(int row)
{
    EnsureFilled(row, &CReportGridRow::detailsFilled, m_detailsFiller);
}

void CReportGridModel::EnsurePreview(int row)
{
    EnsureFilled(row, &CReportGridRow::previewFilled, m_previewFiller);
}

// The member pointer chooses which flag guards the filler, so details and preview share this code.
// The filler receives a reference into m_rows and must not add or remove rows while it runs.
void CReportGridModel::EnsureFilled(int row, bool CReportGridRow::*filled, const RowFiller& filler)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    CReportGridRow& target = m_rows[static_cast<size_t>(row)];
    if (target.*filled)
        return;
    // Set before the filler runs, so a filler that asks for the same row again returns at once. It
    // is also set when there is no filler, so fillers have to be installed before rows are
    // completed.
    target.*filled = true;
    if (filler)
        filler(target);
}

void CReportGridModel::EnsureAllDetails()
{
    // Looks first, so that repeated calls with complete rows send no change signal to the views.
    const bool missing = std::any_of(m_rows.begin(), m_rows.end(), [](const CReportGridRow& row) { return !row.detailsFilled; });
    if (!missing)
        return;
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row)
        EnsureDetails(row);
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void CReportGridModel::SetGroupColumns(const QList<int>& columns)
{
    QList<int> valid;
    // Keeps the given order, which is the nesting order. With four columns, 2, 7, 2, 0 becomes 2,
    // 0.
    for (const int column : columns) {
        if (column >= 0 && column < columnCount() && !valid.contains(column))
            valid.append(column);
    }
    if (valid == m_groupColumns)
        return;
    // Group values are whole cells: fill them before grouping by them.
    if (!valid.isEmpty())
        EnsureAllDetails();
    Relayout([&] { m_groupColumns = valid; });
}

int CReportGridModel::RowOf(const QModelIndex& index) const
{
    // An invalid index or one of another model also gives -1, the same answer as a group row.
    return index.isValid() && index.model() == this ? m_nodes[static_cast<size_t>(NodeOf(index))].row : -1;
}

QModelIndex CReportGridModel::IndexOfRow(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(m_nodeOfRow.size()))
        return {};
    return IndexOfNode(m_nodeOfRow[static_cast<size_t>(row)], column);
}

int CReportGridModel::RowsInGroup(const QModelIndex& index) const
{
    // A grid row counts as one, so the result is not zero for a valid index of this model.
    return index.isValid() ? CountRows(NodeOf(index)) : 0;
}

// Adds up the grid rows below a node through all nested groups; the recursion goes no deeper than
// the number of group columns plus the row itself.
int CReportGridModel::CountRows(int node) const
{
    const Node& n = m_nodes[static_cast<size_t>(node)];
    if (n.row >= 0)
        return 1;
    int count = 0;
    for (const int child : n.children)
        count += CountRows(child);
    return count;
}

QModelIndex CReportGridModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= columnCount() || row < 0)
        return {};
    const int parentNode = parent.isValid() ? NodeOf(parent) : 0;
    if (row >= static_cast<int>(m_nodes[static_cast<size_t>(parentNode)].children.size()))
        return {};
    // The third child of node 5 gets row 2 and id 5. Top-level indexes carry id 0, the root, which
    // parent() relies on to stop.
    return createIndex(row, column, static_cast<quintptr>(parentNode));
}

QModelIndex CReportGridModel::parent(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() == 0)
        return {};
    return IndexOfNode(static_cast<int>(index.internalId()), 0);
}

// Reverses createIndex: the id gives the parent node and the row picks its child. An invalid index
// stands for the root, so rowCount() without a parent counts the top level. Nothing is
// range-checked here, so the index must come from the present tree.
int CReportGridModel::NodeOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return 0;
    return m_nodes[index.internalId()].children[static_cast<size_t>(index.row())];
}

QModelIndex CReportGridModel::IndexOfNode(int node, int column) const
{
    // Covers the root, which has no index, and the -1 that FindGroup returns for a group that is
    // gone.
    if (node <= 0)
        return {};
    const Node& n = m_nodes[static_cast<size_t>(node)];
    return createIndex(n.position, column, static_cast<quintptr>(n.parent));
}

int CReportGridModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention children hang from column 0 alone.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return static_cast<int>(m_nodes[static_cast<size_t>(NodeOf(parent))].children.size());
}

int CReportGridModel::columnCount(const QModelIndex&) const
{
    return static_cast<int>(m_headers.size());
}

QString CReportGridModel::Cell(int row, int column) const
{
    const QStringList& cells = Row(row).cells;
    // A row may have fewer cells than there are headers; the missing ones read as empty. The
    // column must not be negative.
    return column < cells.size() ? cells[column] : QString();
}

QVariant CReportGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const Node& node = m_nodes[static_cast<size_t>(NodeOf(index))];
    if (node.row >= 0)
        return Cell(node.row, index.column());
    // A group row spans the grid: its text is in every column. The value is
    // isolated, so that an Arabic title keeps the count after it in a
    // left-to-right line (and the other way round).
    const int depth = static_cast<int>(GroupPath(NodeOf(index)).size()) - 1;
    // The depth chooses the column to name: a group directly under the root has a path of one
    // value, hence depth 0 and the first group column.
    return QStringLiteral("%1: %2 (%3)")
        .arg(m_headers.value(m_groupColumns.value(depth)), IsolatedText(node.value))
        .arg(LanguageDigits::Interface(CountRows(NodeOf(index))));
}

QVariant CReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return {};
    return m_headers[section];
}

void CReportGridModel::BuildNodes()
{
    // Node 0 is the root and exists even without rows, so lookups for an invalid index always find
    // a node.
    m_nodes.assign(1, Node{});
    m_nodeOfRow.assign(m_rows.size(), 0);
    // The group of each path of values, made on first use.
    std::map<std::pair<int, QString>, int> groups;
    // Grouped by one column with the values A, B, A, row 0 makes group 1 and leaf 2, row 1 makes
    // group 3 and leaf 4, and row 2 joins group 1 as leaf 5.
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row) {
        int parent = 0;
        for (const int column : std::as_const(m_groupColumns)) {
            const QString value = Cell(row, column);
            // The parent is part of the map key, so the same value under two outer groups makes
            // two groups. The size of m_nodes is the number the new node gets when it is pushed
            // below.
            auto [it, added] = groups.try_emplace({parent, value}, static_cast<int>(m_nodes.size()));
            if (added) {
                Node group;
                group.parent = parent;
                group.value = value;
                m_nodes.push_back(group);
                // The parent is looked up by number again because the push may have moved the
                // nodes in memory.
                m_nodes[static_cast<size_t>(parent)].children.push_back(it->second);
            }
            parent = it->second;
        }
        Node leaf;
        leaf.parent = parent;
        leaf.row = row;
        m_nodeOfRow[static_cast<size_t>(row)] = static_cast<int>(m_nodes.size());
        m_nodes[static_cast<size_t>(parent)].children.push_back(static_cast<int>(m_nodes.size()));
        m_nodes.push_back(leaf);
    }
    for (Node& node : m_nodes) {
        // Groups in the order of their values; rows keep the sorted order.
        if (node.row < 0 && !node.children.empty() && m_nodes[static_cast<size_t>(node.children.front())].row < 0) {
            // The first child speaks for all, since a node holds either groups or rows. Groups
            // stand in ascending order even when the rows are sorted descending.
            std::stable_sort(node.children.begin(), node.children.end(), [this](int a, int b) {
                return CompareCells(m_nodes[static_cast<size_t>(a)].value, m_nodes[static_cast<size_t>(b)].value) < 0;
            });
        }
        // Numbered after the sort, because IndexOfNode hands the position out as the index's row.
        for (size_t i = 0; i < node.children.size(); ++i)
            m_nodes[static_cast<size_t>(node.children[i])].position = static_cast<int>(i);
    }
}

QStringList CReportGridModel::GroupPath(int node) const
{
    QStringList path;
    // Walks up to the root and prepends, so the outermost value comes first, as FindGroup expects.
    for (; node > 0; node = m_nodes[static_cast<size_t>(node)].parent)
        path.prepend(m_nodes[static_cast<size_t>(node)].value);
    return path;
}

int CReportGridModel::FindGroup(const QStringList& path) const
{
    int node = 0;
    for (const QString& value : path) {
        const auto& children = m_nodes[static_cast<size_t>(node)].children;
        // The test for a group matters because grid rows have an empty value and would otherwise
        // match an empty group value.
        const auto found = std::find_if(children.begin(), children.end(), [&](int child) {
            return m_nodes[static_cast<size_t>(child)].row < 0 && m_nodes[static_cast<size_t>(child)].value == value;
        });
        if (found == children.end())
            return -1;
        node = *found;
    }
    return node;
}

void CReportGridModel::Relayout(const std::function<void()>& change)
{
    Q_EMIT layoutAboutToBeChanged();
    // Read after the signal, since views may create persistent indexes in answer to it.
    const QModelIndexList from = persistentIndexList();
    struct Place {
        quint64 key = 0;
        QStringList group;
    };
    std::vector<Place> places;
    for (const QModelIndex& index : from) {
        // Keys and paths are taken from the old tree, so this loop has to finish before the change
        // runs.
        const int row = RowOf(index);
        places.push_back(row >= 0 ? Place{Row(row).key, {}} : Place{0, GroupPath(NodeOf(index))});
    }
    change();
    BuildNodes();
    std::map<quint64, int> rowOfKey;
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row)
        rowOfKey[Row(row).key] = row;
    QModelIndexList to;
    for (int i = 0; i < from.size(); ++i) {
        const Place& place = places[static_cast<size_t>(i)];
        const auto found = rowOfKey.find(place.key);
        // Key 0 marks a group row, which is looked up by its values. If the new grouping has no
        // such path, the index becomes invalid.
        if (place.key != 0)
            to.append(found != rowOfKey.end() ? IndexOfRow(found->second, from[i].column()) : QModelIndex());
        else
            to.append(IndexOfNode(FindGroup(place.group), from[i].column()));
    }
    // Must come before layoutChanged, when views go back to their persistent indexes.
    changePersistentIndexList(from, to);
    Q_EMIT layoutChanged();
}

void CReportGridModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    // Unfilled rows may lack the cells to compare.
    EnsureAllDetails();
    Relayout([&] {
        std::vector<int> sortedRows(m_rows.size());
        std::iota(sortedRows.begin(), sortedRows.end(), 0);
        std::stable_sort(sortedRows.begin(), sortedRows.end(), [&](int a, int b) {
            const int compared = CompareCells(Cell(a, column), Cell(b, column));
            // Descending order turns the comparison round instead of reversing the result, so
            // equal rows keep their order in both directions.
            return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
        });
        std::vector<CReportGridRow> sorted;
        sorted.reserve(m_rows.size());
        // Each row number occurs once in sortedRows, so no row is moved from twice.
        for (const int row : sortedRows)
            sorted.push_back(std::move(m_rows[static_cast<size_t>(row)]));
        m_rows = std::move(sorted);
    });
}
