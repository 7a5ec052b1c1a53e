#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// A report grid as it is printed: its visible columns in their order, and
// its lines in the order shown, group lines with their depth, rows with
// their cells and, when the grid shows them, their preview texts.
struct GridPrintLine {
    int depth = 0;
    bool group = false;
    QString groupText;
    QStringList cells;
    QString preview;
};

struct GridPrintTable {
    QStringList headers;
    std::vector<GridPrintLine> lines;
    bool previewShown = false;
};

// The grid as one HTML table: a header row, a spanning row for every group
// (indented by its depth) and for every preview text. Every text is
// escaped, so a title holding markup prints as it reads.
QString GridPrintHtml(const GridPrintTable& table, bool rightToLeft);
