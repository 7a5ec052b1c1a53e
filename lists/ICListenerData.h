#pragma once

// Event data handed to listeners. `kind` tells what happened to the sender;
// list changes always arrive as a CCListListenerData with kind Changed.
class ICListenerData {
public:
    enum Kind { Changed = 0, SubscribeFailed = 1, Destroyed = 2 };

    explicit ICListenerData(int kind) : kind(kind) {}
    virtual ~ICListenerData() = default;

    int kind;
};
