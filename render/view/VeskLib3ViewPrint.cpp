// Printing of a book window: page range, document header, the copy control
// filled with the range, and the pages sent to the printer, the preview or
// a PDF file.
#include "render/view/VeskLib3View.h"

#include "base/StringTable.h"
#include "base/window/CProgressWindow.h"
#include "render/print/PageRange.h"
#include "render/print/PrintedPages.h"
#include "render/view/PrintCopyControl.h"
#include "render/print/PrintItems.h"
#include "render/view/BookViewHost.h"
#include "render/view/ChildFrame.h"
#include "render/view/SideColumn.h"
#include "render/view/VeskLib3Doc.h"

namespace {

enum : int { kPrintCaption = 19, kCancel = 7008 };

} // namespace

// Takes the first title that is not empty: the document's, then the frame's, then the provider's
// in the interface language. Without any of them the title is empty.
QString CVeskLib3View::PrintTitle() const
{
    if (m_document && !m_document->Title().isEmpty())
        return m_document->Title();
    if (const auto* frame = qobject_cast<const CChildFrame*>(parentWidget()); frame && !frame->windowTitle().isEmpty())
        return frame->windowTitle();
    // Reduces the identifier to its primary language as RefreshTitle does, 1033 to 9, so both ask
    // for the title in the same way.
    const int language = (BookViewHost() ? BookViewHost()->InterfaceLanguage() : 1033) & 0x3FF;
    return m_provider ? m_provider->GetBookTitles(language).ViewTitle : QString();
}

QString CVeskLib3View::PreparePrintHeader() const
{
    return CommandPrintHeader(PrintTitle());
}

bool CVeskLib3View::GetPrintRange(int commandId, int32_t& first, int32_t& last)
{
    // The range 0 to -1 stands for the whole book and remains when no dialog is needed.
    first = 0;
    last = -1;
    if (!m_provider)
        return true;
    const CPrintedPages pages(*m_provider);
    if (pages.PrintsWhole())
        return true;
    const std::optional<PageRangeChoice> choice
        = CCPrintPreviewPageRange::Ask(this, commandId, m_pageRange, pages.Lowest(), pages.Highest());
    // Pages chosen by the user become item numbers here. A cancelled dialog gives false, and so
    // does a choice that Map rejects.
    return choice && pages.Map(*choice, first, last);
}

void CVeskLib3View::PrintBook(int commandId)
{
    const std::optional<PrintTarget> target = PrintTargetOfCommand(commandId);
    // The order counts: EnsureOpened may read a deferred book, but it also gives true while that
    // book has to wait, hence the separate test of m_provider. The printer is checked only once
    // there is a book.
    if (!target || !EnsureOpened() || !m_provider || !PrinterReady(*target))
        return;
    const QString header = PreparePrintHeader();
    int32_t first = 0;
    int32_t last = -1;
    if (!GetPrintRange(commandId, first, last))
        return;
    RunPrintCommand(this, *target,
                    [&](const QPageLayout& layout) { return MakePrintPdf(header, first, last, layout); }, PrintTitle());
}

QByteArray CVeskLib3View::MakePrintPdf(const QString& header, int32_t first, int32_t last, const QPageLayout& layout)
{
    if (!m_provider)
        return {};
    // Made at the first print and used again for later ones.
    if (!m_printCopy)
        m_printCopy = new CCPrintCopyControl(this);
    CProgressWindow progress(window(), LoadString(kPrintCaption), QString(), LoadString(kCancel));
    CCPrintItems items(m_provider, m_options);
    PrintRequest request;
    // Side by side, every item prints in a row beside its aligned items.
    request.itemHtml = [this, &items](int item) {
        // Tested for each item, so with a second column the item's HTML is wrapped into a row and
        // without one it goes out as it is.
        return m_side ? m_side->PrintRow(items.Html(item), item, IsRightToLeft()) : items.Html(item);
    };
    request.count = items.Count();
    request.first = first;
    request.last = last;
    request.headerHtml = header;
    // The second column's rules come last, so they win over equally specific ones of the main
    // sheet.
    request.styleSheet = ComposeViewStyle() + (m_side ? u'\n' + m_side->ComposeStyle() : QString());
    request.rightToLeft = IsRightToLeft();
    request.progress = [&progress](int current, int from, int to) {
        progress.SetPercent(PrintProgressPercent(current, from, to));
        // A cancel in the progress window turns the answer to false.
        return !progress.TakeCancel();
    };
    return MakeReportedPdf(*m_printCopy, request, layout);
}
