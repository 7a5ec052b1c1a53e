#include "store/BookXmlLog.h"

#include "base/DataPaths.h"
#include "store/DataFolderFiles.h"

QString BookXmlLog::Path()
{
    return DataPaths::DataFolder() + QStringLiteral("log.txt");
}

namespace {

// A value from a book file, on the one line it is written in: line breaks
// and other control characters become blanks.
QString OneLine(QString text)
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

} // namespace

void BookXmlLog::WriteOpened(const QString& guid)
{
    Append(QStringLiteral("The {%1} book is open to Analyze\r\n").arg(OneLine(guid)));
}

void BookXmlLog::WriteError(const QString& file, int line, int column, const QString& message, int errorCode)
{
    Append(QStringLiteral("Error in file: %1     line %2, column %3:       %4,      errorCode=%5\r\n")
               .arg(OneLine(file), QString::number(line), QString::number(column), OneLine(message), QString::number(errorCode)));
}

void BookXmlLog::Append(const QString& text)
{
    DataFolderFiles::Append(Path(), text.toUtf8());
}
