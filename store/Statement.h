#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>
#include <variant>

class Database;
struct sqlite3_stmt;

// Text already in UTF-8, the catalogue's encoding, bound as it stands (the
// bytes are copied when bound). It must be valid UTF-8.
struct SqlUtf8Text {
    QByteArrayView bytes;
};

// A value bound to a "?" parameter of a statement, in order.
using SqlValue = std::variant<int64_t, QString, SqlUtf8Text>;

// One prepared statement. Preparing (or binding) failures leave it without a
// handle and with 0 columns; such a statement yields no rows. Cursors step
// it; the statement is reset when its last cursor goes.
class Statement {
public:
    Statement(Database& database, const QString& sql, const std::vector<SqlValue>& parameters = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool IsValid() const { return m_handle != nullptr; }
    // The result's column count, 0 without a handle. Read from the engine,
    // so it follows a schema change that re-prepared the statement.
    int ColumnCount() const;
    int CursorCount() const { return m_cursors; }

    // Releases the engine's statement (back to the connection's cache of
    // prepared statements); the handle becomes null.
    void Finalize();

    // Steps once and resets: the step's result code, 1 without a handle.
    int Execute();
    // Binds the values in place of those bound before, then steps once and
    // resets: one statement runs for many rows. 1 without a handle or when
    // a value cannot be bound.
    int Execute(const std::vector<SqlValue>& parameters);
    // Binds the values in place of those bound before, for cursors to
    // come; false without a handle or when a value cannot be bound.
    bool Bind(const std::vector<SqlValue>& parameters);

    // Steps once; when a row comes back, reads its column 0 as text.
    bool QuerySingleText(QString& text);

private:
    friend class Cursor;

    Database& m_database;
    QString m_sql;
    uint64_t m_generation = 0;
    sqlite3_stmt* m_handle = nullptr;
    int m_cursors = 0;
};
