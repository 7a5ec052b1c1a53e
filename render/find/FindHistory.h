#pragma once

#include <QStringList>

class QSettings;

// The find field's list of recent search texts, newest first, at most ten,
// kept in the settings group "Find" as "History0" ... "History9".
class CCFindHistory {
public:
    static constexpr int kMaxEntries = 10;

    const QStringList& Entries() const { return m_entries; }

    // Puts the text first, removing an equal entry and any beyond the tenth.
    void Add(const QString& text);

    // Reads the ten settings, skipping empty ones.
    void Load(QSettings& settings);
    // Writes all ten settings, an empty text for a missing entry.
    void Save(QSettings& settings) const;

private:
    QStringList m_entries;
};
