#pragma once

#include <QString>
#include <QStringList>

// The desktop program's command line: [--library DIR] [FILE.xml], or
// --help or --version alone.
struct ProgramOptions {
    QString library;   // the library folder named with --library
    QString file;      // a book file to open
    bool help = false;
    bool version = false;
    QString error;     // what is wrong with the command line, empty when nothing
};

// Reads the arguments, the program name first.
ProgramOptions ParseProgramOptions(const QStringList& arguments);

// The text --help prints.
QString ProgramOptionsHelp();
