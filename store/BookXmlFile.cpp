#include "store/BookXmlFile.h"

#include "store/CBookXmlTableBuilder.h"
#include "store/CXmlParserImpl.h"

#include <QFile>

bool LoadBookXml(const QString& path, BookXmlTables& tables, QString* error)
{
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    CBookXmlTableBuilder builder(tables, bytes, path);
    CXmlParserImpl reader(&builder);
    const bool ok = reader.Parse(bytes);
    if (error)
        *error = builder.ErrorText();
    return ok;
}
