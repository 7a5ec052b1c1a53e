/*
 * A tree view shows rows of cells held by a grid model, optionally grouped, with a band of wrapped
 * preview text painted under the cells. Other methods name a row by its grid row number, which the
 * model translates to and from tree positions, and group lines have a negative number. Sorting,
 * grouping, adding rows and changing the shown columns lead back to the row filter, because it
 * judges a row by its visible cells. The header holds the column order, the hidden state and the
 * sort indicator, while m_widths remembers widths for hidden columns. SetColumns has to run before
 * columns are shown, hidden or restored, since it sizes m_widths.
 */
#include "search/window/CReportGridCtrl.h"

#include <functional>

#include "search/ReportGridLayout.h"
#include "base/StringTable.h"
#include "base/UserSettings.h"
#include "search/window/SortArrowStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kIdsGroupByField = 61810;

// The three keys put the layout under the grid's name, so "Results" would give "Results/Columns",
// "Results/Groups" and "Results/Sort". SaveLayout and RestoreLayout both build them here, which
// keeps the two in step.
QString LayoutKey(const QString& name)
{
    return name + QStringLiteral("/Columns");
}

QString GroupsKey(const QString& name)
{
    return name + QStringLiteral("/Groups");
}

QString SortKey(const QString& name)
{
    return name + QStringLiteral("/Sort");
}

// Row heights: a grid row is as high as its cells plus the preview band.
class CReportGridDelegate : public QStyledItemDelegate {
public:
    // The grid becomes the delegate's QObject parent and so deletes it. The const_cast is there
    // only because a parent must be a non-const pointer.
    CReportGridDelegate(const CReportGridCtrl& grid, const CReportGridModel& model)
        : QStyledItemDelegate(const_cast<CReportGridCtrl*>(&grid)), m_grid(grid), m_model(model) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Group lines have no preview, so they keep the plain height. The amount added here must
        // equal what drawRow takes off again, which is why both ask PreviewHeight().
        if (m_grid.IsPreviewShown() && !m_model.IsGroup(index))
            size.rheight() += m_grid.PreviewHeight();
        return size;
    }

private:
    const CReportGridCtrl& m_grid;
    const CReportGridModel& m_model;
};

