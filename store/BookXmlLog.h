#pragma once

#include <QString>

// The plain-text log of book file reading, "log.txt" in the data folder. The
// file is opened for each line and closed again; when it cannot be opened
// nothing is written.
class BookXmlLog {
public:
    static QString Path();
    static void WriteOpened(const QString& guid);
    static void WriteError(const QString& file, int line, int column, const QString& message, int errorCode);

private:
    static void Append(const QString& text);
};
