#pragma once

#include <QString>

namespace vesk {

// The list of the full-text index's files with their sizes and checksums,
// "IndexManifest.txt" in the index folder, written by the writer at every
// commit. The search library may crash on a damaged file, so the files are
// checked against it before the library reads them (by vesk check, by the
// desktop program at start and when a search opens a changed index).
class IndexManifest {
public:
    static const QString kFileName;
    // Present while a writer has the index open: a writer killed then may
    // have committed files the manifest does not know yet.
    static const QString kWritingFile;

    // Marks the index as being written, before a writer changes a file.
    static bool MarkWriting(const QString& folder, QString* error = nullptr);
    // Writes the manifest of the index files in the folder as they are now,
    // each with its checksum and the facts of one stat (size, modification
    // time in nanoseconds, inode, device); `closed`: the writer has closed,
    // the mark goes. A file the previous manifest lists with the same facts
    // keeps its checksum when it was changed before that manifest was
    // written: the library writes nearly all of its files once, so mostly
    // only new files are read.
    static bool Write(const QString& folder, bool closed, QString* error = nullptr);
    // How much of the files Damage reads: `Changed` passes over a file whose
    // stat facts are those the writer recorded with its checksum (any write
    // changes the modification time), `Everything` reads every file.
    enum class Verify { Changed, Everything };

    // Why the folder's files do not match its manifest (a file missing, of
    // another size or other content); empty when they match, or when there
    // is no manifest (an index made before manifests were kept). For a
    // reader (`reader`), files that do not match while a writer holds the
    // library's lock are the writer's commit under way, not damage. While
    // the index is marked as being written (a writer killed), only the
    // files that stand as the manifest has them are read.
    static QString Damage(const QString& folder, bool reader = true, Verify verify = Verify::Changed);
    // The bytes this process has read to take checksums.
    static qint64 ChecksummedBytes();
};

} // namespace vesk
