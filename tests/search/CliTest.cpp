#include "tests/support/VeskProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Both streams are decoded as UTF-8, so Arabic output can be compared directly with QString
// literals.
struct CliRun {
    int exitCode;
    QString out;
    QString err;
};

// Runs the tool, with the user settings in configHome when one is given.
CliRun Vesk(const QStringList& args, const QString& configHome = QString())
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // Without a configHome the variable keeps its value, and the tool reads whatever configuration
    // the test run itself has.
    if (!configHome.isEmpty())
        qputenv("XDG_CONFIG_HOME", configHome.toLocal8Bit());
    // The variable has to be in place before this call, since it is this process's environment
    // that is changed and not an argument of the tool.
    const VeskRun run = RunVesk(args);
    qputenv("XDG_CONFIG_HOME", saved);
    return {run.exitCode, QString::fromUtf8(run.out), QString::fromUtf8(run.err)};
}

TEST(AnalyzeCommand, PrintsTokens)
{
    const CliRun text = Vesk({QStringLiteral("analyze"), QStringLiteral("--query"), QStringLiteral("أَحْمَدُ 3.14")});
    EXPECT_EQ(text.exitCode, 0);
    // Offsets count UTF-16 units of the input, not of the term: the first word has four letters
    // and four vowel marks, so it spans 0 to 8 although its term is only four letters long. The
    // blank is at 8, and the number takes 9 to 13.
    EXPECT_EQ(text.out, QStringLiteral("احمد\t0\t8\t<ALPHANUM>\t1\n3.14\t9\t13\t<NUM>\t1\n"));

    // Indexed text keeps the words of the markup apart at element
    // boundaries, without the labels of footnote references.
    const CliRun markup = Vesk({QStringLiteral("analyze"), QStringLiteral("--markup"),
                                QStringLiteral("<p>ٱلرَّحِيمِ<lfootnote noteId=\"3\">٣</lfootnote></p>")});
    EXPECT_EQ(markup.exitCode, 0);
    // Offsets point into the markup itself: the three characters of the opening tag put the word
    // at 3, and its ten units, marks included, end it at 13.
    EXPECT_TRUE(markup.out.startsWith(QStringLiteral("الرحیم\t3\t13\t<ALPHANUM>\t1\n"))) << markup.out.toStdString();
    EXPECT_FALSE(markup.out.contains(u'٣'));

    const CliRun json = Vesk({QStringLiteral("analyze"), QStringLiteral("--json"), QStringLiteral("U.S.A.")});
    ASSERT_EQ(json.exitCode, 0);
    const QJsonArray tokens = QJsonDocument::fromJson(json.out.toUtf8()).array();
    // Must stop the test on failure, as the next lines index the array. Output that is not valid
    // JSON ends here too, because it parses to an empty array.
    ASSERT_EQ(tokens.size(), 1);
    EXPECT_EQ(tokens[0].toObject()[QStringLiteral("text")].toString(), QStringLiteral("usa"));
    EXPECT_EQ(tokens[0].toObject()[QStringLiteral("type")].toString(), QStringLiteral("<ACRONYM>"));

    // With no text to analyse the command line is incomplete, hence 2 and not 1.
    EXPECT_EQ(Vesk({QStringLiteral("analyze")}).exitCode, 2);
}

