#include "store/BookXmlLog.h"

#include "base/DataPaths.h"

#include <QFile>

QString BookXmlLog::Path()
{
    return DataPaths::DataFolder() + QStringLiteral("log.txt");
}

void BookXmlLog::WriteOpened(const QString& guid)
{
    Append(QStringLiteral("The {%1} book is open to Analyze\r\n").arg(guid));
}

void BookXmlLog::WriteError(const QString& file, int line, int column, const QString& message, int errorCode)
{
    Append(QStringLiteral("Error in file: %1     line %2, column %3:       %4,      errorCode=%5\r\n")
               .arg(file, QString::number(line), QString::number(column), message, QString::number(errorCode)));
}

void BookXmlLog::Append(const QString& text)
{
    QFile file(Path());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(text.toUtf8());
}