// Draws text word-wrapped into a rectangle, whitespace runs and line feeds
// taken as one blank; a last line that cannot take all the rest ends in an
// ellipsis. The text runs in its own direction, whatever the interface's:
// right-to-left text is right-aligned and ordered from the right.
void DrawWrappedText(QPainter& painter, const QRect& rect, const QString& text)
{
    const QFontMetrics metrics(painter.font());
    const int lineHeight = metrics.lineSpacing();
    // At least one line is drawn, even into a rectangle lower than one line. A height of 45 with a
    // line spacing of 15 gives 3 lines; a height of 41 gives 2.
    const int maxLines = std::max(1, rect.height() / lineHeight);
    const QString flat = text.simplified();
    const Qt::LayoutDirection direction = flat.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    QTextLayout layout(flat, painter.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    std::vector<std::pair<int, int>> lines;
    layout.beginLayout();
    // The layout is used only to find where lines break; each entry is a start and a length in the
    // flattened text. Text beyond maxLines gets no entry and is picked up by the eliding of the
    // last line.
    for (QTextLine line = layout.createLine(); line.isValid() && static_cast<int>(lines.size()) < maxLines;
         line = layout.createLine()) {
        line.setLineWidth(rect.width());
        lines.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    // AlignAbsolute keeps left and right literal. Without it Qt would mirror the alignment for a
    // right-to-left painter and put the text on the wrong side.
    QTextOption lineOption(Qt::AlignVCenter | Qt::AlignAbsolute | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    lineOption.setTextDirection(direction);
    lineOption.setWrapMode(QTextOption::NoWrap);
    painter.setLayoutDirection(direction);
    for (size_t i = 0; i < lines.size(); ++i) {
        const QRect lineRect(rect.left(), rect.top() + static_cast<int>(i) * lineHeight, rect.width(), lineHeight);
        const bool last = i + 1 == lines.size();
        // The last line takes everything from its start to the end of the text, not just its own
        // part, so that elidedText can see there is more and add the ellipsis. If the rest fits,
        // it comes back unchanged.
        const QString shown = last ? metrics.elidedText(flat.mid(lines[i].first), Qt::ElideRight, rect.width())
                                   : flat.mid(lines[i].first, lines[i].second).trimmed();
        painter.drawText(QRectF(lineRect), shown, lineOption);
    }
}
} // namespace

CReportGridCtrl::CReportGridCtrl(QWidget* parent)
    : QTreeView(parent)
    , m_model(new CReportGridModel(this))
    , m_chooser(new QWidget(this, Qt::Tool))
{
    // Quran text carries marks (U+06D6-U+06ED) that the interface font may
    // lack; a mark drawn from another font than its letters breaks their
    // joining, so Arabic is drawn from fonts that have them all.
    QFont arabic = font();
    arabic.setFamilies({QFontInfo(arabic).family(), QStringLiteral("Noto Sans Arabic"), QStringLiteral("Amiri")});
    setFont(arabic);
    setModel(m_model);
    setItemDelegate(new CReportGridDelegate(*this, *m_model));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A widget does not take ownership of the style set on it, so the style is made a child of the
    // header and dies with it.
    auto* arrows = new SortArrowStyle(QApplication::style()->name());
    arrows->setParent(header());
    header()->setStyle(arrows);
    header()->setSectionsMovable(true);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(true);
    // The header turns its indicator round itself before it tells of the
    // click, so the order is decided from the last sort made here.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A first click on a column sorts ascending, a second one descending, a third ascending
        // again. Clicking another column starts over with ascending.
        const bool again = m_sortColumn == column;
        SortBy(column, again && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        // The menu stays empty when grouping is off or the click missed the columns, and then
        // nothing pops up.
        FillHeaderMenu(menu, header()->logicalIndexAt(pos));
        if (!menu.isEmpty())
            menu.exec(header()->mapToGlobal(pos));
    });
    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        // Group lines give a negative row, so double-clicking one activates nothing.
        const int row = m_model->RowOf(index);
        if (row >= 0)
            Q_EMIT RowActivated(row);
    });
    // This must come after setModel, which gives the view a new selection model; a connection to
    // the earlier one would report nothing.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CReportGridCtrl::RowSelectionChanged);
    // FillFieldChooser adds its boxes to this layout, so it has to exist before the first
    // SetColumns.
    m_chooser->setLayout(new QVBoxLayout);
    m_chooser->installEventFilter(this);
}

// Showing the indicator also marks the grid as sorted: AddRows and SaveLayout read the sort back
// from the header. m_sortColumn and m_sortOrder serve the next header click, so both records are
// set together here.
void CReportGridCtrl::SortBy(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, order);
    m_model->sort(column, order);
    ApplyRowFilter();
}

bool CReportGridCtrl::eventFilter(QObject* watched, QEvent* event)
{
    // Closed by its own title bar button, not by the program hiding it.
    if (watched == m_chooser && event->type() == QEvent::Close)
        Q_EMIT FieldChooserClosed();
    // The close event is only observed and goes on to the base class, so the chooser window still
    // closes.
    return QTreeView::eventFilter(watched, event);
}

void CReportGridCtrl::keyPressEvent(QKeyEvent* event)
{
    const int row = m_model->RowOf(currentIndex());
    // Enter on a data row is used up here. On a group line, or with no current row, the key goes
    // on to the tree view.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && row >= 0) {
        Q_EMIT RowActivated(row);
        return;
    }
    QTreeView::keyPressEvent(event);
}

void CReportGridCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = m_model->RowOf(index);
    if (row < 0 || !m_previewShown) {
        m_model->EnsureDetails(row);
        QTreeView::drawRow(painter, option, index);
        return;
    }
    m_model->EnsureDetails(row);
    m_model->EnsurePreview(row);
    QStyleOptionViewItem cells = option;
    // The row's rectangle includes the band, so the cells get the rest. With a row 70 high and a
    // band of 49, the cells are drawn in the upper 21 pixels and the band starts right below them.
    cells.rect.setHeight(option.rect.height() - PreviewHeight());
    QTreeView::drawRow(painter, cells, index);
    // The band spans the row from the tree's indentation to the right edge.
    const bool selected = selectionModel()->isSelected(index);
    // ShowGroups decorates the root only while rows are grouped, so an ungrouped grid has no
    // indent. With an indentation of 20 and two group columns the band is indented by 3 * 20 = 60.
    const int indent = indentation() * (rootIsDecorated() ? 1 : 0) * (1 + static_cast<int>(m_model->GroupColumns().size()));
    QRect band(option.rect.left(), cells.rect.bottom() + 1, option.rect.width(), PreviewHeight());
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    if (selected)
        painter->fillRect(band, palette().brush(group, QPalette::Highlight));
    band.adjust(indent + 8, 2, -8, -2);
    // The adjustment above took the indent off the left, but a right-to-left tree indents from the
    // right. With a row 400 wide and an indent of 40, the band moves from 48..391 to 8..351.
    if (layoutDirection() == Qt::RightToLeft)
        band.translate(-indent, 0);
    painter->save();
    painter->setPen(palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    DrawWrappedText(*painter, band, m_model->Row(row).preview);
    painter->restore();
}

// A line spacing of 15 gives 3 * 15 + 4 = 49, and the 4 pixels are the margins drawRow takes off
// above and below, which leaves exactly three lines. With 13 the sum is 43, and the least height
// of 45 holds.
int CReportGridCtrl::PreviewHeight() const
{
    // Three lines of the grid's font: Arabic fonts have taller lines than
    // the band's least height was made for.
    return std::max(kPreviewHeight, 3 * fontMetrics().lineSpacing() + 4);
}

QString CReportGridCtrl::PreviewText(int row)
{
    m_model->EnsurePreview(row);
    return row >= 0 && row < RowCount() ? Row(row).preview : QString();
}

