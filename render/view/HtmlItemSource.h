#pragma once

#include <QString>

// What the paged view shows: a number of items, each an HTML fragment.
// The book view backs it with the book's data provider and converter.
class ICHtmlItemSource {
public:
    virtual ~ICHtmlItemSource() = default;
    virtual int GetItemCount() = 0;
    // The HTML of item n (0 <= n < count).
    virtual QString GetItemHtml(int n) = 0;
};
