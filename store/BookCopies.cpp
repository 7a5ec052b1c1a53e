/*
 * Hands out shared, open copies of book files, so that repeated reads need not open them again. Of
 * goes from the cheapest check to the dearest: a recent look at the file, then its stat facts,
 * then a fresh open. The mutex guards the copies, the folder descriptor and the set of books
 * already reported. Copies are shared pointers, so one dropped from the map lives on while a
 * reader holds it.
 */
#include "store/BookCopies.h"

#include "base/DataPaths.h"
#include "base/LanguageDigits.h"
#include "base/PrintfText.h"
#include "base/Reporter.h"
#include "base/StringTable.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kCouldNotOpenBookFile = 145;
constexpr qsizetype kMaxReasonLength = 1024;

} // namespace

BookCopies& BookCopies::Instance()
{
    static BookCopies copies;
    return copies;
}

BookCopies::~BookCopies()
{
    if (m_folderFd >= 0)
        ::close(m_folderFd);
}

// The caller must hold m_mutex. A failed open leaves the descriptor at -1, which Of tests before
// using it.
void BookCopies::OpenFolder(const QString& folder)
{
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    // The copies of another library's folder are not this one's.
    if (folder != m_folder)
        m_copies.clear();
    m_folder = folder;
    m_folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

std::shared_ptr<const BookCopy> BookCopies::Of(int32_t bookId, QString* error)
{
    const QString folder = DataPaths::XmlFolder();
    char name[24] = {};
    // to_chars writes no terminator; the zeroed array supplies it after the suffix, so 123 becomes
    // "123.xml". The longest int32_t takes 11 characters, which fits the 12 allowed.
    std::memcpy(std::to_chars(name, name + 12, bookId).ptr, ".xml", 4);
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(m_mutex);
    if (folder != m_folder)
        OpenFolder(folder);
    auto known = m_copies.find(bookId);
    if (known != m_copies.end() && now - known->second.looked < kLookAgainAfter) {
        // The time of the look is left as it was, so a long run of reads still checks the file
        // once the interval has passed.
        known->second.used = ++m_clock;
        return known->second.copy;
    }
    struct stat facts {};
    bool exists = m_folderFd >= 0 && ::fstatat(m_folderFd, name, &facts, 0) == 0;
    if (!exists) {
        // The folder may have been made again since it was opened.
        OpenFolder(folder);
        exists = m_folderFd >= 0 && ::fstatat(m_folderFd, name, &facts, 0) == 0;
    }
    if (known != m_copies.end() && exists && known->second.copy->IsFile(facts)) {
        known->second.used = ++m_clock;
        known->second.looked = now;
        return known->second.copy;
    }
    if (known != m_copies.end())
        m_copies.erase(known);
    std::shared_ptr<const BookCopy> copy = BookCopy::Open(folder + QLatin1String(name), error);
    // A failure is not stored, so the next read tries the file again.
    if (!copy)
        return nullptr;
    if (m_copies.size() >= kMaxCopies) {
        // The lowest clock value marks the entry read longest ago.
        const auto oldest = std::min_element(m_copies.begin(), m_copies.end(),
                                             [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        m_copies.erase(oldest);
    }
    m_copies[bookId] = Entry{copy, ++m_clock, now};
    return copy;
}

void BookCopies::ReportUnreadable(int32_t bookId, const QString& reason)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_reported.insert(bookId).second)
            return;
        m_anyReported = true;
    }
    // Called after the block has released the mutex, which is not recursive: a message that led to
    // another read on this thread would otherwise lock up in Of.
    ReportMessage(FormatPrintf(LoadString(kCouldNotOpenBookFile), {LanguageDigits::Interface(bookId), reason.left(kMaxReasonLength)}),
                  MessageKind::Warning);
}

void BookCopies::ForgetReport(int32_t bookId)
{
    // The atomic flag spares the lock in the usual case that nothing has been reported.
    if (!m_anyReported)
        return;
    std::lock_guard lock(m_mutex);
    m_reported.erase(bookId);
    m_anyReported = !m_reported.empty();
}

void BookCopies::Clear()
{
    std::lock_guard lock(m_mutex);
    m_copies.clear();
    m_reported.clear();
    m_anyReported = false;
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    // With no valid descriptor, the next Of opens the folder again.
    m_folderFd = -1;
    m_folder.clear();
}
