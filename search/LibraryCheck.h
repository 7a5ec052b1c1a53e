#pragma once

#include <QString>
#include <QStringList>

// What can be wrong with a library, found without changing it: the
// catalogue's tables, each book's XML copy (present, readable, with the
// catalogue's items), the full-text index (present, readable, of this
// analysis version, with documents for every item of every book and none
// for books that are gone), and an import that stopped half-way. The
// catalogue must be open.
namespace vesk {

struct LibraryCheck {
    // One line for each problem; empty when the library is sound.
    QStringList problems;
    // Whether rebuilding the index (vesk reindex) mends what was found.
    bool rebuildIndex = false;
};

LibraryCheck CheckLibrary();

// The cheap part, for a program that starts: why the index cannot serve
// the catalogue's books (missing, of another analysis version); empty when
// it can.
QString IndexProblem();

// The rest, for a library with books, read on a thread of its own (it does
// not touch the catalogue): why the index's files are damaged (against the
// manifest, before the search library reads them), unreadable or hold no
// documents; empty when they serve.
QString IndexDamage();

} // namespace vesk
