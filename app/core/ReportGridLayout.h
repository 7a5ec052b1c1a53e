#pragma once

#include <QString>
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
