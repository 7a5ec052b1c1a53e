#pragma once

#include <QList>

// The places a book window jumped from, for Back and Forward: a jump
// remembers where the reader was and forgets the places ahead; Back returns
// to the last place left, Forward undoes a Back. Places are book items.
class NavigationHistory {
public:
    // The reader leaves `from` for another place.
    void Leave(int from);
    // Where Back goes from `current` (which Forward then returns to); -1 when
    // there is nothing behind.
    int Back(int current);
    // Where Forward goes from `current`; -1 when there is nothing ahead.
    int Forward(int current);
    bool CanGoBack() const { return !m_back.isEmpty(); }
    bool CanGoForward() const { return !m_forward.isEmpty(); }

private:
    static constexpr qsizetype kMaxPlaces = 100;

    QList<int> m_back;
    QList<int> m_forward;
};
