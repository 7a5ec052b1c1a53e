#pragma once

#include "store/BookCopy.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>

// The XML copies of the books being read, kept open between reads. A read
// looks at the file's stat facts (when it last did so more than
// kLookAgainAfter before) and opens the file again when it was replaced (a
// book imported again) or changed. Shared by every reader of the process.
class BookCopies {
public:
    static BookCopies& Instance();

    // A run of reads (the items of a page, a list of hits) looks at the file
    // once: its stat was as dear as the rest of a read together.
    static constexpr std::chrono::milliseconds kLookAgainAfter{2};

    // The copy of the book in the data folder as it is now; null with the
    // reason in `error` when it cannot be read.
    std::shared_ptr<const BookCopy> Of(int32_t bookId, QString* error = nullptr);

    // Tells the user that the book's file cannot be read (string 145, with
    // the reason), once until the book is read again, so that a window
    // asking for many of its items shows one message.
    void ReportUnreadable(int32_t bookId, const QString& reason);
    // The book read well again: a later failure is told again.
    void ForgetReport(int32_t bookId);

    // Closes every copy (for tests and a change of library folder).
    void Clear();

    BookCopies() = default;
    ~BookCopies();
    BookCopies(const BookCopies&) = delete;
    BookCopies& operator=(const BookCopies&) = delete;

private:
    // Opens the folder of the copies, whose files are then looked at by
    // name alone (a whole path's walk was much of a read's cost); the copies
    // of another folder are let go.
    void OpenFolder(const QString& folder);

    // The copies kept open; beyond them, the one read longest ago is closed
    // (and opened again when it is read).
    static constexpr size_t kMaxCopies = 128;

    struct Entry {
        std::shared_ptr<const BookCopy> copy;
        uint64_t used = 0;
        std::chrono::steady_clock::time_point looked;
    };

    std::mutex m_mutex;
    QString m_folder;
    int m_folderFd = -1;
    std::map<int32_t, Entry> m_copies;
    std::set<int32_t> m_reported;
    std::atomic<bool> m_anyReported{false};
    uint64_t m_clock = 0;
};
