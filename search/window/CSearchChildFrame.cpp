/*
 * Puts the list of search results above a book preview and connects the two. Selecting a hit shows
 * it in the preview, while activating it opens a book window through the context's callback; both
 * ways mark the hits that BuildRows stored for that book. Commands flip options in the shared
 * settings, and ApplyOptions then brings the list, the preview and the splitter into line. Opened
 * book windows are remembered so that ClearResults can take their marks away.
 */
#include "search/window/CSearchChildFrame.h"

#include "base/AppSettings.h"
#include "base/StringTable.h"
#include "search/window/CReportGridCtrl.h"
#include "search/window/CSearchView.h"
#include "render/view/PrintCopyControl.h"
#include "render/send/CCVeskEditMenu.h"
#include "render/view/BookViewHost.h"
#include "render/view/VeskLib3Doc.h"
#include "render/view/VeskLib3View.h"
#include "search/HighlightHits.h"
#include "search/IndexSearch.h"
#include "textutil/LanguageNames.h"

#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kIdsSearchResults = 125;
constexpr int kMinimumRowHeight = 10;

// Marks the words of the last search in an item.
QString MarkHits(const QString& xml)
{
    // The query is read at each call, so a view that keeps this highlighter follows the latest
    // search.
    return vesk::HighlightHits(xml, vesk::LastRewrittenQuery(vesk::ProgramSearchState()));
}

} // namespace

CSearchChildFrame::CSearchChildFrame(Context context, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
    , m_splitter(new QSplitter(Qt::Vertical, this))
    , m_results(new CSearchView(m_splitter))
    , m_preview(CVeskLib3Doc::CreateBookView(m_splitter))
{
    setWindowTitle(LoadString(kIdsSearchResults));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
    m_splitter->addWidget(m_results);
    m_splitter->addWidget(m_preview);
    m_splitter->setChildrenCollapsible(false);
    m_results->setMinimumHeight(kMinimumRowHeight);
    m_preview->setMinimumHeight(kMinimumRowHeight);
    // Set before any hit can be previewed, as the signals are connected further down.
    m_preview->SetHitHighlighter(MarkHits);

    connect(m_results, &CSearchView::HitSelected, this, &CSearchChildFrame::PreviewHit);
    connect(m_results, &CSearchView::HitActivated, this, &CSearchChildFrame::OpenHit);
    connect(m_results, &CSearchView::HitActivatedSideBySide, this, &CSearchChildFrame::OpenHitSideBySide);
    connect(m_results, &CSearchView::Focused, this, &CSearchChildFrame::ShowPreviewBook);
    // The chooser can be closed without a command, so the setting is brought up to date here and
    // its menu check stays right.
    connect(m_results, &CSearchView::FieldChooserClosed, this, [this] {
        if (m_context.settings)
            m_context.settings->fieldChooser = false;
    });
    ApplyOptions();
}

CSearchChildFrame::~CSearchChildFrame() = default;

bool CSearchChildFrame::IsSplitterLocked() const
{
    // Handle 1 is the bar between the two widgets; Qt keeps handle 0, before the first widget,
    // hidden. ApplyOptions enables it together with the preview.
    return !m_splitter->handle(1)->isEnabled();
}

void CSearchChildFrame::ApplyOptions()
{
    const AppSettings defaults;
    // Without settings a default set is used, so the window still gets a valid layout.
    const AppSettings& options = m_context.settings ? *m_context.settings : defaults;
    m_results->ShowOptions(options.fieldChooser, options.groupByBox, options.reportPreview);
    // The share is a percentage of the height, and 0 tells LayOut that there is no preview.
    m_previewShare = options.reportPreview ? 50 : 0;
    // Without the preview the bar stays where it is: nothing to share.
    m_splitter->handle(1)->setEnabled(options.reportPreview);
    m_preview->setVisible(options.reportPreview);
    LayOut();
}

void CSearchChildFrame::LayOut()
{
    // The bar's own height is not shared out. A splitter 405 high with a bar of 5 leaves 400, so a
    // share of 50 gives 200 to each part.
    const int height = m_splitter->height() - m_splitter->handleWidth();
    if (m_previewShare == 0) {
        m_splitter->setSizes({m_splitter->height(), 0});
        return;
    }
    // Both parts keep the minimum: with 12 to share, half would be 6, so the preview asks for 10
    // and the list for 10 as well.
    const int preview = std::max(kMinimumRowHeight, height * m_previewShare / 100);
    m_splitter->setSizes({std::max(kMinimumRowHeight, height - preview), preview});
}

void CSearchChildFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Applies the share afresh, so the split returns to its set proportion after a resize,
    // wherever the bar had been dragged.
    LayOut();
}

