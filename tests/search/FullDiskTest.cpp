/*
 * Runs the program's import and reindex commands as separate processes against a library on a
 * tmpfs that is shrunk to its used size plus a few kilobytes. After each run the disk grows back
 * to 20 MB, and a search count and the check command show whether the library survived. The same
 * library goes through all the rounds, so each command starts from what the earlier ones left,
 * finished or cut short.
 */
#include "tests/support/VeskProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QString kBooks = QStringLiteral(VESK_TEST_DATA "/search-sample/books/");

// A library on a small disk of its own (a tmpfs, so root only): the disk
// is made just big enough for what is there plus a little, and the writers
// run out of room at every moment of their work.
class FullDisk : public testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a small disk needs root";
        ASSERT_TRUE(m_work.isValid());
        m_disk = m_work.filePath(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(m_disk));
        if (::mount("tmpfs", QFile::encodeName(m_disk).constData(), "tmpfs", 0, "size=20m") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        // TearDown runs after a skip or a failed assertion here too, so this flag tells it whether
        // there is a mount to undo.
        m_mounted = true;
    }

    void TearDown() override
    {
        // The mount has to go before m_work is destroyed, since a directory in use as a mount
        // point cannot be removed. MNT_DETACH lets the unmount succeed even if something still
        // holds the disk open.
        if (m_mounted)
            ::umount2(QFile::encodeName(m_disk).constData(), MNT_DETACH);
    }

    void Resize(qint64 bytes)
    {
        // A remount changes the limit and keeps the files. tmpfs refuses a size below what is
        // already stored.
        const QByteArray options = "size=" + QByteArray::number(bytes);
        ASSERT_EQ(::mount("tmpfs", QFile::encodeName(m_disk).constData(), "tmpfs", MS_REMOUNT, options.constData()), 0);
    }

    qint64 Used() const
    {
        struct statvfs info {};
        ::statvfs(QFile::encodeName(m_disk).constData(), &info);
        return static_cast<qint64>(info.f_blocks - info.f_bfree) * static_cast<qint64>(info.f_frsize);
    }

    VeskRun Vesk(const QStringList& args) { return RunVesk(QStringList{QStringLiteral("--data"), m_disk} + args); }

    int Count(const QString& word)
    {
        static const QRegularExpression count(QStringLiteral("Count = (\\d+)"));
        const VeskRun run = Vesk({QStringLiteral("search"), QStringLiteral("--exact"), QStringLiteral("--limit"),
                                  QStringLiteral("0"), word});
        // Output without a count gives 0, so a failed search shows up as a wrong count.
        return count.match(QString::fromUtf8(run.out)).captured(1).toInt();
    }

    QTemporaryDir m_work;
    QString m_disk;
    bool m_mounted = false;
};

TEST_F(FullDisk, EveryWriterSaysNotEnoughSpaceAndLosesNothing)
{
    ASSERT_EQ(Vesk({QStringLiteral("import"), kBooks + QStringLiteral("quran-ar.xml")}).exitCode, 0);
    const int arabic = Count(QStringLiteral("الرحمن"));
    ASSERT_GT(arabic, 0);
    // The Arabic book is imported again at the end, yet the count must stay the same: a repeated
    // import may not double its hits.
    const QStringList others{kBooks + QStringLiteral("quran-en.xml"), kBooks + QStringLiteral("quran-tr.xml"),
                             kBooks + QStringLiteral("quran-ru-1.xml"), kBooks + QStringLiteral("quran-ru-2.xml"),
                             kBooks + QStringLiteral("quran-ar.xml")};
    const QList<QStringList> commands{QStringList{QStringLiteral("import")} + others, {QStringLiteral("reindex")},
                                      {QStringLiteral("reindex"), QStringLiteral("1")}};
    for (const qint64 spare : {0, 8, 24, 48, 96, 160, 256, 400, 640, 1024, 1600}) {
        for (const QStringList& command : commands) {
            SCOPED_TRACE(command.join(u' ').toStdString() + " with " + std::to_string(spare) + " kB spare");
            // Measured anew for each command, as the one before may have grown the library. With 8
            // spare, 8192 bytes are left to write.
            Resize(Used() + spare * 1024);
            const VeskRun run = Vesk(command);
            // A clear message and exit code 1, never an abort.
            EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode << run.err.toStdString();
            if (run.exitCode == 1) {
                EXPECT_TRUE(run.err.contains("not enough space")) << run.err.toStdString();
            }
            // Seen before the search library's write fails, not after.
            EXPECT_FALSE(run.err.contains("pure virtual")) << run.err.toStdString();
            // With room again the library settles, and holds all it held.
            Resize(20 * 1024 * 1024);
            EXPECT_EQ(Count(QStringLiteral("الرحمن")), arabic);
            const VeskRun check = Vesk({QStringLiteral("check")});
            EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
        }
    }
}

} // namespace
