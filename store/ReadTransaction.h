#pragma once

class Database;

// Scope guard over a reading transaction: the queries run inside it share
// one lock of the file and one check for changes by other connections,
// which each query outside a transaction takes again (a few system calls
// apiece, most of the time of a short lookup). Writers of other programs
// wait while it is held, so it covers one burst of reading. Inside another
// transaction it does nothing.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& database);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& m_database;
    bool m_active = false;
};
