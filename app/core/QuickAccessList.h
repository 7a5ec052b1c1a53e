#pragma once

#include <QList>
#include <QStringList>

#include <functional>

class QSettings;

// The commands of the quick-access toolbar in toolbar order, without
// repeats, and the edits the customisation page and the ribbon's context
// menu make to it. Kept in the user settings as "QuickAccess" in the
// "Settings" group, a list of command numbers.
class QuickAccessList {
public:
    // Print Preview and Print.
    static QList<int> Defaults();

    QuickAccessList() : m_ids(Defaults()) {}
    explicit QuickAccessList(const QList<int>& ids);

    // Stored words to commands: words that are no number, commands `known`
    // rejects and repeats are left out.
    static QuickAccessList Parse(const QStringList& words, const std::function<bool(int)>& known);

    const QList<int>& Ids() const { return m_ids; }
    bool Contains(int id) const { return m_ids.contains(id); }

    // Inserts before position `at` (at the end when `at` is out of range);
    // false when the command is there already.
    bool Add(int id, int at = -1);
    bool Remove(int id);
    // Moves the command at `index` by `delta` places; false when it would leave the list.
    bool Move(int index, int delta);
    void Reset() { m_ids = Defaults(); }

    QStringList Words() const;

    bool operator==(const QuickAccessList& other) const { return m_ids == other.m_ids; }

private:
    QList<int> m_ids;
};

// The stored list, or the defaults when none is stored.
QuickAccessList ReadQuickAccess(QSettings& settings, const std::function<bool(int)>& known);
void WriteQuickAccess(QSettings& settings, const QuickAccessList& list);
