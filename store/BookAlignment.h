#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// Which catalogue books align item by item, and how their items pair up.
//
// The rule: a book declares the text it follows with the "alignGuid"
// attribute of its book element (kept in the catalogue's Bks_BooksAlignment
// table). Books with the same alignGuid align, and their items pair up by
// equal item ids (the "id" of the item in the book file). The volumes of a
// work (books of one group, in volume order) count as one book: their items
// follow each other. Nothing else is guessed: books without the declaration
// align with none.
struct AlignedItem {
    int32_t bookId = 0;
    int32_t itemNo = -1;
    int32_t itemId = 0;

    bool operator==(const AlignedItem&) const = default;
};

class BookAlignment {
public:
    // The book's alignGuid; empty when it declares none.
    static QString AlignGuid(int32_t bookId);
    // The volumes of the book's work in volume order: the book alone when it
    // belongs to no group.
    static std::vector<int32_t> WorkVolumes(int32_t bookId);
    // One book of every other work that aligns with the book (its first
    // volume), in BookId order.
    static std::vector<int32_t> AlignedWorks(int32_t bookId);
    // Whether the two books align (and are not volumes of one work).
    static bool Aligned(int32_t bookId, int32_t otherBookId);
    // The items of one book, and of the whole work of a book, in reading order.
    static std::vector<AlignedItem> BookItems(int32_t bookId);
    static std::vector<AlignedItem> WorkItems(int32_t bookId);

    // Every item of `other` with the item id of `item`, in reading order.
    static std::vector<AlignedItem> Partners(const AlignedItem& item, const std::vector<AlignedItem>& other);

    // The rows of two aligned columns over the items of `shown`: row n holds
    // the items of `other` shown beside item n of `shown`, in reading order.
    // A row holds item n's partner (its first item with the same item id),
    // preceded by the items of `other` after the previous row's partner that
    // are no partner of another row (items without partner in `shown`, and
    // later items with an id met before, such as the heading a second volume
    // repeats); a row of an item without a partner is empty (a gap). So no
    // item is moved off its partner's row.
    static std::vector<std::vector<AlignedItem>> Rows(const std::vector<AlignedItem>& shown,
                                                       const std::vector<AlignedItem>& other);
};
