#pragma once

class QWidget;

#include <QString>

// Tells the user why the library's search index cannot serve searches as it
// is (`question` ends by asking whether to rebuild it) and offers to rebuild
// it; a yes rebuilds it in a progress window that can cancel (the old index
// then stays). True when the index was rebuilt.
bool AskAndRebuildIndex(QWidget* owner, const QString& question);

// The question for an index of another version of the program.
QString OutdatedIndexQuestion();
// The question for an index that is missing or damaged, and why.
QString UnusableIndexQuestion(const QString& problem);
