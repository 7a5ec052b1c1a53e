#include "search/ImportJournal.h"
#include "search/IndexManifest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>

namespace {

const QString kBook = QStringLiteral(VESK_TEST_DATA "/search-sample/books/quran-en.xml");

// What a library holds of the English book: its version (A, B or none), and
// whether its files and rows agree with it.
struct State {
    QString version;
    bool consistent = false;
    QString detail;
};

// An import killed at any instant leaves the library with the old book or
// the new one, never a mix: checked at every step of the import, and at
// random moments.
class ImportCrash : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_work.isValid());
        // Version B of the book: the same book with other words.
        QFile a(kBook);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        QByteArray text = a.readAll();
        ASSERT_GT(text.count("Allah"), 0);
        text.replace("Allah", "Zeuszz");
        QFile b(m_work.filePath(QStringLiteral("b.xml")));
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        b.write(text);
    }

    QProcess* Vesk(const QString& library, const QStringList& args, const QString& crashAt = {})
    {
        auto* process = new QProcess();
        m_processes.emplace_back(process);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("VESK_IMPORT_CRASH_AT"));
        if (!crashAt.isEmpty())
            environment.insert(QStringLiteral("VESK_IMPORT_CRASH_AT"), crashAt);
        process->setProcessEnvironment(environment);
        process->start(QDir(QStringLiteral(VESK_BIN_DIR)).filePath(QStringLiteral("vesk")),
                       QStringList{QStringLiteral("--data"), library} + args);
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    QString Run(const QString& library, const QStringList& args)
    {
        QProcess* process = Vesk(library, args);
        EXPECT_TRUE(process->waitForFinished(60000));
        return QString::fromUtf8(process->readAllStandardOutput());
    }

    int Count(const QString& library, const QString& word)
    {
        static const QRegularExpression count(QStringLiteral("Count = (\\d+)"));
        return count.match(Run(library, {QStringLiteral("search"), QStringLiteral("--exact"), QStringLiteral("--limit"),
                                         QStringLiteral("0"), word}))
            .captured(1)
            .toInt();
    }

    // A library that holds version A of the book (and, with `withBook`,
    // nothing else).
    QString Library(const QString& name, bool withBook)
    {
        const QString library = m_work.filePath(name);
        QDir().mkpath(library);
        if (withBook)
            Run(library, {QStringLiteral("import"), kBook});
        else
            Run(library, {QStringLiteral("catalogue"), QStringLiteral("init")});
        return library;
    }

    State Inspect(const QString& library)
    {
        // Opening the library (any command) finishes what was left.
        const int a = Count(library, QStringLiteral("Allah"));
        const int b = Count(library, QStringLiteral("Zeuszz"));
        State state;
        state.version = a > 0 && b == 0 ? QStringLiteral("A") : b > 0 && a == 0 ? QStringLiteral("B")
                      : a == 0 && b == 0 ? QStringLiteral("none") : QStringLiteral("mix");
        QStringList leftovers;
        QDirIterator files(library + QStringLiteral("/Data"), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            // Lock files of a killed writer may stay: the next writer takes
            // them over.
            if (file.endsWith(QStringLiteral(".new")) || file.endsWith(QStringLiteral(".previous"))
                || file.endsWith(QStringLiteral("import.journal")))
                leftovers << file;
        }
        // The rows point into the copy of the file that holds their text.
        const QString item = Run(library, {QStringLiteral("catalogue"), QStringLiteral("item"), QStringLiteral("1"),
                                           QStringLiteral("2"), QStringLiteral("--xml")});
        const bool rowsMatchFile = state.version == QStringLiteral("none")
            || (item.trimmed().startsWith(QStringLiteral("<p")) && item.trimmed().endsWith(QStringLiteral("</p>"))
                && item.contains(state.version == QStringLiteral("A") ? QStringLiteral("Allah") : QStringLiteral("Zeuszz")));
        state.consistent = leftovers.isEmpty() && rowsMatchFile && state.version != QStringLiteral("mix");
        state.detail = QStringLiteral("Allah %1, Zeuszz %2, leftovers %3, item %4").arg(a).arg(b).arg(leftovers.join(u' '), item);
        return state;
    }

    QTemporaryDir m_work;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(ImportCrash, KilledAtEveryStepTheLibraryHoldsTheOldBookOrTheNew)
{
    struct Point {
        const char* name;
        const char* replaced;  // what a replacing import leaves
        const char* added;     // what the import of a new book leaves
    };
    const Point points[] = {
        {"journal", "A", "none"}, {"rows", "A", "none"},       {"file", "A", "none"},
        {"deleted", "A", "none"}, {"indexing", "A", "none"},   {"indexed", "A", "none"},
        {"committed", "B", "B"},  {"settled", "B", "B"},
    };
    int run = 0;
    for (const Point& point : points) {
        for (const bool replacing : {true, false}) {
            SCOPED_TRACE(std::string(point.name) + (replacing ? " replacing" : " adding"));
            const QString library = Library(QStringLiteral("lib%1").arg(run++), replacing);
            QProcess* import = Vesk(library, {QStringLiteral("import"), m_work.filePath(QStringLiteral("b.xml"))},
                                    QString::fromLatin1(point.name));
            ASSERT_TRUE(import->waitForFinished(60000));
            EXPECT_EQ(import->exitCode(), vesk::kCrashExitCode) << "the import was cut short";
            const State state = Inspect(library);
            EXPECT_EQ(state.version, QString::fromLatin1(replacing ? point.replaced : point.added)) << state.detail.toStdString();
            EXPECT_TRUE(state.consistent) << state.detail.toStdString();
            // And the book can be imported again, whole.
            Run(library, {QStringLiteral("import"), m_work.filePath(QStringLiteral("b.xml"))});
            EXPECT_EQ(Inspect(library).version, QStringLiteral("B"));
        }
    }
}

