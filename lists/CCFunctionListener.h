#pragma once

#include "lists/ICListener.h"

#include <functional>
#include <utility>

// A listener that calls a callable with every event. An empty callable
// raises std::bad_function_call when an event arrives.
class CCFunctionListener : public ICListener {
public:
    using Function = std::function<void(const ICListenerData&)>;

    explicit CCFunctionListener(Function function) : m_function(std::move(function)) {}

    void OnEvent(const ICListenerData& data) override { m_function(data); }

private:
    Function m_function;
};
