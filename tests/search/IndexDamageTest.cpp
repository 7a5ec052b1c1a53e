/*
 * Damages a real index and watches how the vesk commands react. The test imports two books into a
 * temporary library, then in 24 rounds changes one byte of one index file, runs check, search and
 * import, and expects exit code 1 with the damage message. A reindex at the end of a round hands
 * the next one an intact index, so the rounds build on each other.
 */
#include "tests/support/VeskProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

const QString kBooks = QStringLiteral(VESK_TEST_DATA "/search-sample/books/");

// The search library's files of the index.
QStringList IndexFiles(const QDir& index)
{
    QStringList files;
    for (const QString& name : index.entryList(QDir::Files)) {
        // The manifest, the version file and dot files are skipped, so the rounds damage only the
        // files that remain.
        if (name != QStringLiteral("AnalysisVersion.txt") && name != QStringLiteral("IndexManifest.txt") && !name.startsWith(u'.'))
            files << index.filePath(name);
    }
    return files;
}

// One changed byte anywhere in the index: the search library may crash on
// it or answer wrongly, so the check, a search and the writers find it
// first and say so; a rebuild mends it.
TEST(IndexDamage, AChangedByteIsFoundBeforeTheSearchLibraryReadsIt)
{
    QTemporaryDir library;
    ASSERT_TRUE(library.isValid());
    const auto vesk = [&](const QStringList& args) { return RunVesk(QStringList{QStringLiteral("--data"), library.path()} + args); };
    ASSERT_EQ(vesk({QStringLiteral("import"), kBooks + QStringLiteral("quran-ar.xml"), kBooks + QStringLiteral("quran-en.xml")}).exitCode, 0);
    const QDir index(library.filePath(QStringLiteral("Data/Indices")));
    QStringList files = IndexFiles(index);
    ASSERT_FALSE(files.isEmpty());
    // The fixed seed gives the same random numbers on each run.
    QRandomGenerator random(28);
    for (int round = 0; round < 24; ++round) {
        const QString path = files[round % files.size()];
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray original = file.readAll();
        ASSERT_FALSE(original.isEmpty());
        QByteArray damaged = original;
        const qsizetype at = random.bounded(static_cast<int>(original.size()));
        // The mask runs from 1 to 255 and is never 0, since XOR with 0 would leave the byte as it
        // was and the check would rightly pass.
        damaged[at] = static_cast<char>(damaged[at] ^ (1 + random.bounded(255)));
        // Reading left the position at the end; without the seek the damaged bytes would be
        // appended and the size would change.
        file.seek(0);
        file.write(damaged);
        file.close();
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(path).arg(at).toStdString());

        const VeskRun check = vesk({QStringLiteral("check")});
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_TRUE(check.out.contains("the search index is damaged")) << check.out.toStdString();
        EXPECT_TRUE(check.out.contains("vesk reindex")) << check.out.toStdString();
        const VeskRun search = vesk({QStringLiteral("search"), QStringLiteral("Allah")});
        EXPECT_EQ(search.exitCode, 1) << search.err.toStdString();
        EXPECT_TRUE((search.out + search.err).contains("the search index is damaged")) << search.err.toStdString();
        const VeskRun import = vesk({QStringLiteral("import"), kBooks + QStringLiteral("quran-tr.xml")});
        EXPECT_EQ(import.exitCode, 1);
        EXPECT_TRUE(import.err.contains("the search index is damaged")) << import.err.toStdString();

        ASSERT_EQ(vesk({QStringLiteral("reindex")}).exitCode, 0);
        EXPECT_EQ(vesk({QStringLiteral("check")}).exitCode, 0);
        // A rebuild can leave files of other names, and opening a vanished one with ReadWrite
        // would create it empty.
        files = IndexFiles(index);
    }
}

} // namespace