// A writer killed while it makes the lock file (before its name is in it)
// or while it takes a stale one over (beside the lock's own removal lock)
// leaves files that no living process keeps locked: the next opening
// settles the killed import at once, and the next import does not wait for
// a writer that has gone.
TEST_F(ImportCrash, ALockLeftByAWriterKilledAsItTookItIsTakenOver)
{
    struct Case {
        const char* name;
        bool killedImport;   // an import of B killed after its documents were deleted
        const char* planted; // the file left beside or in place of the lock
    };
    const Case cases[] = {
        {"removal lock left", true, "write.lock.rmlock"},
        {"lock file left empty", true, "write.lock"},
        {"empty lock, no import", false, "write.lock"},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString library = Library(QStringLiteral("lock%1").arg(run++), true);
        if (c.killedImport) {
            QProcess* import = Vesk(library, {QStringLiteral("import"), m_work.filePath(QStringLiteral("b.xml"))},
                                    QStringLiteral("deleted"));
            ASSERT_TRUE(import->waitForFinished(60000));
            ASSERT_EQ(import->exitCode(), vesk::kCrashExitCode);
        }
        QFile planted(QDir(library).filePath(QStringLiteral("Data/") + QString::fromLatin1(c.planted)));
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly | QIODevice::Truncate));
        planted.close();
        const State state = Inspect(library);
        EXPECT_EQ(state.version, QStringLiteral("A")) << state.detail.toStdString();
        EXPECT_TRUE(state.consistent) << state.detail.toStdString();
        QProcess* import = Vesk(library, {QStringLiteral("import"), QStringLiteral("--wait"), QStringLiteral("10"),
                                          m_work.filePath(QStringLiteral("b.xml"))});
        ASSERT_TRUE(import->waitForFinished(60000));
        EXPECT_EQ(import->exitCode(), 0) << import->readAllStandardError().toStdString();
        EXPECT_EQ(Inspect(library).version, QStringLiteral("B"));
    }
}

