/*
 * Shows a second book beside the window's book, row n matching item n. Open() gets the rows from
 * BookAlignment and hands them to the base class through CCRowSource; RowHtml() renders a row when
 * asked, and VolumeOf() opens each volume on first use. Either side can lead the scrolling:
 * Follow() moves the column, and OnWindowUpdated() reports the reader's own moves. Both record the
 * row in m_followed, which keeps the two books from chasing each other.
 */
#include "render/view/SideColumn.h"

#include "render/convert/BookItemHtml.h"
#include "render/engine/WebView.h"
#include "render/styles/StyleSheets.h"
#include "render/view/HtmlItemSource.h"
#include "store/CCBookDP_DB.h"
#include "textutil/LanguageNames.h"

#include <QApplication>

namespace {

constexpr int kItemHeight = 100;

} // namespace

// The column's items are its rows.
class CCSideColumn::CCRowSource : public ICHtmlItemSource {
public:
    // Reads the column's rows in place, without a copy, so the column must be alive whenever the
    // source is asked.
    explicit CCRowSource(CCSideColumn& column) : m_column(column) {}
    int GetItemCount() override { return static_cast<int>(m_column.m_rows.size()); }
    QString GetItemHtml(int n) override { return m_column.RowHtml(n); }

private:
    CCSideColumn& m_column;
};

CCSideColumn::CCSideColumn(QWidget* parent)
    : CCVirtualHtmlEditBase(parent)
{
    setObjectName(QStringLiteral("sideColumn"));
}

// Defined here because the header only forward-declares the footnote source, and a unique_ptr
// needs the complete type to delete it.
CCSideColumn::~CCSideColumn() = default;

bool CCSideColumn::Open(int32_t mainBookId, int32_t otherBookId, const Xml2HtmlOptions& options, int topItem)
{
    if (!BookAlignment::Aligned(mainBookId, otherBookId))
        return false;
    const std::vector<int32_t> volumes = BookAlignment::WorkVolumes(otherBookId);
    m_volumes.clear();
    m_workBookId = volumes.front();
    m_options = options;
    m_rows = BookAlignment::Rows(BookAlignment::BookItems(mainBookId), BookAlignment::WorkItems(otherBookId));
    Volume* first = VolumeOf(m_workBookId);
    if (!first)
        return false;
    // ComposeStyle() only looks the volume up and does not open it, so VolumeOf() has to run
    // first.
    SetStyleSheetText(ComposeStyle());
    SetTextDirection(IsRightToLeftLanguage(first->provider->GetBookProperties().LangId));
    // A negative topItem is kept as "no row followed", while the view itself starts at row 0.
    m_followed = topItem;
    SetSource(kItemHeight, std::make_shared<CCRowSource>(*this), std::max(topItem, 0));
    return true;
}

CCSideColumn::Volume* CCSideColumn::VolumeOf(int32_t bookId)
{
    auto found = m_volumes.find(bookId);
    if (found != m_volumes.end())
        return &found->second;
    Volume volume;
    volume.provider = std::make_shared<CCBookDP_DB>();
    volume.provider->Open(bookId, -1);
    // A volume without main items is not stored, so it is tried again at the next call.
    if (volume.provider->GetCount(KindMain) <= 0)
        return nullptr;
    volume.footnotes = std::make_unique<CCBookFootnoteSource>(*volume.provider);
    volume.converter = std::make_unique<CCBookXml2Html>();
    volume.converter->SetFootnoteSource(volume.footnotes.get());
    // The parts live on the heap, so the footnote pointer given to the converter stays valid when
    // the volume moves into the map. Map entries do not move either: a returned pointer holds
    // until m_volumes is cleared.
    return &m_volumes.emplace(bookId, std::move(volume)).first->second;
}

QString CCSideColumn::RowHtml(int n)
{
    if (n < 0 || static_cast<size_t>(n) >= m_rows.size())
        return {};
    const std::vector<AlignedItem>& row = m_rows[static_cast<size_t>(n)];
    if (row.empty())
        return QStringLiteral("<div class=\"alignGap\" style=\"min-height:2em\"></div>");
    QString html;
    // The items of one row may come from different volumes. One that cannot be read is left out
    // and the rest are still shown.
    for (const AlignedItem& item : row) {
        Volume* volume = VolumeOf(item.bookId);
        QString xml;
        if (volume && volume->provider->GetRawText(KindMain, item.itemNo, xml))
            html += RenderBookItem(*volume->provider, *volume->converter, m_options, xml, item.itemNo);
    }
    return html;
}

QString CCSideColumn::PrintRow(const QString& itemHtml, int n, bool itemRightToLeft)
{
    const auto direction = [](bool rightToLeft) { return rightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"); };
    // One arg() call with all four texts replaces the markers in a single pass, so a "%1" inside
    // the book's HTML stays as it is; chained calls would replace it. The table takes the item's
    // direction: a right-to-left item stands in the right-hand column.
    return QStringLiteral("<table class=\"vesk-side-row\" dir=\"%1\"><tr>"
                          "<td dir=\"%1\">%2</td><td dir=\"%3\">%4</td></tr></table>")
        .arg(direction(itemRightToLeft), itemHtml, direction(IsRightToLeft()), RowHtml(n));
}

void CCSideColumn::Follow(int item)
{
    // A move still on its way, or one that has arrived, needs no other.
    if (item < 0 || (item == m_followed && (IsUpdatePending() || GetTopItem() == item)))
        return;
    m_followed = item;
    GoToItem(item);
}

void CCSideColumn::SetOptions(const Xml2HtmlOptions& options)
{
    // RowHtml() reads m_options at each call, so rows rendered from here on use the new options.
    m_options = options;
    if (m_followed >= 0)
        GoToItem(m_followed);
}

void CCSideColumn::OnWindowUpdated()
{
    // Only the reader's own scrolling leads: a row the column was sent to,
    // or could not reach (the last rows of a book), is no move of the reader.
    const int top = GetTopItem();
    const CCWebView* engine = WebView();
    const QWidget* focused = QApplication::focusWidget();
    const bool reader = engine && (engine->underMouse() || (focused && (focused == engine || engine->isAncestorOf(focused))));
    if (top >= 0 && top != m_followed && reader && !IsUpdatePending()) {
        // Recorded before the signal, so that a Follow() coming back from the receiver stops at
        // once: from row 12 the reader scrolls to 15, m_followed becomes 15, and Follow(15) finds
        // nothing to do.
        m_followed = top;
        Q_EMIT ReaderMoved(top);
    }
}

QString CCSideColumn::ComposeStyle() const
{
    const auto found = m_volumes.find(m_workBookId);
    return ::ComposeViewStyle(found == m_volumes.end() ? nullptr : found->second.provider.get());
}
