#pragma once

#include "store/BookXmlTables.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reads the bytes of a book XML file as UTF-8 (see DecodeXmlToUtf8). False
// when the file cannot be read or its encoding is refused, and without
// reading when it is not a regular file or is past MaxBookFileBytes(); error,
// when given, then says why.
bool ReadBookXmlFile(const QString& path, QByteArray& utf8, QString* error = nullptr);

// Reads a book's UTF-8 XML text into its tables, which keep a shared copy of
// it (their item and footnote texts are spans of it); path names the file in
// the log. False when the text is not well-formed XML (the reader's error is
// logged with its line and column); the tables then hold what was read before
// the error. error, when given, receives a short description of the failure.
bool ParseBookXml(const QByteArray& utf8, const QString& path, BookXmlTables& tables, QString* error = nullptr);

// ReadBookXmlFile and ParseBookXml in one.
bool LoadBookXml(const QString& path, BookXmlTables& tables, QString* error = nullptr);
