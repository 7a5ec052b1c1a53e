#pragma once

#include <QList>

class QSettings;

// The books open at the end of a run ("OpenBooks" in the "Settings" group),
// in window order. Without a stored value the list comes from string 3, a
// blank-separated list of book numbers.
QList<int> ReadOpenBooks(QSettings& settings);
void WriteOpenBooks(QSettings& settings, const QList<int>& books);

// The book whose window was active at the end of a run ("ActiveBook"), 0
// when none.
int ReadActiveBook(QSettings& settings);
void WriteActiveBook(QSettings& settings, int bookId);

// Where each book was last read: the item at the top of its window when the
// window closed ("ReadingPositions/<BookId>"), 0 when the book was never read.
int ReadReadingPosition(QSettings& settings, int bookId);
void WriteReadingPosition(QSettings& settings, int bookId, int item);
