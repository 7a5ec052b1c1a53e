#include "render/print/PrintedPages.h"

#include "store/ICBookDP.h"

#include <algorithm>
#include <limits>

CPrintedPages::CPrintedPages(ICBookDP& provider)
    : m_provider(provider)
{
    const int32_t count = provider.GetCount(KindMain);
    // Entries past the page of the last item hold nothing to print.
    const int32_t entries = count > 0 ? provider.GetPageOfPosition(KindMain, count - 1) + 1 : 0;
    QString previous;
    bool numbered = true;
    for (int32_t entry = 0; entry < entries; ++entry) {
        const QString label = provider.GetPageLabel(entry).trimmed();
        if (!m_pages.empty() && label == previous) {
            m_pages.back().lastEntry = entry;
            continue;
        }
        previous = label;
        bool isNumber = false;
        const int number = label.toInt(&isNumber);
        numbered = numbered && isNumber;
        m_pages.push_back({number, entry, provider.GetPagePosition(KindMain, entry).index});
    }
    if (!numbered) {
        for (size_t i = 0; i < m_pages.size(); ++i)
            m_pages[i].number = static_cast<int>(i) + 1;
    }
}

int CPrintedPages::Lowest() const
{
    int lowest = std::numeric_limits<int>::max();
    for (const Page& page : m_pages)
        lowest = std::min(lowest, page.number);
    return m_pages.empty() ? 1 : lowest;
}

int CPrintedPages::Highest() const
{
    int highest = std::numeric_limits<int>::min();
    for (const Page& page : m_pages)
        highest = std::max(highest, page.number);
    return m_pages.empty() ? 1 : highest;
}

bool CPrintedPages::Map(const PageRangeChoice& choice, int32_t& first, int32_t& last) const
{
    first = 0;
    last = -1;
    if (PrintsWhole() || choice.allPages)
        return true;
    const auto start = std::find_if(m_pages.begin(), m_pages.end(),
                                    [&](const Page& page) { return page.number >= choice.from; });
    if (start == m_pages.end() || start->firstItem < 0)
        return false;
    first = start->firstItem;
    const int to = choice.to > 0 ? choice.to : std::numeric_limits<int>::max();
    // The last page named, searched from the first: a label that comes back
    // later in the book (a new volume) does not stretch the range.
    auto end = start;
    while (end + 1 != m_pages.end() && (end + 1)->number <= to && (end + 1)->number >= end->number)
        ++end;
    if (end->number > to)
        return false;
    if (end + 1 == m_pages.end())
        return true;
    const int32_t next = (end + 1)->firstItem;
    if (next < 0)
        return true;
    // The item in which the next page begins is this page's when it starts here.
    last = m_provider.GetPageOfPosition(KindMain, next) <= end->lastEntry ? next : next - 1;
    return last >= first;
}
