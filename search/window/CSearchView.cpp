/*
 * Fills the results grid from search hits and turns the user's selection, activation and menu
 * choices back into hits, which leave as signals. BuildRows adds rows with a placeholder preview,
 * and the two fillers set in the constructor supply the details and preview text later. The view
 * keeps no list of hits: HitOfRow reads them back from the grid's rows, and RemakeRows builds the
 * rows again from there when the interface language changes. The query and its count are kept so
 * that the line over the grid can be worded again at that time. The grid's layout is restored once
 * its columns exist and saved on destruction.
 */
#include "search/window/CSearchView.h"

#include "base/InterfaceLanguage.h"
#include "base/LanguageDigits.h"
#include "search/HighlightHits.h"
#include "search/IndexSearch.h"
#include "search/SearchResultRows.h"
#include "base/PrintfText.h"
#include "base/StringTable.h"
#include "search/window/CReportGridCtrl.h"
#include "search/window/CReportGroupByBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QVBoxLayout>

namespace {

// Names both the grid object and its saved layout. RestoreLayout and SaveLayout must be given the
// same name, or the layout saved by one window is not found by the next.
const QString kLayoutName = QStringLiteral("SearchGrid");
constexpr int kIdsFieldChooser = 1164;
constexpr int kIdsCopy = 61812;
constexpr int kCopyCommand = 57634;
constexpr int kIdsOpenSideBySide = 7309;
constexpr int kIdsResultsOf = 9490;

struct SearchColumn {
    int header;
    int width;
};

// Header string and initial width of each column; the last three start hidden.
constexpr SearchColumn kColumns[kSearchColumnCount] = {
    {110, 80}, {114, 20}, {112, 80}, {116, 150}, {146, 30}, {117, 150}, {184, 150}, {118, 50},
};
// The constructor hides columns from this index on, so a column added after it also starts hidden.
constexpr int kFirstHiddenColumn = kSearchAuthor;

// The preview placeholder until the row's band is drawn.
const QString kPreviewPlaceholder = QStringLiteral("\n\n\n");

} // namespace

CSearchView::CSearchView(QWidget* parent)
    : QWidget(parent)
    , m_queryLine(new QLabel(this))
    , m_groupBox(nullptr)
    , m_grid(new CReportGridCtrl(this))
{
    m_grid->setObjectName(kLayoutName);
    m_grid->SetGroupingEnabled(true);
    std::vector<CReportGridColumn> columns;
    for (int column = 0; column < kSearchColumnCount; ++column)
        columns.push_back({LoadString(kColumns[column].header), kColumns[column].width, column >= kFirstHiddenColumn});
    m_grid->SetColumns(columns);
    m_grid->FieldChooser()->setWindowTitle(LoadString(kIdsFieldChooser));
    m_grid->SetDetailsFiller([](CReportGridRow& row) { FillSearchRowDetails(row.bookId, row.itemNo, row.cells); });
    // The query is fetched when a preview is filled, not when the rows are built. Without a query
    // the text is asked for with no matcher.
    m_grid->SetPreviewFiller([](CReportGridRow& row) {
        // The terms of the search shown tell a hit found only in a footnote.
        const auto* query = vesk::LastRewrittenQuery(vesk::ProgramSearchState());
        // HighlightHits has no yes-or-no answer, so marking is used as the test: text that comes
        // back changed holds a hit.
        const auto matches = [query](const QString& markup) { return vesk::HighlightHits(markup, query) != markup; };
        row.preview = query ? SearchPreviewText(row.bookId, row.itemNo, matches) : SearchPreviewText(row.bookId, row.itemNo);
    });
    // Must follow SetColumns, since a saved layout needs columns to apply to.
    m_grid->RestoreLayout(kLayoutName);

    // Made here and not in the initialiser list: m_groupBox is declared before m_grid, so there it
    // would be handed a grid pointer not yet set.
    m_groupBox = new CReportGroupByBox(*m_grid, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_queryLine->setTextFormat(Qt::PlainText);
    m_queryLine->setContentsMargins(4, 2, 4, 2);
    m_queryLine->hide();
    layout->addWidget(m_queryLine);
    layout->addWidget(m_groupBox);
    layout->addWidget(m_grid, 1);

    auto* copy = new QAction(m_grid);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut then acts only while the grid itself has the focus, which leaves Copy in other
    // panes of the window to them.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &CSearchView::CopySelection);
    m_grid->addAction(copy);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, &CSearchView::ShowContextMenu);

    connect(m_grid, &CReportGridCtrl::RowSelectionChanged, this, [this] {
        // With no row or several rows selected there is no single hit to show, so -1 stands for
        // "none" and no signal goes out.
        const int row = m_grid->SelectedRows().size() == 1 ? m_grid->SelectedRows().front() : -1;
        if (row >= 0)
            Q_EMIT HitSelected(HitOfRow(row));
    });
    connect(m_grid, &CReportGridCtrl::RowActivated, this, [this](int row) { Q_EMIT HitActivated(HitOfRow(row)); });
    connect(m_grid, &CReportGridCtrl::FieldChooserClosed, this, &CSearchView::FieldChooserClosed);
    // Focus goes to the grid and not to this widget, so its focus events have to be watched from
    // outside.
    m_grid->installEventFilter(this);
}

CSearchView::~CSearchView()
{
    // The grid is a child widget, deleted by the QWidget destructor after this body has run, so it
    // can still be read here.
    m_grid->SaveLayout(kLayoutName);
}

