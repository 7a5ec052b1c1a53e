#pragma once

#include <QStringList>

// The verb groups of the command-line tool; args start with the verb.
int RunAnalyzeCommand(const QStringList& args);
int RunDomainCommand(const QStringList& args);