TEST(DomainCommand, EditsTheStoredDomains)
{
    // A settings folder of its own keeps the user's stored domains out of the test and makes the
    // first list come out empty.
    QTemporaryDir config;
    const QString home = config.path();
    struct Step {
        QStringList args;
        int exitCode;
        QString out;
    };
    // The stored state runs through the table: the second create fails because the first one
    // stored the name, 12 and 7 come back sorted as "7 12", and after 7 is removed the list shows
    // only 12. An id that is not a number is a usage error (2), while an unknown domain is a
    // failed operation (1).
    const Step steps[] = {
        {{QStringLiteral("domain"), QStringLiteral("list")}, 0, QString()},
        {{QStringLiteral("domain"), QStringLiteral("create"), QStringLiteral("Fiqh")}, 0, QString()},
        {{QStringLiteral("domain"), QStringLiteral("create"), QStringLiteral("Fiqh")}, 1, QString()},
        {{QStringLiteral("domain"), QStringLiteral("add"), QStringLiteral("Fiqh"), QStringLiteral("12"), QStringLiteral("7")}, 0, QString()},
        {{QStringLiteral("domain"), QStringLiteral("show"), QStringLiteral("Fiqh")}, 0, QStringLiteral("7 12\n")},
        {{QStringLiteral("domain"), QStringLiteral("add"), QStringLiteral("Fiqh"), QStringLiteral("x")}, 2, QString()},
        {{QStringLiteral("domain"), QStringLiteral("add"), QStringLiteral("Other"), QStringLiteral("1")}, 1, QString()},
        {{QStringLiteral("domain"), QStringLiteral("remove"), QStringLiteral("Fiqh"), QStringLiteral("7")}, 0, QString()},
        {{QStringLiteral("domain"), QStringLiteral("list")}, 0, QStringLiteral("Fiqh\t12\n")},
        {{QStringLiteral("domain"), QStringLiteral("delete"), QStringLiteral("Fiqh")}, 0, QString()},
        {{QStringLiteral("domain"), QStringLiteral("show"), QStringLiteral("Fiqh")}, 1, QString()},
        {{QStringLiteral("domain"), QStringLiteral("rename")}, 2, QString()},
    };
    for (const Step& step : steps) {
        const CliRun run = Vesk(step.args, home);
        EXPECT_EQ(run.exitCode, step.exitCode) << step.args.join(u' ').toStdString() << run.err.toStdString();
        // The whole output is compared, and a null QString equals an empty one, so the steps with
        // QString(), failing ones included, must print nothing on standard output.
        EXPECT_EQ(run.out, step.out) << step.args.join(u' ').toStdString();
    }
}

} // namespace

namespace {

TEST(ImportSearchCommands, ImportThenSearch)
{
    QTemporaryDir library;
    const QString data = library.path();
    const QString sample = QStringLiteral(VESK_TEST_DATA "/search-sample");
    QStringList importArgs = {QStringLiteral("--data"), data, QStringLiteral("import"), QStringLiteral("--library"), QStringLiteral("5")};
    // The Arabic book goes first because later expectations know it as book 1, starting with the
    // progress line "[1/5] quran-ar.xml: book 1".
    for (const char* book : {"quran-ar", "quran-en", "quran-ru-1", "quran-ru-2", "quran-tr"})
        importArgs << sample + QStringLiteral("/books/") + QLatin1String(book) + QStringLiteral(".xml");

    // outStart is matched as a prefix and errContains as a substring. An empty string satisfies
    // both, so it means that the step does not check that stream.
    struct Step {
        QStringList args;
        int exitCode;
        QString outStart;
        QString errContains;
    };
    const QStringList base = {QStringLiteral("--data"), data};
    // The import has to come first, since the searches count hits in the books it adds. A query
    // that cannot be parsed, such as one with an open parenthesis, gives 1 and reports on standard
    // output, whereas an unknown field gives 2 and reports on standard error.
    const Step steps[] = {
        {importArgs, 0, QStringLiteral("1\t"), QStringLiteral("[1/5] quran-ar.xml: book 1")},
        {base + QStringList{QStringLiteral("import"), QStringLiteral("--library-file"), sample + QStringLiteral("/library5.xml")}, 0, QString(), QString()},
        {base + QStringList{QStringLiteral("search"), QStringLiteral("الرحمن")}, 0,
         QStringLiteral("Search Finished: Count = 2.\n1\t"), QString()},
        {base + QStringList{QStringLiteral("search"), QStringLiteral("--fields"), QStringLiteral("Title"), QStringLiteral("الإخلاص")}, 0,
         QStringLiteral("Search Finished: Count = 1."), QString()},
        {base + QStringList{QStringLiteral("search"), QStringLiteral("(كتاب")}, 1, QStringLiteral("Error in Search!"), QString()},
        {base + QStringList{QStringLiteral("search"), QStringLiteral("--exact"), QStringLiteral("الله")}, 0,
         QStringLiteral("Search Finished: Count = 3."), QString()},
        // The last word of a verse, before its footnote reference.
        {base + QStringList{QStringLiteral("search"), QStringLiteral("--exact"), QStringLiteral("الرحيم")}, 0,
         QStringLiteral("Search Finished: Count = 2."), QString()},
        // The English translation is kept as the Arabic book's footnotes.
        {base + QStringList{QStringLiteral("search"), QStringLiteral("--fields"), QStringLiteral("Footnote"), QStringLiteral("Merciful")}, 0,
         QStringLiteral("Search Finished: Count = 2.\n1\t3\tالقرآن الكريم\tp. 1\tالفاتحة\n\t(footnote) 1:3 The Entirely [Merciful]"), QString()},
        {base + QStringList{QStringLiteral("search"), QStringLiteral("--fields"), QStringLiteral("Body"), QStringLiteral("x")}, 2, QString(), QStringLiteral("unknown field")},
        {base + QStringList{QStringLiteral("import"), sample + QStringLiteral("/LICENSE.md")}, 1, QString(), QStringLiteral("line 1, column")},
        {base + QStringList{QStringLiteral("import")}, 2, QString(), QString()},
    };
    for (const Step& step : steps) {
        const CliRun run = Vesk(step.args);
        // Skips "--data" and the folder, leaving a label such as "search --fields Title".
        const std::string name = step.args.mid(2, 3).join(u' ').toStdString();
        EXPECT_EQ(run.exitCode, step.exitCode) << name << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(step.outStart)) << name << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(step.errContains)) << name << run.err.toStdString();
    }

    // The limit caps the hits that are listed but not the count: 4 are found and 1 is returned.
    // The --exact search for the same word above finds only 3.
    const CliRun json = Vesk(base + QStringList{QStringLiteral("search"), QStringLiteral("--json"), QStringLiteral("--limit"), QStringLiteral("1"), QStringLiteral("الله")});
    const QJsonObject result = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(result[QStringLiteral("count")].toInt(), 4); // لِلَّهِ is a word form of الله
    const QJsonArray hits = result[QStringLiteral("hits")].toArray();
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].toObject()[QStringLiteral("book")].toString(), QStringLiteral("القرآن الكريم"));
    EXPECT_TRUE(hits[0].toObject()[QStringLiteral("snippet")].toString().contains(u'['));

    // An index made before the analysis versions (no version file) must be
    // rebuilt: search says so and how, reindex rebuilds it, and nothing is lost.
    ASSERT_TRUE(QFile::remove(data + QStringLiteral("/Data/Indices/AnalysisVersion.txt")));
    const CliRun outdated = Vesk(base + QStringList{QStringLiteral("search"), QStringLiteral("الله")});
    // Code 3 sets an outdated index apart from a failed query (1) and a wrong command line (2).
    EXPECT_EQ(outdated.exitCode, 3);
    // The message has to hold the complete command with the absolute folder, so that it works from
    // any directory.
    EXPECT_TRUE(outdated.err.contains(QStringLiteral("vesk --data %1 reindex").arg(QDir(data).absolutePath())))
        << outdated.err.toStdString();
    const CliRun reindex = Vesk(base + QStringList{QStringLiteral("reindex")});
    EXPECT_EQ(reindex.exitCode, 0) << reindex.err.toStdString();
    EXPECT_TRUE(reindex.err.contains(QStringLiteral("100%")));
    const CliRun again = Vesk(base + QStringList{QStringLiteral("search"), QStringLiteral("الله")});
    EXPECT_EQ(again.exitCode, 0);
    // The same count as in the JSON result before the version file was removed, which shows that
    // the rebuilt index finds as much as the old one.
    EXPECT_TRUE(again.out.startsWith(QStringLiteral("Search Finished: Count = 4."))) << again.out.toStdString();
}

} // namespace

