#pragma once

#include <CLucene.h>

#include <QString>

namespace vesk {

// The message of an error thrown by the search library, for logs and the
// command-line tool.
inline QString LuceneErrorText(CLuceneError& error)
{
    return QStringLiteral("%1 (search library error %2)").arg(QString::fromLocal8Bit(error.what())).arg(error.number());
}

} // namespace vesk
