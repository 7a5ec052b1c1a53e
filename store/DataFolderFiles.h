#pragma once

#include <QByteArray>
#include <QString>

// Writing and deleting inside the library's data folder without ever
// reaching outside it: files are opened without following a symbolic link,
// a link where the program expects a file or folder of its own is refused
// with a message naming it, and a folder is deleted only when the program
// made it (it holds the program's marker) and only entry by entry, so a link
// inside is removed, never followed.
class DataFolderFiles {
public:
    // The name of the marker the program puts in every folder it makes.
    static const QString kMarker;
    // The file every full-text index folder holds, naming its analysis
    // version: a folder with it was made by the program too.
    static const QString kIndexVersionFile;

    // A message naming the first symbolic link among the parts of `path`
    // below the data folder (the path itself included); empty when none.
    static QString LinkProblem(const QString& path);
    // The same for the folder and every entry in it.
    static QString FolderLinkProblem(const QString& folder);
    // The parts of the data folder a writer of the library changes (the
    // catalogue, the book copies' folder, the index folders and files, the
    // journal, the log): a message naming the first that is a link.
    static QString WriterLinkProblem();

    // Creates or truncates the file and writes the bytes, refusing a link;
    // `durable` waits until they are on the disk.
    static bool Write(const QString& path, const QByteArray& bytes, bool durable, QString* error = nullptr);
    // Writes the bytes beside the file, then puts them in its place in one
    // step (a link in its place is replaced, never followed).
    static bool WriteAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
    // Appends to the file, creating it; a link is not followed and nothing
    // is written then.
    static bool Append(const QString& path, const QByteArray& bytes);

    // Creates the folder (and the parents it lacks) with the marker inside;
    // refuses a link on its way.
    static bool MakeOwnFolder(const QString& path, QString* error = nullptr);
    // Whether the folder is a real folder (not a link) the program made: it
    // holds the marker or the index version file.
    static bool IsOwnFolder(const QString& path);
    // Removes a folder the program made; a missing one is fine. A link is
    // refused, as is a folder without the marker.
    static bool RemoveOwnFolder(const QString& path, QString* error = nullptr);

    // The bytes free for the user on the disk of the path; -1 when unknown.
    static qint64 FreeBytes(const QString& path);
    // The bytes the files of a folder take.
    static qint64 FolderBytes(const QString& folder);

    // The words for a failed write: "not enough space" for a full disk or
    // quota, else the system's own words.
    static QString WriteErrorText(int error);
};
