#pragma once

#include "lists/CCListListenerData.h"
#include "lists/ICListener.h"

#include <memory>
#include <vector>

// The listeners of one list, held weakly in subscription order. Expired
// entries are pruned during the next notification. A listener may call back
// into the list, and one added during a notification is called in the same
// pass.
class CCListenerSet {
public:
    void Add(std::shared_ptr<ICListener> listener) { m_listeners.push_back(std::move(listener)); }

    void Notify(const ICListenerData& data)
    {
        for (size_t i = 0; i < m_listeners.size();) {
            const std::shared_ptr<ICListener> listener = m_listeners[i].lock();
            if (!listener) {
                m_listeners.erase(m_listeners.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            listener->OnEvent(data);
            ++i;
        }
    }

    void NotifyChange(int change, int index) { Notify(CCListListenerData(change, index)); }
    void NotifyReset() { NotifyChange(CCListListenerData::Reset, -1); }
    void NotifyKind(int kind) { Notify(ICListenerData(kind)); }

private:
    std::vector<std::weak_ptr<ICListener>> m_listeners;
};
