#pragma once

#include <QString>

namespace vesk {

class IndexWriterHolder;

// The exit code of a process ended by the crash test's hook.
inline constexpr int kCrashExitCode = 137;

// An import changes three stores of the library: the catalogue rows, the
// book's XML copy and its index documents. The catalogue commit decides
// which state the book is in; the other two follow it:
// - before anything changes, a journal in the data folder names the book
//   and a token, and the import writes the token into the catalogue with
//   the rows, in the same transaction;
// - the new XML copy is written beside the old one ("N.xml.new") and put in
//   its place only after the commit;
// - the book's index documents are rebuilt from its rows, whatever they are.
// An import that stops at any instant (killed, power lost) leaves the
// journal; the next program that opens the library (RecoverImport) looks
// at the catalogue for the token: found, the new XML copy is put in place;
// not found, it is removed. Then the book's index documents are made again
// from the catalogue. So the library holds the old book or the new one,
// never a mix. The caller holds the library's write lock.
struct ImportJournal {
    int bookId = 0;
    QString token;

    // The journal of the library of the data paths; an empty one when none.
    static ImportJournal Read();
    bool Write(QString* error = nullptr) const;
    static void Remove();
    bool IsEmpty() const { return bookId <= 0 || token.isEmpty(); }

    // The book's XML copy and the new one written beside it.
    QString XmlPath() const;
    QString NewXmlPath() const;
};

// Records the journal's token for the book in the catalogue (inside the
// import's transaction).
bool RecordImportToken(const ImportJournal& journal);

// Puts the book's XML copy in the state the catalogue holds for the
// journal's book: the new copy in place of the old one, or removed.
bool SettleBookFile(const ImportJournal& journal, QString* error = nullptr);

// Brings the library to the state its catalogue holds for the journal's
// book (see above) and removes the journal. `index`: an open writer of the
// library's index, or null (or closed) to open one. False, with a message, when the
// index could not be updated (the journal then stays for the next try).
bool RecoverImport(const ImportJournal& journal, IndexWriterHolder* index, QString* error = nullptr);

// The crash test's hook: ends the process at once, as a kill would, when
// VESK_IMPORT_CRASH_AT names this point of an import or reindex.
void CrashPoint(const char* name);

// Called when a program opens a library: finishes an import that stopped
// half-way and tidies an index a killed writer left open, when no other
// writer is at work. The catalogue must be open.
void RecoverInterruptedImport();

} // namespace vesk
