#pragma once

#include <QString>

#include <memory>

// Messages the user must see. Core code never shows a window: it reports
// through the installed reporter, which the desktop program implements with
// its message box routine and the command-line tool with standard error.
enum class MessageKind { Information, Warning, Error };

class IReporter {
public:
    virtual ~IReporter() = default;
    virtual void ShowMessage(const QString& text, MessageKind kind) = 0;
};

// Writes each message as one line to standard error (the default reporter).
class StdErrReporter : public IReporter {
public:
    void ShowMessage(const QString& text, MessageKind kind) override;
};

void SetReporter(std::shared_ptr<IReporter> reporter);
void ReportMessage(const QString& text, MessageKind kind = MessageKind::Warning);
