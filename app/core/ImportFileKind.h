#pragma once

#include <QByteArray>
#include <QString>

// What an XML file offered to the import command holds, judged by its first
// 500 bytes.
enum class ImportFileKind { PeripheralInfo, Library, Book, Unsupported };

ImportFileKind ClassifyImportHead(const QByteArray& head);
// Reads the head of `path`; a file that cannot be read is unsupported.
ImportFileKind ClassifyImportFile(const QString& path);
