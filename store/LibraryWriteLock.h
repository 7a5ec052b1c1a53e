#pragma once

#include <QLockFile>
#include <QString>

#include <chrono>
#include <functional>

// The lock a program holds while it changes a library (catalogue rows, book
// files, the full-text index): one writer at a time, across processes.
// Readers never take it. It is a lock file in the data folder naming its
// owner; a lock whose owner has gone (killed, crashed) is stale and taken
// over. While it is held, no other writer of the library can be running, so
// a lock that the index library left in the index is stale too. A living
// owner keeps the lock file locked by the system as well; a file nobody
// keeps locked that cannot be read (empty, garbage) or names another
// machine is stale too, once it is older than a writer needs to fill it.
class LibraryWriteLock {
public:
    static constexpr std::chrono::seconds kDefaultWait{60};
    static constexpr std::chrono::seconds kFillTime{2};
    // How often a waiting writer looks at the lock again.
    static constexpr std::chrono::milliseconds kRetryEvery{100};
    // Less room than this on the disk is why a lock file cannot be made.
    static constexpr qint64 kLockRoom = 64 * 1024;

    enum class State { Free, Held, Stale };
    // The lock of the data folder as it is now, changing nothing; `owner`
    // gets the lock file's words about its owner.
    static State Inspect(const QString& dataFolder, QString* owner = nullptr);

    explicit LibraryWriteLock(const QString& dataFolder);

    // Takes the lock; when another writer holds it, tells `waiting` so once
    // (in words for the user) and waits up to `wait` for it; a stale lock is
    // taken over, and `waiting` told so, also when it turns stale during the
    // wait. False, with LastError(), when it
    // stays taken or cannot be made.
    bool Acquire(std::chrono::milliseconds wait, const std::function<void(const QString&)>& waiting = {});
    bool IsHeld() const { return m_file.isLocked(); }
    void Release() { m_file.unlock(); }
    const QString& LastError() const { return m_error; }

private:
    // Removes a stale lock that Qt's own test does not see as stale.
    bool TakeOverStale(const std::function<void(const QString&)>& waiting);

    QString m_path;
    QLockFile m_file;
    QString m_error;
};
