#pragma once

#include <cstdint>

class Database;

// The catalogue's tables are written row by row, which leaves their pages
// partly filled, and rows that are replaced leave free pages. Rewriting the
// file packs them again; it costs time in proportion to the whole file, so
// it is done only when the writing since a point made up much of the file.
namespace CatalogueCompaction {

// The catalogue's size in pages; -1 when it cannot be read.
int64_t PageCount(Database& database);

// Rewrites the catalogue when the pages it gained since it had `pagesBefore`,
// together with its free pages, are at least a quarter of it. Whether it
// was rewritten; a catalogue that another program reads at the moment, or
// a disk without room for the copy, leaves the file as it was.
bool CompactAfterWriting(Database& database, int64_t pagesBefore);

} // namespace CatalogueCompaction
