#include "app/core/NavigationHistory.h"

void NavigationHistory::Leave(int from)
{
    if (from < 0)
        return;
    // A jump that starts where the last one did adds no place to return to.
    if (m_back.isEmpty() || m_back.back() != from)
        m_back.append(from);
    if (m_back.size() > kMaxPlaces)
        m_back.removeFirst();
    m_forward.clear();
}

int NavigationHistory::Back(int current)
{
    if (m_back.isEmpty())
        return -1;
    m_forward.append(current);
    return m_back.takeLast();
}

int NavigationHistory::Forward(int current)
{
    if (m_forward.isEmpty())
        return -1;
    m_back.append(current);
    return m_forward.takeLast();
}
