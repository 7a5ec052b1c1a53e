#include "render/view/BookRibbonControls.h"

#include "render/view/VeskLib3View.h"

namespace {
// Bounds the section list of a provider that never reports an empty title.
constexpr int kMaxSections = 100000;
} // namespace

void CCSectionChooser::Update(CVeskLib3View& view)
{
    if (m_filledBy != &view) {
        m_entries.clear();
        m_selected = -1;
        m_filledBy = &view;
        if (const auto& provider = view.GetProvider()) {
            // Sections are counted from 0; a provider counting from 1 has
            // no title at 0.
            const int first = provider->GetSection(0).Title.isEmpty() ? 1 : 0;
            for (int s = first; s < first + kMaxSections; ++s) {
                const QString title = provider->GetSection(s).Title;
                if (title.isEmpty())
                    break;
                m_entries.append({ title, s });
            }
        }
    }
    m_enabled = !m_entries.isEmpty();
    if (!m_enabled || m_droppedDown)
        return;
    const int top = view.TopSection();
    if (m_selected >= 0 && m_selected < m_entries.size() && m_entries.at(m_selected).section == top)
        return;
    m_selected = -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).section == top)
            m_selected = i;
    }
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
    m_enabled = view.LastPage() > 1;
    const int top = view.TopPage();
    if (m_shown && top == m_shownPage)
        return;
    const auto& provider = view.GetProvider();
    m_text = top >= 0 && provider ? provider->GetPageLabel(top) : QString();
    m_shownPage = top;
    m_shown = true;
}

void CCPageField::Enter(CVeskLib3View& view, const QString& typed)
{
    view.EnsureOpened();
    const auto& provider = view.GetProvider();
    if (!provider)
        return;
    QString label = typed;
    label.remove(u',');
    const std::vector<int32_t> pages = provider->FindPages(label);
    if (pages.empty()) {
        m_text = provider->GetPageLabel(provider->GetPageOfPosition(KindMain, view.GetTopItem()));
        return;
    }
    view.GoToItem(provider->GetPagePosition(KindMain, pages.front()).index);
}

void CCPageField::Clear()
{
    m_text.clear();
    m_shown = false;
}