void CReportGridCtrl::SetPreviewShown(bool shown)
{
    if (m_previewShown == shown)
        return;
    m_previewShown = shown;
    // Rows change height: let the view measure them again.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

QString CReportGridCtrl::HeaderText(int column) const
{
    return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

void CReportGridCtrl::SetGroupColumns(const QList<int>& columns)
{
    // The order of the columns counts, so the same columns in another order group anew. An
    // unchanged list neither rebuilds the rows nor emits the signal.
    if (columns == GroupColumns())
        return;
    m_model->SetGroupColumns(columns);
    ShowGroups();
    Q_EMIT GroupingChanged();
}

void CReportGridCtrl::AddGroupColumn(int column)
{
    // GroupColumns returns a reference to the model's list. The change is made on a copy, so that
    // SetGroupColumns can still compare the new list with the old one.
    QList<int> columns = GroupColumns();
    if (!columns.contains(column)) {
        columns.append(column);
        SetGroupColumns(columns);
    }
}

void CReportGridCtrl::RemoveGroupColumn(int column)
{
    QList<int> columns = GroupColumns();
    columns.removeAll(column);
    SetGroupColumns(columns);
}

void CReportGridCtrl::ShowGroups()
{
    const bool grouped = !GroupColumns().isEmpty();
    setRootIsDecorated(grouped);
    setItemsExpandable(grouped);
    // Uniform heights let the view measure one row for all. That fails once group lines, which
    // have no preview band, stand among data rows.
    setUniformRowHeights(!grouped);
    if (!grouped)
        return;
    // Every group row, outermost first: span it and open it.
    QList<QModelIndex> pending{QModelIndex()};
    // The queue starts with the invalid index, which stands for the root, and takes in group lines
    // only, so the walk goes down level by level and stops at the data rows.
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeFirst();
        for (int child = 0; child < m_model->rowCount(parent); ++child) {
            const QModelIndex index = m_model->index(child, 0, parent);
            if (!m_model->IsGroup(index))
                continue;
            setFirstColumnSpanned(child, parent, true);
            pending.append(index);
        }
    }
    expandAll();
    ApplyRowFilter();
}

void CReportGridCtrl::FillHeaderMenu(QMenu& menu, int column)
{
    if (!m_groupingEnabled || column < 0 || column >= ColumnCount())
        return;
    QAction* group = menu.addAction(LoadString(kIdsGroupByField));
    group->setCheckable(true);
    // The box is checked before the signal is connected; the other way round, just opening the
    // menu on a grouped column would call AddGroupColumn.
    group->setChecked(GroupColumns().contains(column));
    connect(group, &QAction::toggled, this, [this, column](bool on) {
        if (on)
            AddGroupColumn(column);
        else
            RemoveGroupColumn(column);
    });
}

GridPrintTable CReportGridCtrl::PrintTable()
{
    GridPrintTable table;
    table.previewShown = m_previewShown;
    // Headers are collected in screen order with hidden columns left out, the same walk
    // VisibleCells makes, so each cell lines up with its header.
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int column = header()->logicalIndex(visual);
        if (!header()->isSectionHidden(column))
            table.headers.append(HeaderText(column));
    }
    // The lines in the order shown: groups before their rows, filtered rows left out.
    const std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth) {
        for (int r = 0; r < m_model->rowCount(parent); ++r) {
            if (isRowHidden(r, parent))
                continue;
            const QModelIndex index = m_model->index(r, 0, parent);
            GridPrintLine line;
            line.depth = depth;
            if (m_model->IsGroup(index)) {
                line.group = true;
                line.groupText = index.data().toString();
                // The group's line goes in before its children are walked, one level deeper. A row
                // under two groups therefore gets depth 2, an ungrouped row depth 0.
                table.lines.push_back(std::move(line));
                walk(index, depth + 1);
                continue;
            }
            const int row = m_model->RowOf(index);
            // Details are otherwise filled when a row is drawn. A row that was never scrolled into
            // view must be completed before its cells are read.
            m_model->EnsureDetails(row);
            line.cells = VisibleCells(row);
            if (m_previewShown)
                line.preview = PreviewText(row);
            table.lines.push_back(std::move(line));
        }
    };
    walk({}, 0);
    return table;
}

QString CReportGridCtrl::SelectedRowsText()
{
    QStringList lines;
    for (const int row : SelectedRows()) {
        m_model->EnsureDetails(row);
        lines.append(VisibleCells(row).join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n'));
}

CReportGridCtrl::~CReportGridCtrl() = default;

void CReportGridCtrl::SetColumns(const std::vector<CReportGridColumn>& columns)
{
    QStringList headers;
    for (const CReportGridColumn& column : columns)
        headers.append(column.header);
    // The header has sections only once the model has its columns, so the headers are set before
    // any section is resized or hidden.
    m_model->SetHeaders(headers);
    m_widths.clear();
    for (size_t i = 0; i < columns.size(); ++i) {
        const int column = static_cast<int>(i);
        // A column asked for at 100 whose caption needs 130 starts at 130.
        const int width = std::max(columns[i].width, HeaderWidth(columns[i].header));
        m_widths.push_back(width);
        header()->resizeSection(column, width);
        header()->setSectionHidden(column, columns[i].hidden);
    }
    FillFieldChooser();
}

int CReportGridCtrl::HeaderWidth(const QString& text) const
{
    // Never so narrow that the header cannot be read, with room for the sort mark.
    const int margins = 3 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header());
    const int sortMark = style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header());
    // A caption 60 pixels wide, with a header margin of 4 and a sort mark of 16, needs 60 + 12 +
    // 16 = 88.
    return header()->fontMetrics().horizontalAdvance(text) + margins + sortMark;
}

