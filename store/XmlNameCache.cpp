#include "store/XmlNameCache.h"

const QString& XmlNameCache::Name(const char* utf8)
{
    // The first two bytes (the second may be the terminating NUL) tell most
    // names of one document apart.
    const auto first = static_cast<unsigned char>(utf8[0]);
    const auto second = first == 0 ? 0u : static_cast<unsigned char>(utf8[1]);
    Entry& entry = m_entries[(first * 31 + second) % m_entries.size()];
    if (entry.bytes.isNull() || qstrcmp(entry.bytes.constData(), utf8) != 0) {
        entry.bytes = QByteArray(utf8);
        entry.name = QString::fromUtf8(entry.bytes);
    }
    return entry.name;
}
