#include "store/BookCopies.h"

#include "base/DataPaths.h"
#include "base/LanguageDigits.h"
#include "base/PrintfText.h"
#include "base/Reporter.h"
#include "base/StringTable.h"

#include <QFile>

#include <algorithm>

namespace {

constexpr int kCouldNotOpenBookFile = 145;
constexpr qsizetype kMaxReasonLength = 1024;

} // namespace

BookCopies& BookCopies::Instance()
{
    static BookCopies copies;
    return copies;
}

std::shared_ptr<const BookCopy> BookCopies::Of(int32_t bookId, QString* error)
{
    const QString path = DataPaths::BookXmlFile(bookId);
    struct stat facts {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &facts) == 0;
    std::lock_guard lock(m_mutex);
    const auto known = m_copies.find(bookId);
    if (known != m_copies.end() && exists && known->second.copy->Path() == path && known->second.copy->IsFile(facts)) {
        known->second.used = ++m_clock;
        return known->second.copy;
    }
    if (known != m_copies.end())
        m_copies.erase(known);
    std::shared_ptr<const BookCopy> copy = BookCopy::Open(path, error);
    if (!copy)
        return nullptr;
    if (m_copies.size() >= kMaxCopies) {
        const auto oldest = std::min_element(m_copies.begin(), m_copies.end(),
                                             [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        m_copies.erase(oldest);
    }
    m_copies[bookId] = Entry{copy, ++m_clock};
    return copy;
}

void BookCopies::ReportUnreadable(int32_t bookId, const QString& reason)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_reported.insert(bookId).second)
            return;
    }
    ReportCannotRead(bookId, reason);
}

void BookCopies::ReportCannotRead(int32_t bookId, const QString& reason)
{
    ReportMessage(FormatPrintf(LoadString(kCouldNotOpenBookFile), {LanguageDigits::Interface(bookId), reason.left(kMaxReasonLength)}),
                  MessageKind::Warning);
}

void BookCopies::ForgetReport(int32_t bookId)
{
    std::lock_guard lock(m_mutex);
    m_reported.erase(bookId);
}

void BookCopies::Clear()
{
    std::lock_guard lock(m_mutex);
    m_copies.clear();
    m_reported.clear();
}
