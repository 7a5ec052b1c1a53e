// Side by side: a book window shows an aligned book in a second column.
#include "render/view/VeskLib3View.h"

#include "base/Reporter.h"
#include "base/StringTable.h"
#include "render/send/SentSelection.h"
#include "render/view/SideColumn.h"
#include "store/BookAlignment.h"
#include "store/CCBookDP_DB.h"

#include <QBoxLayout>
#include <QTextDocumentFragment>

namespace {

constexpr int kNoAlignedBook = 7308;

} // namespace

const std::vector<int32_t>& CVeskLib3View::AlignedBooks() const
{
    // The list is looked up once and then kept. An empty list is kept too, so a book with no
    // aligned works is not looked up again.
    if (!m_alignedBooks) {
        const auto* book = dynamic_cast<const CCBookDP_DB*>(m_provider.get());
        m_alignedBooks = book ? BookAlignment::AlignedWorks(book->BookId()) : std::vector<int32_t>{};
    }
    return *m_alignedBooks;
}

bool CVeskLib3View::ShowSideBySide(int32_t otherBookId)
{
    EnsureOpened();
    const auto* book = dynamic_cast<const CCBookDP_DB*>(m_provider.get());
    if (!book)
        return false;
    // A new column becomes m_side only after Open has succeeded. If the first Open fails, the new
    // column is deleted and the view stays single; if Open fails on a column the view already has,
    // that column is kept.
    auto* column = m_side ? m_side : new CCSideColumn(this);
    if (!column->Open(book->BookId(), otherBookId, Options(), GetTopItem())) {
        if (column != m_side)
            delete column;
        return false;
    }
    if (!m_side) {
        m_side = column;
        // The two columns share the width equally.
        auto* columns = static_cast<QBoxLayout*>(layout());
        // Index 0 is the engine window, which the base constructor put into its QHBoxLayout; the
        // unchecked cast above relies on that layout.
        columns->addWidget(m_side, 1);
        columns->setStretch(0, 1);
        connect(m_side, &CCSideColumn::ReaderMoved, this, [this](int item) { CCVirtualHtmlEditView::GoToItem(item); });
        // Later zoom changes reach the column through SetZoom, but a new column must be given the
        // current one here.
        m_side->SetZoom(GetZoom());
    }
    m_side->show();
    return true;
}

void CVeskLib3View::CloseSideBySide()
{
    delete m_side;
    // Other methods take a non-null m_side to mean the column exists, so the pointer must not
    // outlive the object.
    m_side = nullptr;
}

int32_t CVeskLib3View::SideBookId() const
{
    return m_side ? m_side->WorkBookId() : 0;
}

void CVeskLib3View::ToggleSideBySide()
{
    if (m_side) {
        CloseSideBySide();
        return;
    }
    const std::vector<int32_t>& books = AlignedBooks();
    if (books.empty())
        ReportMessage(LoadString(kNoAlignedBook), MessageKind::Information);
    else
        ShowSideBySide(books.front());
}

void CVeskLib3View::SetZoom(double zoom)
{
    CCVirtualHtmlEditView::SetZoom(zoom);
    if (m_side)
        m_side->SetZoom(zoom);
}

void CVeskLib3View::FollowInSideColumn()
{
    if (m_side)
        m_side->Follow(m_topItem);
}

void CVeskLib3View::RenderSideColumnAgain()
{
    if (m_side)
        m_side->SetOptions(Options());
}

void CVeskLib3View::ApplySideColumnStyle()
{
    if (m_side)
        m_side->SetStyleSheetText(m_side->ComposeStyle());
}

void CVeskLib3View::AddSideColumnText(SentSelection& selection) const
{
    if (!m_side || selection.firstItem < 0)
        return;
    // A lastItem below firstItem means a single row: with first 12 and last -1 the loop reads row
    // 12 only.
    const int last = std::max(selection.firstItem, selection.lastItem);
    QString html;
    for (int n = selection.firstItem; n <= last; ++n)
        html += m_side->RowHtml(n);
    const QString direction = m_side->IsRightToLeft() ? QStringLiteral("rtl") : QStringLiteral("ltr");
    selection.html += QStringLiteral("<div dir=\"%1\">").arg(direction) + html + QStringLiteral("</div>");
    // The rows are appended to the selection's HTML, while sideText is replaced and holds the side
    // column alone.
    selection.sideText = QTextDocumentFragment::fromHtml(html).toPlainText().trimmed();
    selection.sideRightToLeft = m_side->IsRightToLeft();
}
