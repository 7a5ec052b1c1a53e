#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// One hit as the search pane collects it: a book and an item of it.
struct SearchResultHit {
    int32_t bookId = 0;
    int32_t itemNo = 0;
};

// The columns of the search-results grid.
enum SearchResultColumn {
    kSearchBookName,
    kSearchVolumeNo,
    kSearchVolumeTitle,
    kSearchTocTitle,
    kSearchPage,
    kSearchAuthor,
    kSearchTranslator,
    kSearchLanguage,
    kSearchColumnCount
};

// A row of the search-results grid: the hit and the texts of its cells.
// The contents title, page and creators are left empty until the row is
// drawn (FillSearchRowDetails).
struct SearchResultRow {
    int32_t bookId = 0;
    int32_t itemNo = 0;
    QStringList cells;
};

// One row per hit, in the order given, for hits whose book is in the
// catalogue. Each book's information (and its group's title) is read once.
// Titles are in interface language `uiLangId` (a full LANGID).
std::vector<SearchResultRow> BuildSearchResultRows(const QList<SearchResultHit>& hits, int32_t uiLangId);

// Fills the contents title at the item, the page and the author and
// translator cells of a row.
void FillSearchRowDetails(int32_t bookId, int32_t itemNo, QStringList& cells);

// The words of the hit item's text (without its tags and footnote labels,
// character references decoded). When `matches` (the search's terms occur
// in a markup text) finds nothing in the item's own text but finds one of
// its footnotes, the words of that footnote: the hit was found there.
QString SearchPreviewText(int32_t bookId, int32_t itemNo, const std::function<bool(const QString&)>& matches = {});
