#pragma once

#include "search/FoldedText.h"

#include <QString>

// The filters of lists of titles (the contents panes, the results grid)
// match what the user typed the way find in book does (::vesk::FoldedText):
// letter variants, case, marks and both readings of Uthmani spelling.

// What the user typed, folded for FilterMatches.
QString FoldSearchText(const QString& text);

// Whether the text holds the folded typed text (an empty one matches all).
bool FilterMatches(const QString& text, const QString& foldedTyped);

// The key of a list of titles that is filtered as the user types: each
// title is folded once, when its key is made, and the filter holds the
// folded typed text.
struct TitleFilterKey {
    vesk::FoldedText title;
    QString typed;

    friend bool operator==(const TitleFilterKey&, const TitleFilterKey&) = default;
};

TitleFilterKey TitleKey(const QString& title);
TitleFilterKey TypedKey(const QString& typed);
// Whether the title of `key` holds the typed text of `filter`.
bool TitleKeyMatches(const TitleFilterKey& filter, const TitleFilterKey& key);
