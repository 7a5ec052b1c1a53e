#pragma once

#include <QStringList>

// The verb groups of the command-line tool; args start with the verb.
int RunAnalyzeCommand(const QStringList& args);
int RunDomainCommand(const QStringList& args);
int RunImportCommand(const QStringList& args);
int RunSearchCommand(const QStringList& args);
int RunReindexCommand(const QStringList& args);
int RunCheckCommand(const QStringList& args);
// Verb groups of the command-line tool: each takes the arguments from its own
// name on and returns the exit code.
int RunCssCommand(const QStringList& args);
int RunDateCommand(const QStringList& args);
int RunLangCommand(const QStringList& args);
// The verb groups of the command-line tool; each gets its arguments with the
// group's name first.
int RunCatalogueCommand(const QStringList& args);
int RunBookCommand(const QStringList& args);
// "book parallel": the items of an aligned book beside an item.
int RunBookParallel(const QStringList& args);
// The reference text a copy of items carries.
int RunCiteCommand(const QStringList& args);
int RunLibraryCommand(const QStringList& args);
// The user's bookmarks.
int RunBookmarksCommand(const QStringList& args);
// A page range of a book as a PDF file (built with the desktop program).
int RunPrintCommand(const QStringList& args);
