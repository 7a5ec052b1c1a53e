/*
 * Opens a file once, records its stat facts from the open descriptor, and serves bounded reads
 * from that descriptor until the object is destroyed. Taking the facts from the descriptor ties
 * them to the bytes being read, even when the path later names another file.
 */
#include "store/BookCopy.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

std::shared_ptr<const BookCopy> BookCopy::Open(const QString& path, QString* error)
{
    // The reason names the file, as the reader is told which book it is only by its number.
    auto fail = [error, &path](const QString& reason) {
        if (error)
            *error = path + QLatin1String(": ") + reason;
        return nullptr;
    };
    // An early return through fail destroys this object, so its destructor closes a descriptor
    // that was already opened.
    std::shared_ptr<BookCopy> copy(new BookCopy);
    copy->m_path = path;
    copy->m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (copy->m_fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (::fstat(copy->m_fd, &copy->m_facts) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(copy->m_facts.st_mode))
        return fail(QStringLiteral("not a regular file"));
    copy->m_size = copy->m_facts.st_size;
    return copy;
}

BookCopy::~BookCopy()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool BookCopy::IsFile(const struct stat& facts) const
{
    return facts.st_dev == m_facts.st_dev && facts.st_ino == m_facts.st_ino && facts.st_size == m_facts.st_size
        && facts.st_mtim.tv_sec == m_facts.st_mtim.tv_sec && facts.st_mtim.tv_nsec == m_facts.st_mtim.tv_nsec;
}

bool BookCopy::Read(qint64 address, qint64 size, QByteArray& bytes) const
{
    // The length is compared with what remains, as address + size could overflow: with 100 bytes,
    // address 90 and size 20, 20 > 10 is refused.
    if (address < 0 || size < 0 || address > m_size || size > m_size - address)
        return false;
    bytes.resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::pread(m_fd, bytes.data() + done, static_cast<size_t>(size - done), address + done);
        if (got < 0 && errno == EINTR)
            continue;
        // Less than the file had when it was opened: it was cut since.
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}
