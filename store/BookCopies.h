#pragma once

#include "store/BookCopy.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>

// The mapped XML copies of the books being read, kept between reads: each
// read looks at the file's stat facts and maps it again when it was replaced
// (a book imported again) or changed. Shared by every reader of the process.
class BookCopies {
public:
    static BookCopies& Instance();

    // The copy of the book in the data folder as it is now; null with the
    // reason in `error` when it cannot be read.
    std::shared_ptr<const BookCopy> Of(int32_t bookId, QString* error = nullptr);

    // Tells the user that the book's file cannot be read: string 145, with
    // the reason.
    static void ReportCannotRead(int32_t bookId, const QString& reason);
    // ReportCannotRead, once until the book is read again, so that a window
    // asking for many of its items shows one message.
    void ReportUnreadable(int32_t bookId, const QString& reason);
    // The book read well again: a later failure is told again.
    void ForgetReport(int32_t bookId);

    // Unmaps every copy (for tests and a change of library folder).
    void Clear();

private:
    // More open books than a reader keeps at once; beyond it, the copy used
    // longest ago is unmapped.
    static constexpr size_t kMaxCopies = 32;

    struct Entry {
        std::shared_ptr<const BookCopy> copy;
        uint64_t used = 0;
    };

    std::mutex m_mutex;
    std::map<int32_t, Entry> m_copies;
    std::set<int32_t> m_reported;
    uint64_t m_clock = 0;
};