void CReportGridCtrl::SetHeaderTexts(const QStringList& headers)
{
    m_model->RenameHeaders(headers);
    // Another language's captions may be longer: widen what they would not fit.
    for (int column = 0; column < static_cast<int>(headers.size()) && column < header()->count(); ++column) {
        const int width = HeaderWidth(headers[column]);
        if (header()->sectionSize(column) < width)
            header()->resizeSection(column, width);
        // The remembered width grows too, so a column hidden during the change has room for its
        // new caption when it is shown again.
        if (column < static_cast<int>(m_widths.size()))
            m_widths[column] = std::max(m_widths[column], width);
    }
    FillFieldChooser();
}

bool CReportGridCtrl::IsColumnShown(int column) const
{
    return column >= 0 && column < ColumnCount() && !header()->isSectionHidden(column);
}

void CReportGridCtrl::SetColumnShown(int column, bool shown)
{
    if (column < 0 || column >= ColumnCount() || IsColumnShown(column) == shown)
        return;
    // Hiding is refused when it would leave no column: with 3 columns and 2 hidden, 2 + 1 >= 3
    // holds.
    if (!shown && header()->hiddenSectionCount() + 1 >= ColumnCount())
        return;
    // The column changes first, because the chooser, the signal's receivers and the filter all
    // read the new visible state.
    HideColumn(column, !shown);
    FillFieldChooser();
    Q_EMIT ColumnsShownChanged();
    ApplyRowFilter();
}

void CReportGridCtrl::HideColumn(int column, bool hidden)
{
    // The width is taken before hiding, as the header reports 0 afterwards. The check for an
    // already hidden column keeps a second call from overwriting the saved width with that 0. The
    // column must be a valid index into m_widths.
    if (hidden && !header()->isSectionHidden(column))
        m_widths[static_cast<size_t>(column)] = header()->sectionSize(column);
    header()->setSectionHidden(column, hidden);
    if (!hidden)
        header()->resizeSection(column, m_widths[static_cast<size_t>(column)]);
}

int CReportGridCtrl::ColumnWidth(int column) const
{
    return header()->isSectionHidden(column) ? m_widths[static_cast<size_t>(column)] : header()->sectionSize(column);
}

