/*
 * Scans the format once and takes arguments by position. Inserted text is not scanned again, so a
 * "%" inside an argument stays as it is.
 */
#include "base/PrintfText.h"

QString FormatPrintf(const QString& format, const QStringList& arguments)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != u'%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const QChar kind = format.at(i + 1);
        if (kind == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        qsizetype length = 0;
        if (kind == u'd' || kind == u'i' || kind == u'u' || kind == u'x' || kind == u's')
            length = 1;
        else if (kind == u'w' && i + 2 < format.size() && format.at(i + 2) == u's')
            length = 2;
        // An unknown kind uses up no argument: in "%5d" the "%" is copied and "5d" follows as
        // ordinary text.
        if (length == 0) {
            out += c;
            continue;
        }
        out += arguments.value(next++);
        i += length;
    }
    return out;
}
