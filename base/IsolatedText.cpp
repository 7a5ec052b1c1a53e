/*
 * Wraps text in U+2068 and U+2069, doubling ampersands first for labels.
 */
#include "base/IsolatedText.h"

QString IsolatedText(const QString& text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}

QString IsolatedLabel(const QString& text)
{
    return IsolatedText(QString(text).replace(u'&', QStringLiteral("&&")));
}