void CReportGridCtrl::AddRows(std::vector<CReportGridRow> rows)
{
    const int first = RowCount();
    // A grouped model is laid out anew: keep the selection by the rows' keys.
    std::vector<quint64> selected;
    // An ungrouped grid needs no copy of the selection, so the list stays empty and the loop that
    // restores it ends at once.
    if (!GroupColumns().isEmpty()) {
        for (const int row : SelectedRows())
            selected.push_back(Row(row).key);
    }
    m_model->AddRows(std::move(rows));
    for (int row = 0; row < RowCount() && !selected.empty(); ++row) {
        if (std::find(selected.begin(), selected.end(), Row(row).key) != selected.end())
            selectionModel()->select(m_model->IndexOfRow(row), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // A sorted grid stays sorted.
    if (header()->isSortIndicatorShown())
        m_model->sort(header()->sortIndicatorSection(), header()->sortIndicatorOrder());
    if (!GroupColumns().isEmpty() || header()->isSortIndicatorShown()) {
        // New rows can make new groups or land anywhere.
        ShowGroups();
        ApplyRowFilter();
        return;
    }
    // Neither grouped nor sorted, the grid has its new rows at the end, and the old ones keep
    // their filter result. With 10 rows and 3 added, only rows 10 to 12 are tested.
    for (int row = first; row < RowCount(); ++row)
        ApplyFilterTo(row);
}

void CReportGridCtrl::RemoveRow(int row)
{
    m_model->RemoveRow(row);
}

void CReportGridCtrl::RemoveAllRows()
{
    m_model->RemoveAllRows();
}

bool CReportGridCtrl::IsRowShown(int row) const
{
    if (row < 0 || row >= RowCount())
        return false;
    const QModelIndex index = m_model->IndexOfRow(row);
    return !isRowHidden(index.row(), index.parent());
}

// The cells are read as they stand; callers that need completed ones call EnsureDetails first. A
// row with fewer cells than columns yields empty texts, so positions still match the headers. A
// row out of range gives an empty list.
QStringList CReportGridCtrl::VisibleCells(int row) const
{
    QStringList cells;
    if (row < 0 || row >= RowCount())
        return cells;
    const QStringList& all = Row(row).cells;
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int column = header()->logicalIndex(visual);
        if (!header()->isSectionHidden(column))
            cells.append(column < all.size() ? all[column] : QString());
    }
    return cells;
}

QList<int> CReportGridCtrl::SelectedRows() const
{
    QList<int> rows;
    // The selection model lists rows in the order of its selection ranges, so they are sorted
    // below. Selected group lines are dropped.
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        const int row = m_model->RowOf(index);
        if (row >= 0)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<int> CReportGridCtrl::SelectedBookIds() const
{
    std::vector<int> ids;
    for (const int row : SelectedRows()) {
        // A book id of 0 means the row carries no book. Two selected rows of the same book give
        // its id twice.
        if (Row(row).bookId != 0)
            ids.push_back(Row(row).bookId);
    }
    return ids;
}

bool CReportGridCtrl::SelectBook(int bookId)
{
    for (int row = 0; row < RowCount(); ++row) {
        // Rows hidden by the filter are passed over, so a later shown row of the same book can
        // still be found.
        if (Row(row).bookId != bookId || !IsRowShown(row))
            continue;
        const QModelIndex index = m_model->IndexOfRow(row);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
        return true;
    }
    return false;
}

void CReportGridCtrl::SetRowFilter(RowFilter filter)
{
    m_filter = std::move(filter);
    ApplyRowFilter();
}

void CReportGridCtrl::ApplyRowFilter()
{
    for (int row = 0; row < RowCount(); ++row)
        ApplyFilterTo(row);
}

void CReportGridCtrl::ApplyFilterTo(int row)
{
    const bool shown = !m_filter || m_filter(Row(row), VisibleCells(row));
    // Rows whose state does not change are left alone, which spares the view needless work when
    // the filter runs over the whole grid.
    if (shown == IsRowShown(row))
        return;
    const QModelIndex index = m_model->IndexOfRow(row);
    setRowHidden(index.row(), index.parent(), !shown);
    // Hiding a row in the view does not unselect it. Without this, SelectedRows would go on
    // returning rows the user cannot see.
    if (!shown)
        selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void CReportGridCtrl::ToggleFieldChooser()
{
    SetFieldChooserShown(!m_chooser->isVisible());
}

void CReportGridCtrl::SetFieldChooserShown(bool shown)
{
    // A window that is already open is not placed again, so it stays where the user moved it.
    if (!shown || m_chooser->isVisible()) {
        m_chooser->setVisible(shown);
        return;
    }
    m_chooser->setLayoutDirection(layoutDirection());
    m_chooser->adjustSize();
    // The chooser opens in the upper corner at the end of the reading direction: in a grid 800
    // wide, a chooser of 150 starts at x = 650, or at 0 from right to left. Its width is right
    // only after adjustSize.
    m_chooser->move(mapToGlobal(QPoint(layoutDirection() == Qt::RightToLeft ? 0 : width() - m_chooser->width(), 0)));
    m_chooser->show();
    m_chooser->raise();
}

void CReportGridCtrl::FillFieldChooser()
{
    QLayout* layout = m_chooser->layout();
    for (QCheckBox* box : m_chooserBoxes)
        delete box;
    m_chooserBoxes.clear();
    // When a single column is left, its box is disabled, matching the refusal in SetColumnShown;
    // the other boxes stay usable.
    const bool lastShown = header()->hiddenSectionCount() + 1 >= ColumnCount();
    for (int column = 0; column < ColumnCount(); ++column) {
        auto* box = new QCheckBox(m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), m_chooser);
        // The state is set before the signal is connected, so filling the chooser does not itself
        // show or hide columns.
        box->setChecked(IsColumnShown(column));
        box->setEnabled(!(lastShown && IsColumnShown(column)));
        connect(box, &QCheckBox::toggled, this, [this, column](bool checked) {
            // The boxes are rebuilt by the change; let this one finish first.
            QMetaObject::invokeMethod(this, [this, column, checked] { SetColumnShown(column, checked); }, Qt::QueuedConnection);
        });
        layout->addWidget(box);
        m_chooserBoxes.push_back(box);
    }
}

void CReportGridCtrl::SaveLayout(const QString& name) const
{
    std::vector<ReportColumnLayout> columns;
    // Entries are stored by column number, each with its place on screen. ColumnWidth supplies the
    // remembered width for hidden columns.
    for (int column = 0; column < ColumnCount(); ++column)
        columns.push_back({ColumnWidth(column), header()->visualIndex(column), header()->isSectionHidden(column)});
    const auto settings = OpenUserSettings();
    settings->setValue(LayoutKey(name), FormatReportGridLayout(columns));
    settings->setValue(GroupsKey(name), FormatReportGridGroups(GroupColumns()));
    // An unsorted grid is stored with column -1.
    const bool sorted = header()->isSortIndicatorShown();
    settings->setValue(SortKey(name), FormatReportGridSort(sorted ? header()->sortIndicatorSection() : -1,
                                                           header()->sortIndicatorOrder() == Qt::DescendingOrder));
}

void CReportGridCtrl::RestoreLayout(const QString& name)
{
    const auto settings = OpenUserSettings();
    // The columns decide for the whole layout: if they do not parse for this number of columns,
    // the grouping and the sort are not restored either.
    const auto columns = ParseReportGridLayout(settings->value(LayoutKey(name)).toStringList(), ColumnCount());
    if (!columns)
        return;
    if (m_groupingEnabled)
        SetGroupColumns(ParseReportGridGroups(settings->value(GroupsKey(name)).toString(), ColumnCount()));
    if (const auto sort = ParseReportGridSort(settings->value(SortKey(name)).toString(), ColumnCount()))
        SortBy(sort->column, sort->descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    for (int column = 0; column < ColumnCount(); ++column) {
        const ReportColumnLayout& layout = (*columns)[static_cast<size_t>(column)];
        // A stored width that is not positive leaves the width set by SetColumns.
        if (layout.width > 0)
            m_widths[static_cast<size_t>(column)] = layout.width;
        // The column is shown and sized first, because HideColumn reads the width from the header
        // when it hides a column. Left hidden, the column would not have its restored width saved
        // there.
        header()->setSectionHidden(column, false);
        header()->resizeSection(column, m_widths[static_cast<size_t>(column)]);
        HideColumn(column, layout.hidden);
    }
    // Places are filled from left to right, so a move never disturbs those already done. With
    // columns 0, 1, 2 stored at places 2, 0, 1, the order goes from 0 1 2 to 1 0 2, then to 1 2 0.
    for (int visual = 0; visual < ColumnCount(); ++visual) {
        for (int column = 0; column < ColumnCount(); ++column) {
            if ((*columns)[static_cast<size_t>(column)].visualIndex == visual)
                header()->moveSection(header()->visualIndex(column), visual);
        }
    }
    FillFieldChooser();
    // HideColumn emits nothing, so receivers hear of the restored columns once, after widths,
    // visibility and order are all in place.
    Q_EMIT ColumnsShownChanged();
    ApplyRowFilter();
}
