#pragma once

#include <QHash>
#include <QString>

#include <memory>

// A table of captions and messages keyed by numeric string id. The built-in
// English table is compiled into the program; language modules provide others
// in the same text form.
class StringTable {
public:
    // Parses the "id<TAB>text" form; escapes \r \n \t \\ are decoded.
    static StringTable Parse(const QByteArray& utf8);
    static const StringTable& BuiltIn();

    bool Contains(int id) const { return m_texts.contains(id); }
    QString Text(int id) const { return m_texts.value(id); }
    int Size() const { return static_cast<int>(m_texts.size()); }
    QList<int> Ids() const { return m_texts.keys(); }

private:
    QHash<int, QString> m_texts;
};

// The table every caption and message goes through. The current table falls
// back to the built-in one for ids it lacks.
QString LoadString(int id);
void SetCurrentStringTable(std::shared_ptr<const StringTable> table);
