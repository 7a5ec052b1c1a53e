#include "store/LibraryWriteLock.h"

#include "store/DataFolderFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString LockPath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("write.lock"));
}

// Whether a living process keeps the file locked (as every owner does while
// it holds the lock).
bool KeptLocked(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP;
    const bool kept = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return kept;
}

} // namespace

LibraryWriteLock::State LibraryWriteLock::Inspect(const QString& dataFolder, QString* owner)
{
    const QString path = LockPath(dataFolder);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return State::Free;
    QLockFile file(path);
    qint64 pid = 0;
    QString host;
    QString application;
    const bool readable = file.getLockInfo(&pid, &host, &application);
    if (owner) {
        *owner = readable ? QStringLiteral("process %1 of %2 (%3)").arg(pid).arg(host, application)
                          : QStringLiteral("an owner its file does not name");
    }
    return KeptLocked(path) ? State::Held : State::Stale;
}

LibraryWriteLock::LibraryWriteLock(const QString& dataFolder)
    : m_path(LockPath(dataFolder))
    , m_file(m_path)
{
    // Only an owner that has gone makes the lock stale, however long a
    // living writer takes.
    m_file.setStaleLockTime(0);
}

bool LibraryWriteLock::Acquire(std::chrono::milliseconds wait, const std::function<void(const QString&)>& waiting)
{
    m_error.clear();
    if (m_file.isLocked())
        return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (m_file.tryLock(0))
        return true;
    if (m_file.error() == QLockFile::LockFailedError && TakeOverStale(waiting) && m_file.tryLock(0))
        return true;
    if (m_file.error() == QLockFile::LockFailedError) {
        if (waiting)
            waiting(QStringLiteral("another import is running; waiting for it to finish"));
        if (m_file.tryLock(static_cast<int>(wait.count())))
            return true;
    }
    if (m_file.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString application;
        m_file.getLockInfo(&pid, &host, &application);
        m_error = QStringLiteral("another import is still changing the library (process %1); try again when it has finished")
                      .arg(pid);
    } else {
        const qint64 free = DataFolderFiles::FreeBytes(QFileInfo(m_path).absolutePath());
        m_error = QStringLiteral("cannot lock the library for writing: %1 cannot be made%2")
                      .arg(m_path, free >= 0 && free < kLockRoom ? QStringLiteral(" (not enough space)") : QString());
    }
    return false;
}

bool LibraryWriteLock::TakeOverStale(const std::function<void(const QString&)>& waiting)
{
    QString owner;
    if (Inspect(QFileInfo(m_path).absolutePath(), &owner) != State::Stale)
        return false;
    // A lock file just made may not hold its owner's words yet.
    const QDateTime changed = QFileInfo(m_path).lastModified();
    if (changed.isValid() && std::chrono::milliseconds(std::abs(changed.msecsTo(QDateTime::currentDateTime()))) < kFillTime)
        return false;
    if (::unlink(QFile::encodeName(m_path).constData()) != 0 && errno != ENOENT)
        return false;
    if (waiting)
        waiting(QStringLiteral("the write lock %1 of %2 was left behind; it is taken over").arg(m_path, owner));
    return true;
}
