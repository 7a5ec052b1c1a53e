#pragma once

#include <QHash>
#include <QList>

#include <cstdint>

// The ids of a book's items (or footnotes) in file order, and the position of
// each id; an id given twice is found at its last position. While the ids
// rise, as they do in almost every book, a binary search over the list finds
// them and nothing else is kept; the first id out of order builds a hash of
// all, which later ids then join.
class IdIndex {
public:
    void Append(int32_t id);
    // The position of the id; -1 when no entry has it.
    int32_t Find(int32_t id) const;
    const QList<int32_t>& Ids() const { return m_ids; }
    qsizetype size() const { return m_ids.size(); }

private:
    void Hash(int32_t position);
    // Empty while the ids rise.
    bool Rising() const { return m_positions.isEmpty(); }

    QList<int32_t> m_ids;
    QHash<int32_t, int32_t> m_positions;
};
