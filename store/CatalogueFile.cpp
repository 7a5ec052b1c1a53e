#include "store/CatalogueFile.h"

#include "app/core/DataPaths.h"
#include "store/CreatorCache.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QFile>

#include <sqlite3.h>

namespace {

int g_lastError = 0;

// Indexes for the queries that look up a book's pages, sections, contents
// entries, footnote pages and link targets by item or footnote number; without
// them each such lookup would scan the whole book.
constexpr const char* kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS [IX_BooksPages_Item] ON [Bks_BooksPages] (\"BookId\", \"ItemNo\", \"PageNo\")",
    "CREATE INDEX IF NOT EXISTS [IX_BooksSections_Item] ON [Bks_BooksSections] (\"BookId\", \"ItemNo\")",
    "CREATE INDEX IF NOT EXISTS [IX_BooksTOC_Item] ON [Bks_BooksTOC] (\"BookId\", \"ItemNo\")",
    "CREATE INDEX IF NOT EXISTS [IX_BooksTOC_Parent] ON [Bks_BooksTOC] (\"BookId\", \"ParentTOCNo\", \"TOCNo\")",
    "CREATE INDEX IF NOT EXISTS [IX_FootnotesPages_Footnote] ON [Bks_FootnotesPages] (\"BookId\", \"FootnoteNo\")",
    "CREATE INDEX IF NOT EXISTS [IX_BooksItems_ItemId] ON [Bks_BooksItems] (\"BookId\", \"ItemId\")",
    "CREATE INDEX IF NOT EXISTS [IX_FootnotesItems_FootnoteId] ON [Bks_FootnotesItems] (\"BookId\", \"FootnoteId\")",
};

// Runs the schema text piece by piece (pieces end at ";"); a piece that fails
// is skipped and the next one runs.
void CreateSchema(Database& database)
{
    QFile file(QStringLiteral(":/vesk/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QStringList pieces = QString::fromUtf8(file.readAll()).split(u';', Qt::SkipEmptyParts);
    for (const char* index : kIndexes)
        pieces.append(QString::fromLatin1(index));
    Transaction transaction(database);
    transaction.Begin();
    for (const QString& piece : pieces) {
        if (piece.trimmed().isEmpty())
            continue;
        Statement statement(database, piece);
        statement.Execute();
    }
    transaction.Commit();
}

} // namespace

int OpenCatalogue()
{
    const QString path = DataPaths::CatalogueFile();
    const bool existed = QFile(path).open(QIODevice::ReadOnly);
    Database& database = Database::Instance();
    g_lastError = database.Open(path);
    if (g_lastError == SQLITE_OK) {
        // Opening succeeds on any file; reading the schema shows whether it is
        // a database that can be read now.
        g_lastError = database.Execute("SELECT COUNT(*) FROM sqlite_master;");
    }
    if (g_lastError != SQLITE_OK) {
        database.Close();
        return 1;
    }
    if (!existed)
        CreateSchema(database);
    CreatorCache::Instance().Load();
    return 0;
}

void CloseCatalogue()
{
    Database::Instance().Close();
    CreatorCache::Instance().Clear();
}

int CatalogueOpenError()
{
    return g_lastError;
}

const char* CatalogueErrorText(int code)
{
    return sqlite3_errstr(code);
}
