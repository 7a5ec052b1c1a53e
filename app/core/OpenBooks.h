#pragma once

#include <QList>

class QSettings;

// The books open at the end of a run ("OpenBooks" in the "Settings" group),
// in window order. Without a stored value the list comes from string 3, a
// blank-separated list of book numbers.
QList<int> ReadOpenBooks(QSettings& settings);
void WriteOpenBooks(QSettings& settings, const QList<int>& books);
