#include "IndexFixture.h"

#include "search/IndexManifest.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

namespace {

using vesk::IndexManifest;

// An index of a few items, and its largest file, whose bytes a test
// changes.
class IndexManifestTest : public IndexFixture {
protected:
    void SetUp() override
    {
        IndexFixture::SetUp();
        BuildIndex({{1, 1, QStringLiteral("the first item of the book")}, {1, 2, QStringLiteral("the second item of the book")}});
        index = DataPaths::IndexFolder();
        const QDir dir(index);
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Size)) {
            if (info.fileName() == IndexManifest::kFileName || info.fileName() == QStringLiteral("AnalysisVersion.txt"))
                continue;
            indexBytes += info.size();
            if (largest.isEmpty())
                largest = info.filePath();
        }
        ASSERT_FALSE(largest.isEmpty());
    }

    // The bytes Damage reads to tell what it tells.
    qint64 BytesRead(IndexManifest::Verify verify, QString* damage = nullptr)
    {
        const qint64 before = IndexManifest::ChecksummedBytes();
        const QString found = IndexManifest::Damage(index, false, verify);
        if (damage)
            *damage = found;
        return IndexManifest::ChecksummedBytes() - before;
    }

    QString index;
    QString largest;
    qint64 indexBytes = 0;
};

// The modification time of a file, to nanoseconds.
timespec Modified(const QString& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mtim;
}

void SetModified(const QString& path, timespec modified)
{
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// The file with one byte flipped, written in place: its size and inode stay.
void FlipByte(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
    file.seek(0);
    file.write(bytes);
}

TEST_F(IndexManifestTest, AnUnchangedIndexIsNotReadAgain)
{
    QString damage;
    EXPECT_EQ(BytesRead(IndexManifest::Verify::Changed, &damage), 0);
    EXPECT_TRUE(damage.isEmpty()) << damage.toStdString();
    // The full check reads every file of the index.
    EXPECT_EQ(BytesRead(IndexManifest::Verify::Everything, &damage), indexBytes);
    EXPECT_TRUE(damage.isEmpty()) << damage.toStdString();
}

// A changed byte that leaves the size as it was: the modification time or
// the inode tells that the file is no longer the one the writer checked.
TEST_F(IndexManifestTest, AChangedByteOfTheSameSizeIsFound)
{
    struct Case {
        const char* name;
        std::function<void(const QString&, timespec)> change;
    };
    const Case cases[] = {
        {"a byte written in place, the time one nanosecond later",
         [](const QString& path, timespec was) {
             FlipByte(path);
             SetModified(path, was.tv_nsec == 999999999 ? timespec{was.tv_sec + 1, 0} : timespec{was.tv_sec, was.tv_nsec + 1});
         }},
        {"a byte written in place, the time a second later",
         [](const QString& path, timespec was) {
             FlipByte(path);
             SetModified(path, {was.tv_sec + 1, was.tv_nsec});
         }},
        {"a changed copy put in its place, the time set back",
         [](const QString& path, timespec was) {
             const QString copy = path + QStringLiteral(".new");
             ASSERT_TRUE(QFile::copy(path, copy));
             FlipByte(copy);
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(copy, path));
             SetModified(path, was);
         }},
    };
    QFile original(largest);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const timespec was = Modified(largest);
        c.change(largest, was);
        QString damage;
        EXPECT_GT(BytesRead(IndexManifest::Verify::Changed, &damage), 0);
        EXPECT_TRUE(damage.contains(QStringLiteral("has changed since it was written"))) << damage.toStdString();
        // The bytes as they were: the index matches again.
        QFile file(largest);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_TRUE(IndexManifest::Damage(index, false, IndexManifest::Verify::Changed).isEmpty());
    }
}

// A change that keeps every fact a stat gives (a byte written in place, the
// time set back) passes the cheap check; the full one finds it.
TEST_F(IndexManifestTest, OnlyTheFullCheckFindsAChangeThatKeepsTheFileFacts)
{
    const timespec was = Modified(largest);
    FlipByte(largest);
    SetModified(largest, was);
    EXPECT_TRUE(IndexManifest::Damage(index, false, IndexManifest::Verify::Changed).isEmpty());
    EXPECT_TRUE(IndexManifest::Damage(index, false, IndexManifest::Verify::Everything).contains(QStringLiteral("has changed since it was written")));
}

// A manifest of the earlier version ("name size modified crc") holds no
// stat facts: its files are read, and the writer's next manifest records
// them, after which they are not read again.
TEST_F(IndexManifestTest, AManifestWithoutFileFactsIsReadInFull)
{
    const QString path = QDir(index).filePath(IndexManifest::kFileName);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray earlier;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(' ');
        ASSERT_EQ(fields.size(), 6);
        earlier += fields[0] + ' ' + fields[1] + ' ' + QByteArray::number(fields[2].toLongLong() / 1000000) + ' ' + fields[5] + '\n';
    }
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(earlier);
    file.close();

    QString damage;
    EXPECT_EQ(BytesRead(IndexManifest::Verify::Changed, &damage), indexBytes);
    EXPECT_TRUE(damage.isEmpty()) << damage.toStdString();
    ASSERT_TRUE(IndexManifest::Write(index, true));
    EXPECT_EQ(BytesRead(IndexManifest::Verify::Changed, &damage), 0);
    EXPECT_TRUE(damage.isEmpty()) << damage.toStdString();
}

void WriteFile(const QString& path, const QByteArray& bytes, const QDateTime& modified)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.flush();
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// The index library rewrites segments.gen in place at every commit with the
// same size; two commits within one tick of the file clock leave it its
// time too. The manifest written after the second commit holds its new
// content, so the index is not taken for damaged.
TEST(IndexManifest, AFileRewrittenWithinOneClockTickIsReadAgain)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    const QDateTime tick = QDateTime::currentDateTime().addSecs(-10);
    WriteFile(dir.filePath(QStringLiteral("segments.gen")), QByteArray(20, 'a'), tick);
    ASSERT_TRUE(IndexManifest::Write(folder.path(), true));
    QFile manifest(dir.filePath(IndexManifest::kFileName));
    ASSERT_TRUE(manifest.open(QIODevice::ReadWrite));
    ASSERT_TRUE(manifest.setFileTime(tick, QFileDevice::FileModificationTime));
    manifest.close();

    WriteFile(dir.filePath(QStringLiteral("segments.gen")), QByteArray(20, 'b'), tick);
    ASSERT_TRUE(IndexManifest::Write(folder.path(), true));
    EXPECT_EQ(IndexManifest::Damage(folder.path()), QString());
}

} // namespace
