#pragma once

#include <QString>
#include <QStringList>

class Database;

// The layout of the catalogue's tables and its updating. Catalogues written
// by earlier versions kept every item's and footnote's XML text in its row,
// beside the same bytes in the book's copy, and gave those tables a row id
// beside their composite key. Now the tables are keyed by (BookId, ItemNo)
// and (BookId, FootnoteNo) alone and a row names its text in the copy by
// Address and ParagSize. The tables of pages, sections, contents entries
// and footnote pages lose their row ids too. The index of items by link id
// held every item; now it holds only the items whose id is not their
// number + 1.
namespace CatalogueLayout {

// The statements that make a new catalogue: the schema text, split at ";",
// and the indexes of the lookups by item, footnote and link.
QStringList SchemaStatements();

// Whether a table or the link index is in an earlier layout. Such a
// catalogue is still read as it stands.
bool IsOutdated(Database& database);

// Brings an outdated catalogue to the present layout in one transaction,
// under the library's write lock: each row whose text equals its bytes in
// the book's copy is left naming them, and every other row keeps its text,
// so nothing is lost. The freed room goes back to the disk. Without the lock
// (another writer at work, or a folder that cannot be written) it does
// nothing: the next opening does it. False, with the reason, when the update
// failed; the catalogue then stays as it was.
bool Update(Database& database, QString* error = nullptr);

// Update, for a writer that holds the write lock already.
bool UpdateLocked(Database& database, QString* error = nullptr);

} // namespace CatalogueLayout
