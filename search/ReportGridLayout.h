#pragma once

#include <QString>
#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

// The saved look of a report grid's columns: width, place among the shown
// columns and hidden state, one entry per column of the model.
struct ReportColumnLayout {
    int width = 0;
    int visualIndex = 0;
    bool hidden = false;

    bool operator==(const ReportColumnLayout&) const = default;
};

// One "width place hidden" text per column, as stored in the user settings.
QStringList FormatReportGridLayout(const std::vector<ReportColumnLayout>& columns);
// The stored layout when it fits a grid of `columnCount` columns: one entry
// per column, positive widths (0 allowed for a hidden column, whose width is
// not known while it is hidden), places forming a permutation, at least one
// shown column. Anything else (an older layout, a damaged settings file)
// gives nothing and the grid keeps its initial layout.
std::optional<std::vector<ReportColumnLayout>> ParseReportGridLayout(const QStringList& stored, int columnCount);

// The columns a grid is grouped by, outermost first, as stored: "2 0".
QString FormatReportGridGroups(const QList<int>& columns);
// Nothing (no grouping) unless every entry is a column of the grid, once.
QList<int> ParseReportGridGroups(const QString& stored, int columnCount);

// The column a grid is sorted by and the direction.
struct ReportGridSort {
    int column = 0;
    bool descending = false;

    bool operator==(const ReportGridSort&) const = default;
};
// "column descending" ("3 1"); empty for an unsorted grid (column < 0).
QString FormatReportGridSort(int column, bool descending);
std::optional<ReportGridSort> ParseReportGridSort(const QString& stored, int columnCount);
