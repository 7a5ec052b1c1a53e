#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// Element and attribute names as shared strings: a document repeats a few
// names thousands of times, and handing out the same string again spares a
// conversion and an allocation per name. A small table that forgets on
// collisions keeps its size fixed whatever names a document uses.
class XmlNameCache {
public:
    // The name of the NUL-terminated UTF-8 text.
    const QString& Name(const char* utf8);

private:
    struct Entry {
        QByteArray bytes;
        QString name;
    };

    std::array<Entry, 64> m_entries;
};
