#pragma once

#include <QStringList>

class QSettings;

// The search box's history: the last ten queries, most recent first, each
// at most once regardless of case. Stored as "History0".."History9" in the
// group "Search" of the user settings.
class SearchHistory {
public:
    static constexpr int kMaxEntries = 10;

    // Reads the stored entries, skipping empty ones.
    void Load(QSettings& settings);
    // Writes every slot: an entry, or an empty text past the last one.
    void Save(QSettings& settings) const;
    // Puts the query at the top, dropping an entry equal to it ignoring case
    // and the entries beyond the tenth.
    void Add(const QString& query);

    const QStringList& Entries() const { return m_entries; }

private:
    QStringList m_entries;
};
