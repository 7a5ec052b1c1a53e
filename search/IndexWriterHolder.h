#pragma once

#include <CLucene.h>

#include <QString>

#include <cstdint>
#include <limits>
#include <memory>
#include <set>

namespace lucene::analysis::vesk {
class VeskAnalyzer;
}

namespace vesk {

// The writer of the full-text index for one import: opened before the first
// book, finished (optimised and closed) after the last. Every error of the
// search library is caught here and turned into a false result with a
// message in LastError().
class IndexWriterHolder {
public:
    // Items of any length are indexed whole: the writer's limit on the
    // terms of a field (10,000 by default, words past it silently lost) is
    // lifted.
    static constexpr int kMaxFieldLength = std::numeric_limits<int32_t>::max();
    // Documents are buffered by memory, not by count, and segments of like
    // size merge thirty at a time, so the number of segments (and the files
    // each commit rewrites) grows with the logarithm of the library. An
    // import commits each book as a segment of its own and optimises the
    // index at its end; merging thirty rather than ten at a time rewrites
    // each document fewer times on the way (a tenth less import time on a
    // million items).
    static constexpr float kRamBufferMB = 32.0F;
    static constexpr int kMergeFactor = 30;
    // Every 16th term goes into the in-memory term index (the library's
    // default is 128): a term lookup then scans at most 16 terms on disk,
    // which is most of the fixed cost of a short query.
    static constexpr int kTermIndexInterval = 16;

    IndexWriterHolder();
    ~IndexWriterHolder();
    IndexWriterHolder(const IndexWriterHolder&) = delete;
    IndexWriterHolder& operator=(const IndexWriterHolder&) = delete;

    // Creates the folder when missing, checks that it is writable, removes a
    // stale write lock (the caller holds the library's write lock, so no
    // other writer is alive) and opens the index there (creating it when new, with
    // the current analysis version). An index made by another version of
    // the analysis is not opened: its documents would not match.
    bool Open(const QString& folder);
    // True when the last Open met an index of another analysis version.
    bool Outdated() const { return m_outdated; }
    bool IsOpen() const { return m_writer != nullptr; }
    // The document is not taken over.
    bool Add(CL_NS(document)::Document& document);
    // Deletes every document of the book (before it is indexed again). A
    // book the index has never held costs nothing: the writer stays open.
    bool DeleteBook(int bookId);
    // The book's documents that are not deleted, as written to the folder
    // (Flush first); -1, with LastError(), when the index cannot be read.
    int LiveDocuments(int bookId);
    // Deletes the book's first `count` live documents, which are the oldest:
    // documents keep the order they were added in. A book indexed again is
    // added before its old documents go, so no moment lacks it.
    bool DeleteOldDocuments(int bookId, int count);
    // Writes the documents added so far to the folder, where searches see
    // them and a crash does not take them away.
    bool Flush();
    // Optimises the index and closes the writer.
    bool Finish();
    // Closes the writer without optimising; also done when the holder is
    // destroyed unfinished.
    void Close();

    CL_NS(index)::IndexWriter* Writer() const { return m_writer.get(); }
    const QString& LastError() const { return m_error; }
    // Keeps the message of a failure met while writing; always false.
    bool Fail(const QString& message);

    // Room kept free beside what a write of the index is expected to need.
    static constexpr qint64 kSpareBytes = 1 << 20;
    static constexpr int kSpaceCheckEvery = 64;

private:
    // The search library aborts the process when a write fails on a full
    // disk, so every write is checked for room first: false, with "not
    // enough space", when the disk has less than `bytes` and the spare.
    bool EnsureSpace(qint64 bytes);
    // The room the buffered documents need once written (their segment,
    // then its compound copy).
    qint64 BufferedBytes() const;
    // Closes the writer, writing what it buffers when there is room, else
    // dropping it; then releases it. False, with LastError(), when the
    // buffered documents could not be written.
    bool CloseWriter();
    // Drops what the writer buffers and closes it, keeping the message of
    // the failure (the journal of the import brings the book's documents
    // back); always false.
    bool Abandon();
    // Records the index files in the manifest after a commit.
    bool WriteManifest();
    void Release();

    // The books that may have documents in the index: those it held when
    // this holder first opened the folder, and every book given documents
    // since (a book whose documents were all deleted may stay in it).
    std::set<int> m_books;
    QString m_booksFolder;
    bool m_booksRead = false;
    int m_lastBook = 0;
    QString m_folder;
    std::unique_ptr<lucene::analysis::vesk::VeskAnalyzer> m_analyzer;
    CL_NS(store)::FSDirectory* m_directory = nullptr;
    std::unique_ptr<CL_NS(index)::IndexWriter> m_writer;
    QString m_error;
    bool m_outdated = false;
    qint64 m_added = 0;
};

} // namespace vesk