// A writer killed as it commits the index (its last optimising comes after
// the journal is gone) leaves a commit file not yet written: the next
// opening tidies it away, so no reader meets it.
TEST_F(ImportCrash, AnIndexCommitCutShortIsTidiedAtTheNextOpening)
{
    const QString library = Library(QStringLiteral("commit"), true);
    const QDir index(library + QStringLiteral("/Data/Indices"));
    int generation = 0;
    for (const QString& name : index.entryList({QStringLiteral("segments_*")}, QDir::Files))
        generation = std::max(generation, name.mid(9).toInt(nullptr, 36));
    ASSERT_GT(generation, 0);
    const QString commit = index.filePath(QStringLiteral("segments_") + QString::number(generation + 1, 36));
    for (const QString& path : {commit, index.filePath(vesk::IndexManifest::kWritingFile)}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const State state = Inspect(library);
    EXPECT_EQ(state.version, QStringLiteral("A")) << state.detail.toStdString();
    EXPECT_TRUE(state.consistent) << state.detail.toStdString();
    EXPECT_FALSE(QFileInfo::exists(commit));
    EXPECT_EQ(Run(library, {QStringLiteral("check")}), QStringLiteral("The library is sound.\n"));
}

TEST_F(ImportCrash, AReindexOfABookKilledHalfWayLeavesItFound)
{
    const QString library = Library(QStringLiteral("reindex"), true);
    const int found = Count(library, QStringLiteral("Allah"));
    ASSERT_GT(found, 0);
    QProcess* reindex = Vesk(library, {QStringLiteral("reindex"), QStringLiteral("1")}, QStringLiteral("reindex-added"));
    ASSERT_TRUE(reindex->waitForFinished(60000));
    ASSERT_EQ(reindex->exitCode(), vesk::kCrashExitCode);
    // The check sees the unfinished work and changes nothing; the next
    // opening settles it.
    const QString check = Run(library, {QStringLiteral("check")});
    EXPECT_TRUE(check.contains(QStringLiteral("stopped half-way"))) << check.toStdString();
    EXPECT_EQ(Count(library, QStringLiteral("Allah")), found);
    EXPECT_EQ(Run(library, {QStringLiteral("check")}), QStringLiteral("The library is sound.\n"));
}

TEST_F(ImportCrash, KilledAtRandomMomentsTheLibraryHoldsTheOldBookOrTheNew)
{
    const QString library = Library(QStringLiteral("random"), true);
    QRandomGenerator random(20261214);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // Versions A and B take turns; the kill lands anywhere in the import
        // (which takes about a tenth of a second here, more on a busy machine).
        QProcess* import = Vesk(library, {QStringLiteral("import"), i % 2 ? m_work.filePath(QStringLiteral("b.xml")) : kBook});
        QThread::msleep(random.bounded(0, 150));
        ::kill(static_cast<pid_t>(import->processId()), SIGKILL);
        import->waitForFinished(60000);
        const State state = Inspect(library);
        EXPECT_TRUE(state.version == QStringLiteral("A") || state.version == QStringLiteral("B")) << state.detail.toStdString();
        EXPECT_TRUE(state.consistent) << state.detail.toStdString();
        // A kill between the index's commit and its manifest is no damage;
        // the killed writer's lock is named (the next writer takes it over).
        const QString check = Run(library, {QStringLiteral("check")});
        EXPECT_TRUE(check == QStringLiteral("The library is sound.\n")
                    || (check.startsWith(QStringLiteral("a write lock was left behind")) && check.count(u'\n') == 1))
            << check.toStdString();
    }
    // Whatever the kills left, the next import goes through.
    QProcess* last = Vesk(library, {QStringLiteral("import"), m_work.filePath(QStringLiteral("b.xml"))});
    ASSERT_TRUE(last->waitForFinished(60000));
    EXPECT_EQ(last->exitCode(), 0) << last->readAllStandardError().toStdString();
    EXPECT_EQ(Inspect(library).version, QStringLiteral("B"));
}

} // namespace
