#pragma once

#include "store/BookXmlTables.h"

#include <QString>

// Reads a book XML file into its tables. False when the file cannot be read
// or is not well-formed XML (the reader's error is logged with its line and
// column); the tables then hold what was read before the error. error, when
// given, receives a short description of the failure.
bool LoadBookXml(const QString& path, BookXmlTables& tables, QString* error = nullptr);
