#include "store/BookCopy.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

std::shared_ptr<const BookCopy> BookCopy::Open(const QString& path, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return nullptr;
    };
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(SystemError());
    std::shared_ptr<BookCopy> copy(new BookCopy);
    copy->m_path = path;
    if (::fstat(fd, &copy->m_facts) != 0 || !S_ISREG(copy->m_facts.st_mode)) {
        const QString reason = S_ISREG(copy->m_facts.st_mode) ? SystemError() : QStringLiteral("not a regular file");
        ::close(fd);
        return fail(reason);
    }
    copy->m_size = copy->m_facts.st_size;
    if (copy->m_size > 0) {
        void* data = ::mmap(nullptr, static_cast<size_t>(copy->m_size), PROT_READ, MAP_SHARED, fd, 0);
        if (data == MAP_FAILED) {
            const QString reason = SystemError();
            ::close(fd);
            return fail(reason);
        }
        copy->m_data = static_cast<const char*>(data);
    }
    // The mapping outlives the descriptor.
    ::close(fd);
    return copy;
}

BookCopy::~BookCopy()
{
    if (m_data)
        ::munmap(const_cast<char*>(m_data), static_cast<size_t>(m_size));
}

bool BookCopy::IsFile(const struct stat& facts) const
{
    return facts.st_dev == m_facts.st_dev && facts.st_ino == m_facts.st_ino && facts.st_size == m_facts.st_size
        && facts.st_mtim.tv_sec == m_facts.st_mtim.tv_sec && facts.st_mtim.tv_nsec == m_facts.st_mtim.tv_nsec;
}

bool BookCopy::Slice(qint64 address, qint64 size, QByteArrayView& bytes) const
{
    if (address < 0 || size < 0 || address > m_size || size > m_size - address)
        return false;
    bytes = size == 0 ? QByteArrayView() : QByteArrayView(m_data + address, size);
    return true;
}
