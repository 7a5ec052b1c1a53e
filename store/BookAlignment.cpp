/*
 * Finds aligned books through catalogue queries and pairs their items by item id. Nothing is
 * cached here, so each call reads the catalogue again. WorkVolumes widens a book to its whole
 * work, which AlignedWorks, Aligned and WorkItems build on. Partners and Rows use no catalogue:
 * they work on item lists the caller has fetched, and rely on those being in reading order.
 */
#include "store/BookAlignment.h"

#include "store/CatalogueQuery.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Catalogues made before books declared their alignment lack the table; a
// query on it then gives no rows, which reads as "no declaration".
QString AlignGuidOf(int32_t bookId)
{
    CatalogueQuery query("SELECT AlignGuid FROM Bks_BooksAlignment WHERE BookId = ?;", {bookId});
    QString guid;
    if (query.Step() && !query.Row().ReadText(0, guid))
        guid.clear();
    return guid;
}

// Gives 0 for a book that is not found or whose group cannot be read, which WorkVolumes takes as
// "no group".
int32_t GroupOf(int32_t bookId)
{
    CatalogueQuery query("SELECT GroupId FROM Bks_Books WHERE BookId = ?;", {bookId});
    int32_t groupId = 0;
    if (!query.Step() || !query.Row().ReadInt(0, groupId))
        return 0;
    return groupId;
}

} // namespace

QString BookAlignment::AlignGuid(int32_t bookId)
{
    return AlignGuidOf(bookId);
}

std::vector<int32_t> BookAlignment::WorkVolumes(int32_t bookId)
{
    const int32_t groupId = GroupOf(bookId);
    if (groupId == 0)
        return {bookId};
    CatalogueQuery query("SELECT BookId FROM Bks_Books WHERE GroupId = ? ORDER BY VolumeNo, BookId;", {groupId});
    std::vector<int32_t> volumes;
    while (query.Step()) {
        int32_t volume = 0;
        if (query.Row().ReadInt(0, volume))
            volumes.push_back(volume);
    }
    // The result holds at least one book, which AlignedWorks relies on when it takes the front.
    return volumes.empty() ? std::vector<int32_t>{bookId} : volumes;
}

std::vector<int32_t> BookAlignment::AlignedWorks(int32_t bookId)
{
    const QString guid = AlignGuidOf(bookId);
    if (guid.isEmpty())
        return {};
    const std::vector<int32_t> own = WorkVolumes(bookId);
    CatalogueQuery query("SELECT BookId FROM Bks_BooksAlignment WHERE AlignGuid = ? ORDER BY BookId;", {guid});
    std::vector<int32_t> candidates;
    while (query.Step()) {
        int32_t other = 0;
        if (query.Row().ReadInt(0, other))
            candidates.push_back(other);
    }
    std::vector<int32_t> works;
    // Starting with the book's own volumes keeps its own work out. Adding the volumes of each work
    // found keeps that work to one entry: for book 4 and candidates 4, 10, 11, 20, where 10 and 11
    // are volumes 1 and 2 of one work, the result is 10, 20.
    QSet<int32_t> seen(own.begin(), own.end());
    for (int32_t other : candidates) {
        if (seen.contains(other))
            continue;
        const std::vector<int32_t> volumes = WorkVolumes(other);
        seen.unite(QSet<int32_t>(volumes.begin(), volumes.end()));
        works.push_back(volumes.front());
    }
    return works;
}

bool BookAlignment::Aligned(int32_t bookId, int32_t otherBookId)
{
    const QString guid = AlignGuidOf(bookId);
    // The test for empty comes first, since two books without a declaration would otherwise
    // compare as equal.
    if (guid.isEmpty() || guid.compare(AlignGuidOf(otherBookId), Qt::CaseInsensitive) != 0)
        return false;
    const std::vector<int32_t> own = WorkVolumes(bookId);
    // The work's volumes include the book itself, so a book does not align with itself either.
    return std::find(own.begin(), own.end(), otherBookId) == own.end();
}

std::vector<AlignedItem> BookAlignment::BookItems(int32_t bookId)
{
    CatalogueQuery query("SELECT ItemNo, ItemId FROM Bks_BooksItems WHERE BookId = ? ORDER BY ItemNo;", {bookId});
    std::vector<AlignedItem> items;
    while (query.Step()) {
        AlignedItem item{bookId, -1, 0};
        if (query.Row().ReadInt(0, item.itemNo) && query.Row().ReadInt(1, item.itemId))
            items.push_back(item);
    }
    return items;
}

std::vector<AlignedItem> BookAlignment::WorkItems(int32_t bookId)
{
    std::vector<AlignedItem> items;
    for (int32_t volume : WorkVolumes(bookId)) {
        const std::vector<AlignedItem> volumeItems = BookItems(volume);
        items.insert(items.end(), volumeItems.begin(), volumeItems.end());
    }
    return items;
}

std::vector<AlignedItem> BookAlignment::Partners(const AlignedItem& item, const std::vector<AlignedItem>& other)
{
    std::vector<AlignedItem> partners;
    std::copy_if(other.begin(), other.end(), std::back_inserter(partners),
                 [&](const AlignedItem& candidate) { return candidate.itemId == item.itemId; });
    return partners;
}

// With ids 1, 2, 3 in `shown` and 0, 1, 9, 2, 1, 3 in `other`, the rows are {1}, {9, 2}, {1, 3}.
// The 0 lies before the first partner and is dropped, 9 has no partner and joins the next row, and
// the second 1 is a repeat that joins the row of 3.
std::vector<std::vector<AlignedItem>> BookAlignment::Rows(const std::vector<AlignedItem>& shown,
                                                          const std::vector<AlignedItem>& other)
{
    QHash<int32_t, size_t> firstOfId;
    // Walks backwards because insert replaces an earlier value: the index left for an id is that
    // of its first item. The decrement inside the condition lets the unsigned index stop after 0.
    for (size_t k = other.size(); k-- > 0;)
        firstOfId.insert(other[k].itemId, k);
    QSet<int32_t> shownIds;
    for (const AlignedItem& item : shown)
        shownIds.insert(item.itemId);

    std::vector<std::vector<AlignedItem>> rows(shown.size());
    // The items of `other` before the first partner belong to no row: they
    // lie before what `shown` holds (an earlier volume, say).
    bool started = false;
    size_t next = 0;
    for (size_t n = 0; n < shown.size(); ++n) {
        const auto found = firstOfId.constFind(shown[n].itemId);
        if (found == firstOfId.constEnd())
            continue;
        const size_t partner = found.value();
        if (!started) {
            started = true;
            next = partner;
        }
        for (; next < partner; ++next) {
            // Partners of other rows stay on theirs; the rest (items without
            // partner, a later volume's repeat of a heading) join this row.
            const int32_t id = other[next].itemId;
            if (!shownIds.contains(id) || firstOfId.value(id) != next)
                rows[n].push_back(other[next]);
        }
        rows[n].push_back(other[partner]);
        // Partners may come in another order than `shown`. With ids 1, 2 against 2, 1, the second
        // row's partner is at index 0 while `next` is already 2; the maximum keeps `next` from
        // going back and adding items twice.
        next = std::max(next, partner + 1);
    }
    return rows;
}
