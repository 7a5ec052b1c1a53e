#include "store/Database.h"

#include "app/core/Reporter.h"

#include <sqlite3.h>

Database& Database::Instance()
{
    static Database database;
    return database;
}

Database::~Database()
{
    Close();
}

int Database::Open(const QString& path)
{
    Close();
    m_path = path;
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &m_connection,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK)
        Close();
    return result;
}

void Database::Close()
{
    if (m_connection)
        sqlite3_close_v2(m_connection);
    m_connection = nullptr;
}

int Database::Execute(const QByteArray& sqlUtf8)
{
    if (!m_connection) {
        ReportMessage(QStringLiteral("Database::%1: db not opened.").arg(QStringLiteral("Execute")), MessageKind::Error);
        return 1;
    }
    return sqlite3_exec(m_connection, sqlUtf8.constData(), nullptr, nullptr, nullptr);
}
