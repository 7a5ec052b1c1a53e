#include "search/IndexManifest.h"

#include "store/DataFolderFiles.h"
#include "store/LibraryWriteLock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <zlib.h>

namespace vesk {

const QString IndexManifest::kFileName = QStringLiteral("IndexManifest.txt");
const QString IndexManifest::kWritingFile = QStringLiteral("IndexManifest.writing");

namespace {

struct Entry {
    qint64 size = -1;
    qint64 modified = 0;
    quint32 crc = 0;
};

// The files of the index: every file of the folder but the program's own
// and the locks.
bool IsIndexFile(const QString& name)
{
    return name != IndexManifest::kFileName && name != IndexManifest::kWritingFile && name != DataFolderFiles::kMarker && name != DataFolderFiles::kIndexVersionFile
        && !name.endsWith(QStringLiteral(".lock")) && !name.endsWith(QStringLiteral(".tmp"));
}

bool Checksum(const QString& path, quint32& crc)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    uLong sum = crc32(0L, Z_NULL, 0);
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(chunk.data(), chunk.size());
        if (read < 0)
            return false;
        if (read == 0)
            break;
        sum = crc32(sum, reinterpret_cast<const Bytef*>(chunk.constData()), static_cast<uInt>(read));
    }
    crc = static_cast<quint32>(sum);
    return true;
}

// Lines "name size modified crc" (modified in milliseconds, crc in hex).
QHash<QString, Entry> ReadManifest(const QString& folder, bool* present = nullptr)
{
    QHash<QString, Entry> entries;
    QFile file(QDir(folder).filePath(IndexManifest::kFileName));
    if (present)
        *present = file.open(QIODevice::ReadOnly);
    else
        file.open(QIODevice::ReadOnly);
    while (file.isOpen() && !file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(' ');
        if (fields.size() != 4)
            continue;
        Entry entry;
        entry.size = fields[1].toLongLong();
        entry.modified = fields[2].toLongLong();
        entry.crc = fields[3].toUInt(nullptr, 16);
        entries.insert(QString::fromUtf8(fields[0]), entry);
    }
    return entries;
}

// The first file that does not match its entry; empty when all do.
// `standingOnly`: files changed or gone since the manifest are passed over.
QString Mismatch(const QDir& dir, const QHash<QString, Entry>& entries, bool standingOnly)
{
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        const QString path = dir.filePath(it.key());
        const QFileInfo info(path);
        if (standingOnly && (!info.exists() || info.size() != it->size || info.lastModified().toMSecsSinceEpoch() != it->modified))
            continue;
        if (!info.exists())
            return QStringLiteral("the search index is damaged: its file %1 is missing").arg(path);
        if (info.size() != it->size)
            return QStringLiteral("the search index is damaged: its file %1 has %2 bytes, not %3").arg(path).arg(info.size()).arg(it->size);
        quint32 crc = 0;
        if (!Checksum(path, crc))
            return QStringLiteral("the search index is damaged: its file %1 cannot be read").arg(path);
        if (crc != it->crc)
            return QStringLiteral("the search index is damaged: its file %1 has changed since it was written").arg(path);
    }
    return QString();
}

} // namespace

bool IndexManifest::MarkWriting(const QString& folder, QString* error)
{
    const QString path = QDir(folder).filePath(kWritingFile);
    return QFileInfo::exists(path) || DataFolderFiles::Write(path, QByteArray(), false, error);
}

bool IndexManifest::Write(const QString& folder, bool closed, QString* error)
{
    const QHash<QString, Entry> previous = ReadManifest(folder);
    QByteArray text;
    const QDir dir(folder);
    // File times are coarse (a few milliseconds): a file the library
    // rewrites in place (segments.gen) may keep its size and time across a
    // commit. Only a file last changed before the previous manifest was
    // written is known to be as that manifest read it.
    const qint64 listed = QFileInfo(dir.filePath(kFileName)).lastModified().toMSecsSinceEpoch();
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        if (!IsIndexFile(info.fileName()))
            continue;
        Entry entry{info.size(), info.lastModified().toMSecsSinceEpoch(), 0};
        const auto known = previous.constFind(info.fileName());
        if (known != previous.constEnd() && known->size == entry.size && known->modified == entry.modified && entry.modified < listed) {
            entry.crc = known->crc;
        } else if (!Checksum(info.filePath(), entry.crc)) {
            if (error)
                *error = QStringLiteral("cannot read %1").arg(info.filePath());
            return false;
        }
        text += info.fileName().toUtf8() + ' ' + QByteArray::number(entry.size) + ' ' + QByteArray::number(entry.modified)
            + ' ' + QByteArray::number(entry.crc, 16) + '\n';
    }
    if (!DataFolderFiles::WriteAtomically(dir.filePath(kFileName), text, error))
        return false;
    if (closed)
        QFile::remove(dir.filePath(kWritingFile));
    return true;
}

QString IndexManifest::Damage(const QString& folder, bool reader)
{
    bool present = false;
    const QHash<QString, Entry> entries = ReadManifest(folder, &present);
    if (!present)
        return QString();
    const QDir dir(folder);
    // The files as they stand, by size and time: when they stand as they
    // did at the last match, they are not read again.
    QByteArray standing = QFile::encodeName(dir.absolutePath());
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        const QFileInfo info(dir.filePath(it.key()));
        standing += '/' + it.key().toUtf8() + ' ' + QByteArray::number(info.size()) + ' '
            + QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + ' ' + QByteArray::number(it->crc, 16);
    }
    static QMutex mutex;
    static QByteArray matched;
    {
        const QMutexLocker lock(&mutex);
        if (standing == matched)
            return QString();
    }
    QString damage = Mismatch(dir, entries, QFileInfo::exists(dir.filePath(kWritingFile)));
    // A writer between its commit and the manifest's: not damage.
    if (!damage.isEmpty() && reader && LibraryWriteLock::Inspect(QFileInfo(dir.absolutePath()).absolutePath()) == LibraryWriteLock::State::Held)
        return QString();
    if (damage.isEmpty()) {
        const QMutexLocker lock(&mutex);
        matched = standing;
    }
    return damage;
}

} // namespace vesk
