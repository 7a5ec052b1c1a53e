#pragma once

#include "base/window/CommandTarget.h"
#include "search/SearchResultRows.h"

#include <QList>

// The search-results window as the search pane drives it: a window of
// document kind 1, titled "Search Results", made by the program's document
// factory for that kind.
class ICSearchResults : public ICDocumentWindow {
public:
    int DocumentKind() const override { return 1; }
    // A new search begins: empty the grid and let the preview show no book.
    // False when the window lacks its results view or its preview view.
    virtual bool ClearResults() = 0;
    // The hits of the search, best first: build one row per hit whose book
    // is still in the catalogue. False when the results view is gone.
    virtual bool BuildRows(const QList<SearchResultHit>& hits) = 0;
    // The query the rows are the results of and its hit count, shown over
    // the grid until the next search clears it.
    virtual void ShowQuery(const QString& query, int hitCount) = 0;
};
