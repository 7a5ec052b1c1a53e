#pragma once

#include <QList>
#include <QString>

namespace lucene::analysis::vesk {
class VeskAnalyzer;
}

namespace vesk {

// One token of the analysis chain, in the program's own types. Offsets count
// UTF-16 code units of the analysed text.
struct AnalyzedToken {
    QString text;
    int start = 0;
    int end = 0;
    QString type;
    int positionIncrement = 1;
};

// Runs the text through the full analysis chain of the index, with a new
// analyzer or with the one given (which saves building its stop set).
QList<AnalyzedToken> AnalyzeText(const QString& text);
QList<AnalyzedToken> AnalyzeText(const QString& text, lucene::analysis::vesk::VeskAnalyzer& analyzer);

} // namespace vesk
