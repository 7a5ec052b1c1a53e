#pragma once

#include "store/BookXmlTables.h"
#include "store/LibraryWriteLock.h"
#include "search/WordTokenCache.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

namespace vesk {

class DocumentAnalysis;
class IndexWriterHolder;

// Puts books into the library: a book XML file gets its BookId from its GUID,
// its rows in every catalogue table the readers use, a copy of the file in the
// XML folder and its documents in the full-text index, all or nothing, also
// when the import is killed half-way (ImportJournal).
// Importing a book again replaces its rows, its file and its documents. A
// library XML file (with the library's "id", and each group's, as attributes)
// gives the library, its name, its groups' titles and its books (by GUID).
// The catalogue must be open. An importer holds the library's write lock
// from its first change until it is destroyed; while another writer holds
// it, the importer waits (telling its progress) up to a limit, then fails.
class BookImporter {
public:
    using Progress = std::function<void(const QString& line)>;

    explicit BookImporter(Progress progress = {});
    ~BookImporter();
    BookImporter(const BookImporter&) = delete;
    BookImporter& operator=(const BookImporter&) = delete;

    // Imports one book file; adds it to the library when libraryId > 0.
    // The new BookId, or 0 with a message in LastError(). nextPath: the
    // book the caller imports next, when it knows; that file is read and its
    // analysis started while this book is being committed (nothing of it is
    // written before its own ImportBook).
    int ImportBook(const QString& path, int libraryId = 0, const QString& nextPath = {});
    bool ImportLibraryFile(const QString& path);
    // Compacts the catalogue when this importer wrote much of it, then
    // optimises and closes the index, after the last book.
    bool Finish();
    // How long to wait for another writer of the library.
    void SetWriterWait(std::chrono::milliseconds wait) { m_wait = wait; }

    const QString& LastError() const { return m_error; }

private:
    struct BookRows;
    struct ReadBook;

    bool Fail(const QString& message);
    bool TakeLock();
    bool OpenIndex();
    bool ReplaceRows(int bookId, const BookRows& rows);
    bool IndexBook(DocumentAnalysis& analysis, int itemCount);
    // Reads the book; null with a message in LastError() when it cannot be.
    std::unique_ptr<ReadBook> Read(const QString& path);
    // Reads the next book and starts its analysis under the BookId it will
    // get, as far as the catalogue tells now (ImportBook checks it).
    void ReadAhead(const QString& path);
    // Starts the analysis of a read book under the BookId the catalogue
    // would give it now.
    void StartAnalysis(ReadBook& read);
    // The words analysed so far in the language of the book's words.
    std::shared_ptr<WordTokenCache> WordsOf(const ReadBook& read);
    bool AddToLibrary(int libraryId, int bookId);

    Progress m_progress;
    LibraryWriteLock m_lock;
    std::chrono::milliseconds m_wait = LibraryWriteLock::kDefaultWait;
    std::unique_ptr<IndexWriterHolder> m_index;
    WordTokenCaches m_words;
    std::unique_ptr<ReadBook> m_ahead;
    QString m_error;
    // The catalogue's pages when this importer first took the lock; -1
    // before that.
    int64_t m_pagesBefore = -1;
};

} // namespace vesk
