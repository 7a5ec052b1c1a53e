#pragma once

#include "search/MappedIndexDirectory.h"

#include <CLucene.h>

#include <QString>

#include <filesystem>
#include <memory>

namespace vesk {

// The searcher of one index folder, kept open from one search to the next:
// opening a reader and reading its word list again was most of the time of
// a short search. It is opened again when the index on disk has changed (an
// import or a rebuild committed since) or when another folder is searched.
// The index files are read through memory maps. Used from one thread at a
// time.
class IndexSearcherCache {
public:
    IndexSearcherCache();
    ~IndexSearcherCache();
    IndexSearcherCache(const IndexSearcherCache&) = delete;
    IndexSearcherCache& operator=(const IndexSearcherCache&) = delete;

    // True when a searcher of the folder is open and sees the index as it
    // is on disk now.
    bool IsCurrent(const QString& folder);
    // The searcher of the folder, opened when it is not current. Throws
    // the search library's error when the index cannot be opened.
    CL_NS(search)::IndexSearcher& Searcher(const QString& folder);
    // The reader of the searcher open now, as it is (null when none is):
    // the reader whose document numbers the last search gave.
    CL_NS(index)::IndexReader* OpenReader() const { return m_reader.get(); }
    // Closes the searcher (after an error, so that the next search opens
    // the index again).
    void Close();

private:
    // Whether the reader sees the index as it is on disk, asked of the
    // reader (which lists the folder) and remembered with the stamp.
    bool ReaderIsCurrent(std::filesystem::file_time_type stamp);

    QString m_folder;
    // The searcher reads the reader, which reads the folder; they are
    // released in that order.
    std::unique_ptr<MappedIndexDirectory> m_directory;
    std::unique_ptr<CL_NS(index)::IndexReader> m_reader;
    std::unique_ptr<CL_NS(search)::IndexSearcher> m_searcher;
    // The folder's modification time when the reader was last found
    // current, and whether it was old enough then to stand for it.
    std::filesystem::file_time_type m_stamp;
    bool m_stampSettled = false;
};

} // namespace vesk
