/*
 * Checks how the library folder is chosen from the command line, the working folder, the
 * remembered folder and the default, how the last folder is stored, and how the sample library is
 * found from the program's folder. Each test works in a temporary tree of its own, which goes away
 * with the fixture.
 */
#include "base/LibraryFolder.h"
#include "search/SampleLibrary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A folder tree for the rules: "old" holds a catalogue, "plain" does not.
class LibraryFolderTest : public testing::Test {
protected:
    // An empty Data/data.db is enough to make "old" count as holding a catalogue; the rules are
    // tested on its presence, not its content.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("old/Data"));
        QDir(root.path()).mkpath(QStringLiteral("plain"));
        QFile catalogue(Path(QStringLiteral("old/Data/data.db")));
        ASSERT_TRUE(catalogue.open(QIODevice::WriteOnly));
    }

    QString Path(const QString& relative) const { return QDir(root.path()).filePath(relative); }

    QTemporaryDir root;
};

TEST_F(LibraryFolderTest, FirstRuleThatAppliesWins)
{
    const QString home = Path(QStringLiteral("home"));
    struct Case {
        const char* name;
        LibraryFolderRules rules;
        QString path;
        LibraryFolderSource source;
    };
    // The rules are given in order of rank: option, working folder, remembered folder, home. An
    // option wins even if its folder is missing, a working folder needs a catalogue, and a
    // remembered folder only has to exist. The trailing slash of "plain/" is dropped in the
    // result.
    const Case cases[] = {
        {"the command line wins", {Path(QStringLiteral("plain/")), Path(QStringLiteral("old")), Path(QStringLiteral("old")), home},
         Path(QStringLiteral("plain")), LibraryFolderSource::Option},
        {"a named folder need not exist yet", {Path(QStringLiteral("new")), {}, {}, home},
         Path(QStringLiteral("new")), LibraryFolderSource::Option},
        {"a working folder with a catalogue", {{}, Path(QStringLiteral("old")), Path(QStringLiteral("plain")), home},
         Path(QStringLiteral("old")), LibraryFolderSource::WorkingFolder},
        {"a working folder without one gives way", {{}, Path(QStringLiteral("plain")), Path(QStringLiteral("old")), home},
         Path(QStringLiteral("old")), LibraryFolderSource::Remembered},
        {"a remembered folder without a catalogue", {{}, root.path(), Path(QStringLiteral("plain")), home},
         Path(QStringLiteral("plain")), LibraryFolderSource::Remembered},
        {"a remembered folder that was removed", {{}, root.path(), Path(QStringLiteral("gone")), home},
         Path(QStringLiteral("home/Vesk/library")), LibraryFolderSource::Default},
        {"nothing remembered", {{}, Path(QStringLiteral("plain")), {}, home},
         Path(QStringLiteral("home/Vesk/library")), LibraryFolderSource::Default},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LibraryFolder chosen = ChooseLibraryFolder(c.rules);
        EXPECT_EQ(chosen.path, c.path);
        EXPECT_EQ(chosen.source, c.source);
    }
}

TEST_F(LibraryFolderTest, TheFolderUsedLastIsRemembered)
{
    // The settings of this test live in the temporary tree.
    qputenv("XDG_CONFIG_HOME", Path(QStringLiteral("config")).toLocal8Bit());
    EXPECT_EQ(RememberedLibraryFolder(), QString());
    // The path is cleaned on the way: "plain/../old/" comes back as "old" without the slash.
    RememberLibraryFolder(Path(QStringLiteral("plain/../old/")));
    EXPECT_EQ(RememberedLibraryFolder(), Path(QStringLiteral("old")));
    const LibraryFolderRules rules = CurrentLibraryFolderRules(QString());
    EXPECT_EQ(rules.remembered, Path(QStringLiteral("old")));
    EXPECT_EQ(rules.workingFolder, QDir::currentPath());
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("config/Vesk/Vesk.ini"))));
}

TEST_F(LibraryFolderTest, InstalledSampleIsFoundFromTheProgramFolder)
{
    struct Case {
        const char* name;
        QString sampleAt;      // where books.txt is, none when empty
        QString programFolder;
        QString found;
    };
    const QString build = QStringLiteral("build/share/vesk-library/sample");
    const QString usr = QStringLiteral("usr/share/vesk-library/sample");
    // The sample is looked for relative to the program: from build/bin it lies at ../share, from
    // usr/lib/vesk-library at ../../share. In the third case the sample folder exists but
    // books.txt lies one level below it, so nothing is found.
    const Case cases[] = {
        {"a build tree", build, Path(QStringLiteral("build/bin")), Path(build)},
        {"an installation", usr, Path(QStringLiteral("usr/lib/vesk-library")), Path(usr)},
        {"a folder without its list", QStringLiteral("empty/share/vesk-library/sample/sub"), Path(QStringLiteral("empty/bin")), {}},
        {"nothing installed", {}, Path(QStringLiteral("none/bin")), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With an empty sampleAt only the program folder is made.
        if (!c.sampleAt.isEmpty()) {
            QDir(root.path()).mkpath(c.sampleAt);
            QFile list(Path(c.sampleAt + QStringLiteral("/books.txt")));
            ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        }
        QDir().mkpath(c.programFolder);
        EXPECT_EQ(vesk::SampleLibrary::Find(c.programFolder), c.found);
    }
}

} // namespace
