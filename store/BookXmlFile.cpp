#include "store/BookXmlFile.h"

#include "store/CBookXmlTableBuilder.h"
#include "store/CXmlParserImpl.h"

#include <QFile>

bool LoadBookXml(const QString& path, BookXmlTables& tables)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    CBookXmlTableBuilder builder(tables, bytes, path);
    CXmlParserImpl reader(&builder);
    return reader.Parse(bytes);
}
