#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>

#include <sys/stat.h>

// A book's XML copy in the data folder, mapped into memory read-only: the
// catalogue keeps only the byte ranges of items and footnotes, which are cut
// from it. Writers never change a copy in place (a new file is renamed over
// it), so a mapping stays valid; one that no longer names the file on disk
// is told apart by its stat facts.
class BookCopy {
public:
    // The file mapped; null with the reason in `error` when it cannot be
    // opened, is no regular file or cannot be mapped.
    static std::shared_ptr<const BookCopy> Open(const QString& path, QString* error);

    ~BookCopy();
    BookCopy(const BookCopy&) = delete;
    BookCopy& operator=(const BookCopy&) = delete;

    const QString& Path() const { return m_path; }
    qint64 Size() const { return m_size; }
    // Whether `facts` (a stat of the path) describe the mapped file as it was.
    bool IsFile(const struct stat& facts) const;
    // `size` bytes from `address`; false when they do not lie inside the file.
    bool Slice(qint64 address, qint64 size, QByteArrayView& bytes) const;

private:
    BookCopy() = default;

    QString m_path;
    const char* m_data = nullptr;
    qint64 m_size = 0;
    struct stat m_facts {};
};
