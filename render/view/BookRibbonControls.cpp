#include "render/view/BookRibbonControls.h"

#include "base/LanguageDigits.h"
#include "render/view/VeskLib3View.h"

namespace {
// Bounds the section list of a provider that never reports an empty title.
constexpr int kMaxSections = 100000;

// Whether the weak reference was taken from this very provider (an empty
// one included), even when that provider no longer exists.
bool SameBook(const std::weak_ptr<ICBookDP>& seen, const std::shared_ptr<ICBookDP>& provider)
{
    return !seen.owner_before(provider) && !provider.owner_before(seen);
}
} // namespace

void CCSectionChooser::Fill(CVeskLib3View& view)
{
    m_entries.clear();
    m_selected = -1;
    m_filledBy = &view;
    const std::shared_ptr<ICBookDP>& provider = view.GetProvider();
    m_filledFrom = provider;
    if (!provider)
        return;
    // Sections are counted from 0; a provider counting from 1 has no title
    // at 0.
    const int first = provider->GetSection(0).Title.isEmpty() ? 1 : 0;
    for (int s = first; s < first + kMaxSections; ++s) {
        const QString title = provider->GetSection(s).Title;
        if (title.isEmpty())
            break;
        m_entries.append({ title, s, provider->GetSectionPosition(KindMain, s).index });
    }
}

void CCSectionChooser::Update(CVeskLib3View& view)
{
    if (m_filledBy != &view || !SameBook(m_filledFrom, view.GetProvider()))
        Fill(view);
    m_enabled = !m_entries.isEmpty();
    if (!m_enabled || m_droppedDown)
        return;
    // The entry of the top item is the last one starting at or before it;
    // comparing items keeps this independent of how a provider numbers its
    // sections.
    const int top = view.TopItem();
    int current = -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        const int start = m_entries.at(i).firstItem;
        if (start >= 0 && start <= top)
            current = i;
    }
    const bool keep = current >= 0 && m_selected >= 0 && m_selected < m_entries.size()
        && m_entries.at(m_selected).firstItem == m_entries.at(current).firstItem;
    if (!keep)
        m_selected = current;
}

void CCSectionChooser::Choose(CVeskLib3View& view, int index)
{
    view.EnsureOpened();
    const auto& provider = view.GetProvider();
    if (!provider || index < 0 || index >= m_entries.size())
        return;
    m_selected = index;
    view.GoToItem(provider->GetSectionPosition(KindMain, m_entries.at(index).section).index);
}

void CCPageField::Update(CVeskLib3View& view)
{
    m_enabled = view.PageCount() > 1;
    const int top = view.TopPage();
    const std::shared_ptr<ICBookDP>& provider = view.GetProvider();
    if (m_shown && top == m_shownPage && SameBook(m_shownFrom, provider)) {
        // The same page after a language switch is written in the new digits.
        m_text = LanguageDigits::Interface(m_label);
        return;
    }
    m_label = top >= 0 && provider ? provider->GetPageLabel(top) : QString();
    m_text = LanguageDigits::Interface(m_label);
    m_shownPage = top;
    m_shownFrom = provider;
    m_shown = true;
}

bool CCPageField::Enter(CVeskLib3View& view, const QString& typed)
{
    view.EnsureOpened();
    const auto& provider = view.GetProvider();
    if (!provider)
        return false;
    QString label = typed;
    label.remove(u',').remove(QChar(0x066C)); // thousands separators, Latin and Arabic
    std::vector<int32_t> pages = label.trimmed().isEmpty() ? std::vector<int32_t>{} : provider->FindPages(label);
    // Labels are mostly kept in Latin digits: "٥٠" and "۵۰" name page 50.
    if (pages.empty() && LanguageDigits::Western(label) != label)
        pages = provider->FindPages(LanguageDigits::Western(label));
    // The field keeps the label of the page at the top.
    if (pages.empty())
        return false;
    view.GoToItem(provider->GetPagePosition(KindMain, pages.front()).index);
    return true;
}

void CCPageField::Clear()
{
    m_text.clear();
    m_shown = false;
}
