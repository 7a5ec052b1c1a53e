#pragma once

#include <QString>

#include <cstdint>

// A title with its identifier: a group, a book or a table-of-contents entry
// as lists and trees show it.
struct NamedId {
    QString title;
    int32_t id = 0;

    friend bool operator==(const NamedId& a, const NamedId& b) { return a.title == b.title && a.id == b.id; }
};
