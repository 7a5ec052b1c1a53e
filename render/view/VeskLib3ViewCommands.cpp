// The book view's ribbon commands: the page layout, footnote, diacritics and
// alphabet switches, the page count, printing and sending the selection.

#include "render/view/VeskLib3View.h"

#include "base/InterfaceLanguage.h"
#include "render/send/CCVeskEditMenu.h"
#include "render/view/BookViewHost.h"

namespace {

// Both 1068 (0x42C) and 2092 (0x82C) reduce to this primary language identifier, so the switch
// serves Latin and Cyrillic books alike.
constexpr int kAzerbaijani = 44;

} // namespace

void CVeskLib3View::TogglePageLayout()
{
    m_options.pageBar = !m_options.pageBar;
    RenderAgain();
}

void CVeskLib3View::ToggleFootnotes()
{
    m_options.footnotesAtPageEnd = !m_options.footnotesAtPageEnd;
    RenderAgain();
}

void CVeskLib3View::ToggleDiacritics()
{
    m_options.keepDiacritics = !m_options.keepDiacritics;
    RenderAgain();
}

void CVeskLib3View::ToggleAlphabet()
{
    m_options.scriptSwap = !m_options.scriptSwap;
    // Called after the flag is flipped and before the window is rendered, so the host is given the
    // new script setting for the book's contents.
    if (ICBookViewHost* host = BookViewHost())
        host->ShowBookContents(this, true, m_options.scriptSwap);
    RenderAgain();
}

BookCommandState CVeskLib3View::PageLayoutState() const
{
    // A book of one page, or no book, shows the switch disabled and unchecked, while the option
    // itself keeps its value for the next book.
    const bool enabled = m_pageCount >= 2;
    return { enabled, enabled && m_options.pageBar };
}

BookCommandState CVeskLib3View::FootnoteState() const
{
    // Unlike the page layout, the check mark shows the option even when the book has no footnotes
    // and the switch is disabled.
    return { m_provider && m_provider->GetCount(KindFootnote) > 0, m_options.footnotesAtPageEnd };
}

BookCommandState CVeskLib3View::DiacriticsState() const
{
    return { true, m_options.keepDiacritics };
}

BookCommandState CVeskLib3View::AlphabetState() const
{
    return { InterfaceLanguage::PrimaryOf(m_properties.LangId) == kAzerbaijani, m_options.scriptSwap };
}

// The four display switches leave through the shared lines at the end; the other commands fill the
// state themselves and return. False means that the id belongs to someone else.
bool CVeskLib3View::UpdateCommand(int id, CommandState& state)
{
    BookCommandState book;
    switch (id) {
    case IdPageLayout:
        book = PageLayoutState();
        break;
    case IdFootnote:
        book = FootnoteState();
        break;
    case IdDiacritics:
        book = DiacriticsState();
        break;
    case IdAlphabet:
        book = AlphabetState();
        break;
    case IdPageCount:
        state.enabled = true;
        state.hasText = true;
        state.text = PageCountCaption();
        return true;
    case IdPageColor:
        state.enabled = true;
        return true;
    case IdSideBySide:
        state.enabled = !AlignedBooks().empty();
        // The mark follows the second column itself, so it is right however the column was opened
        // or closed.
        state.checked = m_side != nullptr;
        return true;
    case IdCopyTo:
        state.enabled = HasSelection();
        if (CCVeskEditMenu* menu = BookViewHost() ? BookViewHost()->SendToMenu() : nullptr)
            menu->IsCurrentTargetUsable();
        return true;
    case IdPrint:
    case IdPrintDirect:
    case IdPrintPreview:
    case IdExportPdf:
        // A deferred book counts as printable, because PrintBook has it read first.
        state.enabled = m_provider || m_pending;
        return true;
    default:
        if (!CCVeskEditMenu::IsSendCommand(id))
            return false;
        if (const CCVeskEditMenu* menu = BookViewHost() ? BookViewHost()->SendToMenu() : nullptr) {
            const CCVeskEditMenu::EntryState entry = menu->GetEntryState(id);
            // A send target needs both its own entry enabled and a selection to send. Without a
            // menu the state stays as it came in.
            state.enabled = entry.enabled && HasSelection();
            state.checked = entry.checked;
        }
        return true;
    }
    state.enabled = book.enabled;
    state.checked = book.checked;
    return true;
}

// True means that the command was recognised, not that it had an effect: printing may be cancelled
// and sending may find no selection.
bool CVeskLib3View::ExecuteCommand(int id)
{
    switch (id) {
    case IdPageLayout:
        TogglePageLayout();
        return true;
    case IdFootnote:
        ToggleFootnotes();
        return true;
    case IdDiacritics:
        ToggleDiacritics();
        return true;
    case IdAlphabet:
        ToggleAlphabet();
        return true;
    case IdSideBySide:
        ToggleSideBySide();
        return true;
    case IdCopyTo:
        // The face of the split button sends to the current target, or
        // opens the menu to choose one.
        if (CCVeskEditMenu* menu = BookViewHost() ? BookViewHost()->SendToMenu() : nullptr; menu && HasSelection()) {
            // With a usable target, -1 sends to it at once. Otherwise the host opens the menu; it
            // cannot be null here, since the menu came from it.
            if (menu->IsCurrentTargetUsable())
                SendSelection(-1);
            else
                BookViewHost()->OpenSendToMenu();
        }
        return true;
    case IdPrint:
    case IdPrintDirect:
    case IdPrintPreview:
    case IdExportPdf:
        PrintBook(id);
        return true;
    default:
        if (!CCVeskEditMenu::IsSendCommand(id))
            return false;
        SendSelection(id);
        return true;
    }
}
