#include "search/IndexManifest.h"

#include "base/StringTable.h"
#include "store/DataFolderFiles.h"
#include "store/LibraryWriteLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>
#include <zlib.h>

#include <atomic>
#include <optional>

namespace vesk {

const QString IndexManifest::kFileName = QStringLiteral("IndexManifest.txt");
const QString IndexManifest::kWritingFile = QStringLiteral("IndexManifest.writing");

namespace {

// What one stat of a file tells: a write to the file changes its
// modification time, a file put in its place has another inode.
struct Facts {
    qint64 size = -1;
    qint64 modifiedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool operator==(const Facts&) const = default;
};

struct Entry {
    Facts facts;
    // Manifests of earlier versions hold only a file's size and its
    // modification time in milliseconds.
    bool factsKnown = false;
    quint32 crc = 0;
};

std::atomic<qint64> checksummedBytes{0};

std::optional<Facts> StatFacts(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return Facts{static_cast<qint64>(info.st_size), static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                 static_cast<quint64>(info.st_ino), static_cast<quint64>(info.st_dev)};
}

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
        checksummedBytes += read;
    }
    crc = static_cast<quint32>(sum);
    return true;
}

// Lines "name size modified inode device crc" (modified in nanoseconds,
// crc in hex); earlier versions wrote "name size modified crc".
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
        if (fields.size() != 4 && fields.size() != 6)
            continue;
        Entry entry;
        entry.facts.size = fields[1].toLongLong();
        entry.factsKnown = fields.size() == 6;
        entry.facts.modifiedNs = fields[2].toLongLong() * (entry.factsKnown ? 1 : 1000000);
        if (entry.factsKnown) {
            entry.facts.inode = fields[3].toULongLong();
            entry.facts.device = fields[4].toULongLong();
        }
        entry.crc = fields.back().toUInt(nullptr, 16);
        entries.insert(QString::fromUtf8(fields[0]), entry);
    }
    return entries;
}

// Whether the file stands as its entry has it, as far as the entry tells.
bool Stands(const Entry& entry, const std::optional<Facts>& now)
{
    if (!now)
        return false;
    if (entry.factsKnown)
        return *now == entry.facts;
    return now->size == entry.facts.size && now->modifiedNs / 1000000 == entry.facts.modifiedNs / 1000000;
}

// How a file fails its entry, in the interface language: the reader sees
// it in the question whether to rebuild the index.
constexpr int kIdsFileMissing = 9656;
constexpr int kIdsFileSize = 9657;
constexpr int kIdsFileUnreadable = 9658;
constexpr int kIdsFileChanged = 9659;

// The first file that does not match its entry; empty when all do.
// `standingOnly`: files changed or gone since the manifest are passed over.
// A file that stands as the writer found it when it took the checksum is
// not read again unless `everything`.
QString Mismatch(const QDir& dir, const QHash<QString, Entry>& entries, bool standingOnly, bool everything)
{
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        const QString path = dir.filePath(it.key());
        const std::optional<Facts> now = StatFacts(path);
        const bool stands = Stands(*it, now);
        if (standingOnly && !stands)
            continue;
        if (!now)
            return LoadString(kIdsFileMissing).arg(path);
        if (now->size != it->facts.size)
            return LoadString(kIdsFileSize).arg(path).arg(now->size).arg(it->facts.size);
        if (stands && it->factsKnown && !everything)
            continue;
        quint32 crc = 0;
        if (!Checksum(path, crc))
            return LoadString(kIdsFileUnreadable).arg(path);
        if (crc != it->crc)
            return LoadString(kIdsFileChanged).arg(path);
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
    const qint64 listed = StatFacts(dir.filePath(kFileName)).value_or(Facts{}).modifiedNs;
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        if (!IsIndexFile(info.fileName()))
            continue;
        // The facts are taken before the checksum: a change while it is
        // read leaves facts a reader does not trust.
        const std::optional<Facts> facts = StatFacts(info.filePath());
        Entry entry{facts.value_or(Facts{}), true, 0};
        const auto known = previous.constFind(info.fileName());
        if (facts && known != previous.constEnd() && known->factsKnown && known->facts == *facts && facts->modifiedNs < listed) {
            entry.crc = known->crc;
        } else if (!facts || !Checksum(info.filePath(), entry.crc)) {
            if (error)
                *error = QStringLiteral("cannot read %1").arg(info.filePath());
            return false;
        }
        text += info.fileName().toUtf8() + ' ' + QByteArray::number(entry.facts.size) + ' ' + QByteArray::number(entry.facts.modifiedNs)
            + ' ' + QByteArray::number(entry.facts.inode) + ' ' + QByteArray::number(entry.facts.device) + ' '
            + QByteArray::number(entry.crc, 16) + '\n';
    }
    if (!DataFolderFiles::WriteAtomically(dir.filePath(kFileName), text, error))
        return false;
    if (closed)
        QFile::remove(dir.filePath(kWritingFile));
    return true;
}

QString IndexManifest::Damage(const QString& folder, bool reader, Verify verify)
{
    bool present = false;
    const QHash<QString, Entry> entries = ReadManifest(folder, &present);
    if (!present)
        return QString();
    const QDir dir(folder);
    QString damage = Mismatch(dir, entries, QFileInfo::exists(dir.filePath(kWritingFile)), verify == Verify::Everything);
    // A writer between its commit and the manifest's: not damage.
    if (!damage.isEmpty() && reader && LibraryWriteLock::Inspect(QFileInfo(dir.absolutePath()).absolutePath()) == LibraryWriteLock::State::Held)
        return QString();
    return damage;
}

qint64 IndexManifest::ChecksummedBytes()
{
    return checksummedBytes;
}

} // namespace vesk
