#pragma once

#include <QStringList>

// The verb groups of the command-line tool; each gets its arguments with the
// group's name first.
int RunCatalogueCommand(const QStringList& args);
