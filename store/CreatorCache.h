#pragma once

#include "store/CatalogueRecords.h"

#include <map>
#include <utility>

// The main creators of every book and the known creators, read when the
// catalogue opens and kept until it closes.
class CreatorCache {
public:
    static CreatorCache& Instance();

    void Load();
    void Clear();
    bool IsEmpty() const { return m_mainCreators.empty() && m_creators.empty(); }

    // The record of the book's main creator in that role; CreatorId 0 and
    // empty texts when there is none or the creator is unknown.
    CreatorRecord MainCreator(int32_t roleId, int32_t bookId) const;

private:
    // (BookId, RoleId) -> CreatorId; rows with the same key keep their row order.
    std::multimap<std::pair<int32_t, int16_t>, int32_t> m_mainCreators;
    std::map<int32_t, CreatorRecord> m_creators;
};