bool CSearchChildFrame::ClearResults()
{
    m_results->ClearRows();
    m_results->ShowQuery(QString(), 0);
    m_preview->CloseBook();
    // The marks of the previous search leave the book windows opened from it.
    for (const QPointer<CVeskLib3View>& view : std::as_const(m_markedViews)) {
        // A window closed in the meantime has left a null pointer in the list.
        if (view)
            view->ClearSearchHits();
    }
    m_markedViews.clear();
    m_hits.clear();
    return true;
}

bool CSearchChildFrame::BuildRows(const QList<SearchResultHit>& hits)
{
    // Kept because MarkSearchHits picks the hits of one book from this list whenever a view opens.
    m_hits = hits;
    m_results->BuildRows(hits);
    ApplyOptions();
    return true;
}

void CSearchChildFrame::ShowQuery(const QString& query, int hitCount)
{
    m_results->ShowQuery(query, hitCount);
}

// Gives the view the item numbers found in its book, in result order. An item that was hit twice
// is listed twice.
void CSearchChildFrame::MarkSearchHits(CVeskLib3View& view, int32_t bookId) const
{
    std::vector<int32_t> items;
    for (const SearchResultHit& hit : m_hits) {
        if (hit.bookId == bookId)
            items.push_back(hit.itemNo);
    }
    view.SetSearchHits(std::move(items), vesk::ProgramSearchState().fields.contains(QStringLiteral("Footnote")));
}

// Returns a pointer into the settings, so UpdateCommand can read an option and ExecuteCommand can
// flip it through the same lookup. Null means either another command or no settings.
bool* CSearchChildFrame::Option(int command) const
{
    if (!m_context.settings)
        return nullptr;
    switch (command) {
    case IdFieldChooser:
        return &m_context.settings->fieldChooser;
    case IdGroupByBox:
        return &m_context.settings->groupByBox;
    case IdPreview:
        return &m_context.settings->reportPreview;
    default:
        return nullptr;
    }
}

bool CSearchChildFrame::UpdateCommand(int id, CommandState& state)
{
    switch (id) {
    case IdFieldChooser:
    case IdGroupByBox:
    case IdPreview: {
        const bool* option = Option(id);
        // Without settings the three commands are still answered here, but shown disabled and
        // unchecked.
        state.enabled = option != nullptr;
        state.checked = option && *option;
        return true;
    }
    case IdCopy:
        // Copying depends on selected rows, while printing below needs just one row in the grid.
        state.enabled = !m_results->Grid()->SelectedRows().isEmpty();
        return true;
    case IdPrint:
    case IdPrintDirect:
    case IdPrintPreview:
        state.enabled = m_results->Grid()->RowCount() > 0;
        return true;
    default:
        // Other commands reach the preview only if they send text out; the rest are reported as
        // not handled.
        return IsPreviewCommand(id) && m_preview->UpdateCommand(id, state);
    }
}

bool CSearchChildFrame::IsPreviewCommand(int id)
{
    // The preview sends its selection out as a book window does.
    return id == CVeskLib3View::IdCopyTo || CCVeskEditMenu::IsSendCommand(id);
}

