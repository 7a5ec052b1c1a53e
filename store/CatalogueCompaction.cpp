/*
 * Weighs SQLite's page counters to decide whether the catalogue file is worth rewriting; PageCount
 * must be taken before the writing for CompactAfterWriting to compare with.
 */
#include "store/CatalogueCompaction.h"

#include "store/Database.h"

#include <algorithm>

#include <sqlite3.h>

namespace CatalogueCompaction {

namespace {

int64_t PragmaValue(Database& database, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    int64_t value = -1;
    if (sqlite3_prepare_v2(database.Handle(), sql, -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

} // namespace

int64_t PageCount(Database& database)
{
    return database.IsOpen() ? PragmaValue(database, "PRAGMA page_count;") : -1;
}

bool CompactAfterWriting(Database& database, int64_t pagesBefore)
{
    const int64_t pages = PageCount(database);
    const int64_t free = database.IsOpen() ? PragmaValue(database, "PRAGMA freelist_count;") : -1;
    if (pages <= 0 || pagesBefore < 0 || free < 0)
        return false;
    // With 900 pages before, 1000 now and 150 free, written is 100 + 150 = 250; 250 * 4 is not
    // below 1000, so VACUUM runs. A file that shrank counts as no growth.
    const int64_t written = std::max<int64_t>(pages - pagesBefore, 0) + free;
    if (written * 4 < pages)
        return false;
    // A reader of another program is not waited for: the rows are all
    // there, only less packed.
    sqlite3_busy_timeout(database.Handle(), 0);
    const bool rewritten = sqlite3_exec(database.Handle(), "VACUUM;", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Put back whether or not VACUUM worked, since later statements on this connection wait by it.
    sqlite3_busy_timeout(database.Handle(), Database::kBusyTimeoutMs);
    return rewritten;
}

} // namespace CatalogueCompaction
