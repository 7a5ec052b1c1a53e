#pragma once

#include <QString>
#include <QStringList>

// Fills the printf-style placeholders of a string-table text (%d, %i, %u, %x,
// %s, %ws) in order with ready-made argument texts; "%%" gives "%". Missing
// arguments leave empty text, so a translated text with other placeholders
// can never read past its arguments.
QString FormatPrintf(const QString& format, const QStringList& arguments);
