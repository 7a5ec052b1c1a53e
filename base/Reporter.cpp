/*
 * Sends messages to one process-wide reporter, created on first use, so reporting works before any
 * reporter is installed.
 */
#include "base/Reporter.h"

#include <cstdio>

namespace {

std::shared_ptr<IReporter>& Current()
{
    static std::shared_ptr<IReporter> reporter = std::make_shared<StdErrReporter>();
    return reporter;
}

} // namespace

void StdErrReporter::ShowMessage(const QString& text, MessageKind kind)
{
    const char* prefix = kind == MessageKind::Error ? "error: " : kind == MessageKind::Warning ? "warning: " : "";
    QString line = text;
    // Pairs go first; otherwise each "\r\n" would become two line breaks.
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    std::fprintf(stderr, "%s%s\n", prefix, line.toUtf8().constData());
}

void SetReporter(std::shared_ptr<IReporter> reporter)
{
    // Null brings back standard error, so ReportMessage can call through the pointer unchecked.
    Current() = reporter ? std::move(reporter) : std::make_shared<StdErrReporter>();
}

void ReportMessage(const QString& text, MessageKind kind)
{
    Current()->ShowMessage(text, kind);
}
