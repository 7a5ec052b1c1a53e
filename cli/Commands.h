#pragma once

#include <QStringList>

// Verb groups of the command-line tool: each takes the arguments from its own
// name on and returns the exit code.
int RunCssCommand(const QStringList& args);
int RunDateCommand(const QStringList& args);
int RunLangCommand(const QStringList& args);
