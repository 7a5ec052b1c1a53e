#pragma once

// Helpers for benchmarks that build a synthetic catalogue: a failure ends
// the program with a message, since no figure means anything after it.
#include "base/DataPaths.h"
#include "store/CatalogueFile.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

// Opens a new catalogue in the library folder, with its XML folder made.
inline void CreateBenchCatalogue(const QString& folder)
{
    DataPaths::SetWorkingFolder(folder);
    QDir().mkpath(DataPaths::XmlFolder());
    if (OpenCatalogue() != 0) {
        std::fprintf(stderr, "cannot create the catalogue\n");
        std::exit(1);
    }
}

// Runs one INSERT with bound values.
inline void Insert(const char* sql, const std::vector<SqlValue>& values)
{
    Statement statement(Database::Instance(), QString::fromLatin1(sql), values);
    if (statement.Execute() != 101) {
        std::fprintf(stderr, "insert failed: %s\n", sql);
        std::exit(1);
    }
}
