#include "tests/support/VeskProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString kBook = QStringLiteral(VESK_TEST_DATA "/search-sample/books/quran-en.xml");

// The files below a folder with their contents, to see that nothing changed.
QStringList Snapshot(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files << path + u'=' + QString::fromLatin1(file.readAll().toHex());
    }
    files.sort();
    return files;
}

// A library of one book, and outside it a folder of the user's own (a text
// file and a photo folder) that a link planted in the data folder points
// at.
class DataFolderLinks : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_work.isValid());
        m_library = m_work.filePath(QStringLiteral("lib"));
        m_own = m_work.filePath(QStringLiteral("own"));
        ASSERT_TRUE(QDir().mkpath(m_own + QStringLiteral("/photos")));
        ASSERT_TRUE(QDir().mkpath(m_library));
        Write(m_own + QStringLiteral("/notes.txt"), "my notes\n");
        Write(m_own + QStringLiteral("/photos/a.jpg"), "\xFF\xD8 photo");
        ASSERT_EQ(Vesk({QStringLiteral("import"), kBook}).exitCode, 0);
        m_before = Snapshot(m_own);
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    VeskRun Vesk(const QStringList& args) { return RunVesk(QStringList{QStringLiteral("--data"), m_library} + args); }

    QString Data(const QString& name) const { return m_library + QStringLiteral("/Data/") + name; }

    // Replaces the data folder's entry by a link to the user's folder or file.
    void Plant(const QString& name, const QString& target)
    {
        const QString path = Data(name);
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            ASSERT_TRUE(QDir(path).removeRecursively());
        else
            QFile::remove(path);
        ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
    }

    QTemporaryDir m_work;
    QString m_library;
    QString m_own;
    QStringList m_before;
};

TEST_F(DataFolderLinks, NoWriteOrDeleteReachesThroughAPlantedLink)
{
    struct Case {
        const char* link;     // below Data/
        const char* target;   // below the user's folder ("" = the folder)
        QStringList command;
    };
    const QStringList reindex{QStringLiteral("reindex")};
    const QStringList reindexBook{QStringLiteral("reindex"), QStringLiteral("1")};
    const QStringList import{QStringLiteral("import"), kBook};
    const Case cases[] = {
        {"Indices", "", reindex},
        {"Indices.rebuild", "", reindex},
        {"Indices.previous", "", reindex},
        {"Indices", "", import},
        {"XML/1.xml.new", "notes.txt", import},
        {"import.journal", "notes.txt", import},
        {"import.journal", "notes.txt", reindexBook},
        {"Indices/segments.gen", "notes.txt", import},
        {"Indices/segments.gen", "notes.txt", reindexBook},
        {"log.txt", "notes.txt", import},
    };
    for (const Case& c : cases) {
        const QString link = QString::fromLatin1(c.link);
        SCOPED_TRACE(link.toStdString() + " " + c.command.join(u' ').toStdString());
        if (link.startsWith(QStringLiteral("Indices/"))) {
            ASSERT_EQ(Vesk(reindex).exitCode, 0);
        }
        const QString target = QDir(m_own).filePath(QString::fromLatin1(c.target));
        Plant(link, QDir::cleanPath(target));
        const VeskRun run = Vesk(c.command);
        EXPECT_EQ(Snapshot(m_own), m_before) << run.err.toStdString();
        // The log gets no line written; every other link stops the writer
        // with a message naming it.
        if (link != QStringLiteral("log.txt")) {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.err.contains(QFile::encodeName(Data(link)))) << run.err.toStdString();
        }
        ASSERT_TRUE(QFile::remove(Data(link)));
        // With the link gone the library is written again as before.
        ASSERT_EQ(Vesk(reindex).exitCode, 0);
    }
    EXPECT_EQ(Vesk({QStringLiteral("check")}).exitCode, 0);
}

TEST_F(DataFolderLinks, AFolderTheProgramDidNotMakeIsNotDeleted)
{
    // A leftover rebuild folder with someone's files in it stays as it is.
    ASSERT_TRUE(QDir().mkpath(Data(QStringLiteral("Indices.rebuild"))));
    Write(Data(QStringLiteral("Indices.rebuild/keep.txt")), "keep");
    const VeskRun run = Vesk({QStringLiteral("reindex")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("was not made by the program")) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(Data(QStringLiteral("Indices.rebuild/keep.txt"))));
}

TEST_F(DataFolderLinks, ABookGuidWithLineBreaksWritesOneLogLine)
{
    QFile book(kBook);
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    QByteArray text = book.readAll();
    const qsizetype guid = text.indexOf("guid=\"");
    ASSERT_GE(guid, 0);
    text.insert(guid + 6, "x&#10;INJECTED LINE&#13;&#10;");
    Write(m_work.filePath(QStringLiteral("evil.xml")), text);
    QFile::remove(Data(QStringLiteral("log.txt")));
    Vesk({QStringLiteral("import"), m_work.filePath(QStringLiteral("evil.xml"))});
    QFile log(Data(QStringLiteral("log.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    for (const QByteArray& line : log.readAll().split('\n'))
        EXPECT_FALSE(line.trimmed().startsWith("INJECTED")) << line.toStdString();
}

} // namespace
