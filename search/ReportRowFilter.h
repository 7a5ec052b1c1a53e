#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The row filter of a report grid: a row is shown when the folded filter
// text occurs in the folded displayed text of at least one of its visible
// cells. Both sides are folded so that a filter typed exactly as a title is
// written (capitals, harakat) still finds it. Rows are named by a key that
// the grid never reuses; each row's answer is kept until the filter text
// changes.
class ReportRowFilter {
public:
    // Folds the text; the kept answers are dropped when the folded text changes.
    void SetText(const QString& text);
    bool IsEmpty() const { return m_folded.isEmpty(); }
    const QString& FoldedText() const { return m_folded; }
    // Drops the kept answers (the visible cells changed).
    void Forget() { m_shown.clear(); }

    bool Accepts(quint64 rowKey, const QStringList& visibleCells);

private:
    QString m_folded;
    QHash<quint64, bool> m_shown;
};