bool CSearchChildFrame::ExecuteCommand(int id)
{
    // Option commands without settings give null here, match nothing below and end as not handled.
    if (bool* option = Option(id)) {
        *option = !*option;
        ApplyOptions();
        return true;
    }
    if (id == IdCopy) {
        m_results->CopySelection();
        return true;
    }
    if (id == IdPrint || id == IdPrintDirect || id == IdPrintPreview) {
        // The target is read without a check, which relies on it being there for each of the three
        // commands tested above. The grid is turned into a PDF inside the callback, for the page
        // layout passed to it.
        RunPrintCommand(this, *PrintTargetOfCommand(id), [this](const QPageLayout& layout) { return MakeGridPdf(layout); },
                        windowTitle());
        return true;
    }
    return IsPreviewCommand(id) && m_preview->ExecuteCommand(id);
}

QByteArray CSearchChildFrame::MakeGridPdf(const QPageLayout& layout)
{
    const ICBookViewHost* host = BookViewHost();
    const bool rightToLeft = IsRightToLeftLanguage(host ? host->InterfaceLanguage() : 1033);
    const QString grid = GridPrintHtml(m_results->Grid()->PrintTable(), rightToLeft);
    PrintRequest request;
    // The whole grid is printed as a single item, so the item number is ignored. The callback
    // refers to the local text, so the request must not be used after this method returns.
    request.itemHtml = [&grid](int) { return grid; };
    request.count = 1;
    request.headerHtml = CommandPrintHeader(windowTitle());
    request.rightToLeft = rightToLeft;
    // Made at the first print and used again for later ones.
    if (!m_printCopy)
        m_printCopy = new CCPrintCopyControl(this);
    return MakeReportedPdf(*m_printCopy, request, layout);
}

void CSearchChildFrame::RefreshTexts()
{
    setWindowTitle(LoadString(kIdsSearchResults));
    m_results->RefreshTexts();
}

void CSearchChildFrame::PreviewHit(SearchResultHit hit)
{
    // Book 0 marks a row without a book, so the preview keeps what it shows.
    if (hit.bookId == 0)
        return;
    // Marks and position apply to the opened book, so both wait for success. The host is told
    // below in either case.
    if (m_preview->OpenBook(hit.bookId, hit.itemNo, false)) {
        MarkSearchHits(*m_preview, hit.bookId);
        m_preview->ShowItem(hit.itemNo);
    }
    ShowPreviewBook();
}

// Returns the view so that OpenHitSideBySide can go on with it, or null when the row has no book,
// no callback is set or the book did not open.
CVeskLib3View* CSearchChildFrame::OpenHit(SearchResultHit hit)
{
    if (hit.bookId == 0 || !m_context.openBook)
        return nullptr;
    CVeskLib3View* view = m_context.openBook(hit.bookId);
    if (!view)
        return nullptr;
    view->SetHitHighlighter(MarkHits);
    MarkSearchHits(*view, hit.bookId);
    view->MarkCurrentHit(hit.itemNo);
    // The callback may return the same view for several hits, and one entry is enough to clear its
    // marks.
    if (!m_markedViews.contains(view))
        m_markedViews.append(view);
    // The host hears of the jump before ShowItem moves the view, while the old position is still
    // there.
    if (ICBookViewHost* host = BookViewHost())
        host->OnBookViewJumping(view);
    view->ShowItem(hit.itemNo);
    if (ICBookViewHost* host = BookViewHost())
        host->ShowBookContents(view, false, false);
    return view;
}

void CSearchChildFrame::OpenHitSideBySide(SearchResultHit hit)
{
    CVeskLib3View* view = OpenHit(hit);
    // The command is run only when the view has no side column yet, so activating a second hit in
    // the same window leaves the column alone.
    if (view && !view->SideColumn())
        view->ExecuteCommand(CVeskLib3View::IdSideBySide);
}

void CSearchChildFrame::ShowPreviewBook()
{
    ICBookViewHost* host = BookViewHost();
    // This also runs when the list gets the focus, and the preview may have no provider to show
    // contents for at that moment.
    if (host && m_preview->GetProvider())
        host->ShowBookContents(m_preview, false, false);
}