// Without --data the tool works on the user's default library folder, says
// which one when it holds no catalogue, and knows its version.
TEST(LibraryFolderOption, DefaultFolderAndVersion)
{
    QTemporaryDir home;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // Both runs below need the changed variable, and it is put back before the first check.
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    const CliRun missing = Vesk({QStringLiteral("catalogue"), QStringLiteral("libraries")}, home.path());
    const CliRun sample = Vesk({QStringLiteral("import"), QStringLiteral("--sample")}, home.path());
    // A null value means the variable was not set at all, which differs from set but empty, so it
    // is removed again.
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);

    EXPECT_EQ(missing.exitCode, 2);
    // The default library lies under XDG_DATA_HOME, and the message names the full path of the
    // catalogue it looked for.
    EXPECT_TRUE(missing.err.contains(home.path() + QStringLiteral("/Vesk/library/Data/data.db"))) << missing.err.toStdString();
    // The test build has no sample library beside its programs.
    EXPECT_EQ(sample.exitCode, 1);
    EXPECT_TRUE(sample.err.contains(QStringLiteral("no sample library"))) << sample.err.toStdString();
    // --sample and a file exclude each other: a usage error (2), unlike the absent sample (1).
    EXPECT_EQ(Vesk({QStringLiteral("import"), QStringLiteral("--sample"), QStringLiteral("a.xml")}).exitCode, 2);

    const CliRun version = Vesk({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // Only the major version is fixed, so a minor release does not break the test.
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("vesk 3."))) << version.out.toStdString();
}
