/*
 * Folds typed text and titles ahead of comparison, so that filtering a list searches folded text;
 * a filter key fills only typed, a title key only title.
 */
#include "search/SearchTextFolding.h"

QString FoldSearchText(const QString& text)
{
    return vesk::FoldTyped(text, true);
}

bool FilterMatches(const QString& text, const QString& foldedTyped)
{
    return vesk::FoldedContains(text, foldedTyped);
}

TitleFilterKey TitleKey(const QString& title)
{
    return {vesk::FoldText(title, true), QString()};
}

TitleFilterKey TypedKey(const QString& typed)
{
    return {{}, FoldSearchText(typed)};
}

bool TitleKeyMatches(const TitleFilterKey& filter, const TitleFilterKey& key)
{
    // An empty filter keeps every title without a search.
    return filter.typed.isEmpty() || vesk::FindFolded(key.title, filter.typed, 0, false).Found();
}
