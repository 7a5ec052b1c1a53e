#pragma once

#include "base/Reporter.h"

#include <QStringList>

// Keeps the messages the program reports instead of showing or printing them.
struct CapturingReporter : IReporter {
    QStringList messages;
    void ShowMessage(const QString& text, MessageKind) override { messages << text; }
};
