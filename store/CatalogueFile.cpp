#include "store/CatalogueFile.h"

#include "base/DataPaths.h"
#include "base/Reporter.h"
#include "store/BookCopies.h"
#include "store/CatalogueLayout.h"
#include "store/CreatorCache.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <sqlite3.h>

namespace {

int g_lastError = 0;
QString g_problem;

// A result code of SQLite's own, for a database that is no catalogue.
constexpr int kForeignDatabase = SQLITE_NOTADB;

// The number of the file's tables, and whether any of them is a catalogue
// table (named Bks_…, as every table of the catalogue is). Gives SQLite's
// result code: not SQLITE_OK when the file cannot be read as a database now.
int ReadTables(Database& database, int& tables, bool& hasCatalogueTables)
{
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(database.Handle(),
                                    "SELECT COUNT(*), IFNULL(SUM(name LIKE 'Bks!_%' ESCAPE '!'), 0) FROM sqlite_master "
                                    "WHERE type = 'table';",
                                    -1, &statement, nullptr);
    if (result == SQLITE_OK) {
        const int step = sqlite3_step(statement);
        result = step == SQLITE_ROW ? SQLITE_OK : step;
        if (step == SQLITE_ROW) {
            tables = sqlite3_column_int(statement, 0);
            hasCatalogueTables = sqlite3_column_int(statement, 1) > 0;
        }
    }
    sqlite3_finalize(statement);
    return result;
}

// Runs the schema text piece by piece (pieces end at ";"); a piece that fails
// is skipped and the next one runs. Another program opening the same new
// file at the same moment may have made the schema first: the file is looked
// at again under the write lock, and left alone when it has tables. Gives
// SQLite's result code: not SQLITE_OK when the write lock or the tables could
// not be had.
int CreateSchema(Database& database)
{
    const QStringList pieces = CatalogueLayout::SchemaStatements();
    if (pieces.isEmpty())
        return SQLITE_INTERNAL;
    Transaction transaction(database);
    if (!transaction.Begin())
        return sqlite3_errcode(database.Handle());
    int tables = 0;
    bool hasCatalogueTables = false;
    const int read = ReadTables(database, tables, hasCatalogueTables);
    if (read != SQLITE_OK || tables > 0)
        return read;
    for (const QString& piece : pieces) {
        Statement statement(database, piece);
        statement.Execute();
    }
    return transaction.Commit() ? SQLITE_OK : sqlite3_errcode(database.Handle());
}

} // namespace

int OpenCatalogue(bool createSchema)
{
    const QString path = DataPaths::CatalogueFile();
    Database& database = Database::Instance();
    g_problem.clear();
    g_lastError = database.Open(path);
    int tables = 0;
    bool hasCatalogueTables = false;
    // Opening succeeds on any file; reading the schema shows whether it is a
    // database that can be read now, and whose.
    if (g_lastError == SQLITE_OK)
        g_lastError = ReadTables(database, tables, hasCatalogueTables);
    const bool foreign = g_lastError == SQLITE_OK && tables > 0 && !hasCatalogueTables;
    if (foreign)
        g_lastError = kForeignDatabase;
    const bool empty = g_lastError == SQLITE_OK && tables == 0 && !createSchema;
    if (empty)
        g_lastError = SQLITE_EMPTY;
    if (g_lastError == SQLITE_OK && tables == 0)
        g_lastError = CreateSchema(database);
    if (g_lastError != SQLITE_OK) {
        database.Close();
        if (g_lastError == SQLITE_BUSY || g_lastError == SQLITE_LOCKED)
            g_problem = QStringLiteral("the catalogue %1 is locked by another program").arg(path);
        else if (empty)
            g_problem = QStringLiteral("%1 holds no catalogue").arg(path);
        else if (foreign)
            g_problem = QStringLiteral("%1 is a database of another program, not a library catalogue").arg(path);
        else
            g_problem = QStringLiteral("%1 cannot be used as a library catalogue: %2")
                            .arg(path, QString::fromUtf8(sqlite3_errstr(g_lastError)));
        return 1;
    }
    // A catalogue of an earlier version is brought to the present layout
    // when it may be changed; until then it is read as it stands.
    if (QString layoutError; createSchema && !CatalogueLayout::Update(database, &layoutError)) {
        ReportMessage(QStringLiteral("The catalogue %1 keeps its earlier layout, which is read as before: %2").arg(path, layoutError),
                      MessageKind::Warning);
    }
    CreatorCache::Instance().Load();
    return 0;
}

QString CatalogueOpenProblem()
{
    return g_problem;
}

void CloseCatalogue()
{
    Database::Instance().Close();
    CreatorCache::Instance().Clear();
    BookCopies::Instance().Clear();
}

int CatalogueOpenError()
{
    return g_lastError;
}
