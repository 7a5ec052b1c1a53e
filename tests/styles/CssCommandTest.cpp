/*
 * Runs the css command on a small sheet and checks its exit code and printed text. The fixture
 * writes a fresh style.css into a temporary directory before each test, and the tests pass its
 * path to RunVesk. The format and rules subcommands have to succeed on it, while malformed
 * argument lists and a missing file have to end with exit code 2.
 */
#include "tests/support/VeskProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CssCommand : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The sheet starts with a UTF-8 byte order mark, which must not end up in the first
        // selector. The text reaches the disk when file is destroyed at the end of SetUp, before a
        // test runs the command.
        file.write("\xEF\xBB\xBFP.Note:Link { COLOR: Red !important }\nh1, h2 { margin: 0 -1px }\n");
    }
    QString Path() const { return m_dir.filePath(QStringLiteral("style.css")); }

    QTemporaryDir m_dir;
};

TEST_F(CssCommand, FormatWritesTheEditorLayout)
{
    const VeskRun result = RunVesk({QStringLiteral("css"), QStringLiteral("format"), Path()});
    EXPECT_EQ(result.exitCode, 0);
    // The list h1, h2 becomes two rules, and h2 comes first because element names sort in
    // descending order. Selectors are lower-cased, but COLOR and Red stay as written.
    EXPECT_EQ(result.out, "h2\n{\n  margin: 0 -1px;\n}\nh1\n{\n  margin: 0 -1px;\n}\n"
                          "p.note:link\n{\n  COLOR: Red !important;\n}\n");
}

TEST_F(CssCommand, RulesAsJson)
{
    const VeskRun result = RunVesk({QStringLiteral("css"), QStringLiteral("rules"), Path(), QStringLiteral("--json")});
    EXPECT_EQ(result.exitCode, 0);
    // Dropping blanks and line breaks makes the check independent of the JSON indentation.
    const QByteArray compact = QByteArray(result.out).replace(' ', "").replace('\n', "");
    EXPECT_TRUE(compact.contains(R"("properties":[{"important":true,"name":"COLOR","value":"Red"}],"selector":"p.note:link")"))
        << result.out.constData();
    EXPECT_TRUE(compact.contains(R"("class":"note","element":"p","id":"","pseudoClass":1,"pseudoElement":0)"));
}

TEST_F(CssCommand, BadInputExitsWithTwo)
{
    // In order: no subcommand, an unknown one, no file, two files, a file that does not exist, an
    // unknown option.
    const QStringList cases[] = {
        {QStringLiteral("css")},
        {QStringLiteral("css"), QStringLiteral("print"), Path()},
        {QStringLiteral("css"), QStringLiteral("format")},
        {QStringLiteral("css"), QStringLiteral("format"), Path(), Path()},
        {QStringLiteral("css"), QStringLiteral("rules"), m_dir.filePath(QStringLiteral("missing.css"))},
        {QStringLiteral("css"), QStringLiteral("format"), Path(), QStringLiteral("--bogus")},
    };
    for (const QStringList& args : cases)
        EXPECT_EQ(RunVesk(args).exitCode, 2) << args.join(u' ').toStdString();
}

} // namespace
