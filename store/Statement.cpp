#include "store/Statement.h"

#include "store/Cursor.h"
#include "store/Database.h"

#include <sqlite3.h>

namespace {

bool Bind(sqlite3_stmt* handle, int index, const SqlValue& value)
{
    if (const auto* number = std::get_if<int64_t>(&value))
        return sqlite3_bind_int64(handle, index, *number) == SQLITE_OK;
    const QString& text = std::get<QString>(value);
    return sqlite3_bind_text16(handle, index, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT) == SQLITE_OK;
}

} // namespace

Statement::Statement(Database& database, const QString& sql, const std::vector<SqlValue>& parameters)
{
    if (!database.IsOpen())
        return;
    if (sqlite3_prepare16_v2(database.Handle(), sql.utf16(), static_cast<int>(sql.size() * 2), &m_handle, nullptr) != SQLITE_OK
        || !m_handle) {
        Finalize();
        return;
    }
    int index = 1;
    for (const SqlValue& value : parameters) {
        if (!Bind(m_handle, index++, value)) {
            Finalize();
            return;
        }
    }
    m_columns = sqlite3_column_count(m_handle);
}

Statement::~Statement()
{
    Finalize();
}

void Statement::Finalize()
{
    if (m_handle)
        sqlite3_finalize(m_handle);
    m_handle = nullptr;
    m_columns = 0;
}

int Statement::Execute()
{
    if (!m_handle)
        return 1;
    const int result = sqlite3_step(m_handle);
    sqlite3_reset(m_handle);
    return result;
}

bool Statement::QuerySingleText(QString& text)
{
    Cursor cursor(*this);
    return cursor.Step() && cursor.ReadText(0, text);
}
