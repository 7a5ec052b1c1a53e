#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include <sys/stat.h>

// A book's XML copy in the data folder, kept open for reading: the catalogue
// keeps only the byte ranges of items and footnotes, which are read from it.
// Writers never change a copy in place (a new file is renamed over it); a
// copy that no longer names the file on disk is told apart by its stat facts.
// Ranges are read with one positioned read each: mapping the file cost more
// in page faults and their undoing than the reads of a list of hits.
class BookCopy {
public:
    // The file opened; null with the reason in `error` when it cannot be
    // opened or is no regular file.
    static std::shared_ptr<const BookCopy> Open(const QString& path, QString* error);

    ~BookCopy();
    BookCopy(const BookCopy&) = delete;
    BookCopy& operator=(const BookCopy&) = delete;

    const QString& Path() const { return m_path; }
    qint64 Size() const { return m_size; }
    // Whether `facts` (a stat of the path) describe the opened file as it was.
    bool IsFile(const struct stat& facts) const;
    // `size` bytes from `address` into `bytes`; false when they do not lie
    // inside the file.
    bool Read(qint64 address, qint64 size, QByteArray& bytes) const;

private:
    BookCopy() = default;

    QString m_path;
    int m_fd = -1;
    qint64 m_size = 0;
    struct stat m_facts {};
};
