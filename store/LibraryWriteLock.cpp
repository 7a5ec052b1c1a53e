#include "store/LibraryWriteLock.h"

#include "store/DataFolderFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// Whether the lock file names a process of this machine that is no longer
// running.
bool OwnerHasGone(const QString& path)
{
    qint64 pid = 0;
    QString host;
    QString application;
    return QLockFile(path).getLockInfo(&pid, &host, &application) && pid > 0 && host == QSysInfo::machineHostName()
        && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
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
    // Tried again and again while waiting: a lock left unreadable by a
    // writer killed as it made it becomes stale only once its fill time is
    // past.
    const QDeadlineTimer deadline(wait);
    bool told = false;
    for (;;) {
        if (m_file.tryLock(0))
            return true;
        if (m_file.error() != QLockFile::LockFailedError)
            break;
        if (TakeOverStale(waiting) && m_file.tryLock(0))
            return true;
        if (m_file.error() != QLockFile::LockFailedError || deadline.hasExpired())
            break;
        if (waiting && !told)
            waiting(QStringLiteral("another import is running; waiting for it to finish"));
        told = true;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(kRetryEvery.count(), deadline.remainingTime())));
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
    // The file is locked here while it is judged and removed, so no other
    // writer takes it over meanwhile or has just made it in its place.
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    struct stat opened {};
    struct stat named {};
    bool taken = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0
        && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev;
    // A lock file just made may not hold its owner's words yet; one that
    // names a process of this machine that has gone is stale at once.
    if (taken && !OwnerHasGone(m_path)) {
        const auto made = std::chrono::seconds(opened.st_mtim.tv_sec) + std::chrono::nanoseconds(opened.st_mtim.tv_nsec);
        const auto age = std::chrono::system_clock::now().time_since_epoch() - made;
        taken = age >= kFillTime || age <= -kFillTime;
    }
    taken = taken && ::unlink(path.constData()) == 0;
    ::close(fd);
    if (taken && waiting)
        waiting(QStringLiteral("the write lock %1 of %2 was left behind; it is taken over").arg(m_path, owner));
    return taken;
}
