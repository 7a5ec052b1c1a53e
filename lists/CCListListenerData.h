#pragma once

#include "lists/ICListenerData.h"

// A change of a list's contents: Reset (anything may have changed, index -1),
// Inserted (one element now at index), Removed (the element that was at index
// is gone) or Modified (the element at index has a new value).
class CCListListenerData : public ICListenerData {
public:
    enum Change { Reset = 0, Inserted = 1, Removed = 2, Modified = 3 };

    CCListListenerData(int change, int index) : ICListenerData(Changed), change(change), index(index) {}

    int change;
    int index;
};