bool CSearchView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::FocusIn)
        Q_EMIT Focused();
    // The event is passed on after the signal, so the grid still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

void CSearchView::ClearRows()
{
    m_grid->RemoveAllRows();
}

// Adds to what the grid holds and does not empty it, so a caller replacing the rows clears them
// first, as RemakeRows does.
void CSearchView::BuildRows(const QList<SearchResultHit>& hits)
{
    std::vector<CReportGridRow> rows;
    for (SearchResultRow& hit : BuildSearchResultRows(hits, InterfaceLanguage::Get())) {
        CReportGridRow row;
        row.bookId = hit.bookId;
        row.itemNo = hit.itemNo;
        row.cells = std::move(hit.cells);
        row.preview = kPreviewPlaceholder;
        row.detailsFilled = false;
        row.previewFilled = false;
        rows.push_back(std::move(row));
    }
    m_grid->AddRows(std::move(rows));
}

SearchResultHit CSearchView::HitOfRow(int row) const
{
    // A row number outside the grid, such as -1, gives a default-made hit instead of a read out of
    // bounds.
    if (row < 0 || row >= m_grid->RowCount())
        return {};
    return {m_grid->Row(row).bookId, m_grid->Row(row).itemNo};
}

void CSearchView::ShowOptions(bool fieldChooser, bool groupByBox, bool preview)
{
    m_groupBox->setVisible(groupByBox);
    m_grid->SetFieldChooserShown(fieldChooser);
    m_grid->SetPreviewShown(preview);
}

void CSearchView::ShowQuery(const QString& query, int hitCount)
{
    m_query = query;
    m_hitCount = hitCount;
    m_queryLine->setText(QueryLine());
    m_queryLine->setVisible(!query.isEmpty());
}

QString CSearchView::QueryLine() const
{
    // The query is isolated, so that an Arabic query keeps the count after it
    // in a left-to-right line (and the other way round).
    const QString isolated = QChar(0x2068) + m_query + QChar(0x2069);
    // Worded afresh at each call, so RefreshTexts gets the new language's string and digits from
    // the same query and count.
    return m_query.isEmpty() ? QString() : FormatPrintf(LoadString(kIdsResultsOf), {isolated, LanguageDigits::Interface(m_hitCount)});
}

void CSearchView::CopySelection()
{
    const QString text = m_grid->SelectedRowsText();
    // An empty selection leaves the clipboard's present contents alone.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void CSearchView::ShowContextMenu(const QPoint& pos)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(LoadString(kIdsCopy));
    copy->setData(kCopyCommand);
    copy->setEnabled(!m_grid->SelectedRows().isEmpty());
    connect(copy, &QAction::triggered, this, &CSearchView::CopySelection);
    // The lambda below holds its own copy of this list, so the choice applies to the row that was
    // selected when the menu opened.
    const QList<int> rows = m_grid->SelectedRows();
    QAction* sideBySide = menu.addAction(LoadString(kIdsOpenSideBySide));
    sideBySide->setObjectName(QStringLiteral("openSideBySide"));
    sideBySide->setEnabled(rows.size() == 1);
    connect(sideBySide, &QAction::triggered, this, [this, rows] {
        if (rows.size() == 1)
            Q_EMIT HitActivatedSideBySide(HitOfRow(rows.first()));
    });
    // The grid reports the position relative to its viewport, below any header, so it is the
    // viewport that maps it to the screen. The call returns when the menu closes, which lets the
    // menu live on the stack.
    menu.exec(m_grid->viewport()->mapToGlobal(pos));
}

void CSearchView::RefreshTexts()
{
    QStringList headers;
    for (const SearchColumn& column : kColumns)
        headers.append(LoadString(column.header));
    m_grid->SetHeaderTexts(headers);
    m_grid->FieldChooser()->setWindowTitle(LoadString(kIdsFieldChooser));
    m_groupBox->RefreshTexts();
    m_queryLine->setText(QueryLine());
    RemakeRows();
}

// Gathers the hits and the selection before the grid is emptied, as both are read from its rows.
// The selection is kept by hit and not by row number, because BuildRows may leave out a book that
// has gone from the catalogue and so shift the rows after it.
void CSearchView::RemakeRows()
{
    if (m_grid->RowCount() == 0)
        return;
    QList<SearchResultHit> hits;
    for (int row = 0; row < m_grid->RowCount(); ++row)
        hits.append(HitOfRow(row));
    QSet<quint64> selected;
    // Packs the book into the upper 32 bits and the item into the lower: book 3, item 5 gives 3 *
    // 4294967296 + 5 = 12884901893. The cast to quint32 keeps a negative item number from
    // spreading its sign bits over the book's half.
    const auto key = [](SearchResultHit hit) { return quint64(quint32(hit.bookId)) << 32 | quint32(hit.itemNo); };
    for (const int row : m_grid->SelectedRows())
        selected.insert(key(HitOfRow(row)));
    m_grid->RemoveAllRows();
    BuildRows(hits);
    for (int row = 0; row < m_grid->RowCount() && !selected.isEmpty(); ++row) {
        // Select without Clear adds to the selection, so several rows can be restored one after
        // another.
        if (selected.contains(key(HitOfRow(row))))
            m_grid->selectionModel()->select(m_grid->IndexOfRow(row), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}
