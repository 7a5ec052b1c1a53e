#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

// The one process-wide connection to the catalogue. Only the user-interface
// thread touches it.
class Database {
public:
    static Database& Instance();

    // Opens (creating when missing) the file read-write; closes a previous
    // connection first. Returns the engine's result code.
    int Open(const QString& path);
    void Close();
    bool IsOpen() const { return m_connection != nullptr; }
    sqlite3* Handle() const { return m_connection; }
    const QString& Path() const { return m_path; }

    // Runs a whole SQL text; the engine's result code. Without a connection it
    // reports "Database::Execute: db not opened." and returns 1.
    int Execute(const QByteArray& sqlUtf8);

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

private:
    sqlite3* m_connection = nullptr;
    QString m_path;
};
