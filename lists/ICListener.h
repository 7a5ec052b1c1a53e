#pragma once

#include "lists/ICListenerData.h"

// Receives the events of the objects it is subscribed to.
class ICListener {
public:
    virtual void OnEvent(const ICListenerData& data) = 0;
    virtual ~ICListener() = default;
};
