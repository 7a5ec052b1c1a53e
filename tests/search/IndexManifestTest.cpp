#include "search/IndexManifest.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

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
    ASSERT_TRUE(vesk::IndexManifest::Write(folder.path(), true));
    QFile manifest(dir.filePath(vesk::IndexManifest::kFileName));
    ASSERT_TRUE(manifest.open(QIODevice::ReadWrite));
    ASSERT_TRUE(manifest.setFileTime(tick, QFileDevice::FileModificationTime));
    manifest.close();

    WriteFile(dir.filePath(QStringLiteral("segments.gen")), QByteArray(20, 'b'), tick);
    ASSERT_TRUE(vesk::IndexManifest::Write(folder.path(), true));
    EXPECT_EQ(vesk::IndexManifest::Damage(folder.path()), QString());
}

} // namespace
