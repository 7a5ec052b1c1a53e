#include "tests/support/VeskProcess.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

struct CliRun {
    int exitCode;
    QString out;
    QString err;
};

// Runs the tool, with the user settings in configHome when one is given.
CliRun Vesk(const QStringList& args, const QString& configHome = QString())
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    if (!configHome.isEmpty())
        qputenv("XDG_CONFIG_HOME", configHome.toLocal8Bit());
    const VeskRun run = RunVesk(args);
    qputenv("XDG_CONFIG_HOME", saved);
    return {run.exitCode, QString::fromUtf8(run.out), QString::fromUtf8(run.err)};
}

TEST(AnalyzeCommand, PrintsTokens)
{
    const CliRun text = Vesk({QStringLiteral("analyze"), QStringLiteral("أَحْمَدُ 3.14")});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.out, QStringLiteral("احمد\t0\t8\t<ALPHANUM>\t1\n3.14\t9\t13\t<NUM>\t1\n"));

    const CliRun json = Vesk({QStringLiteral("analyze"), QStringLiteral("--json"), QStringLiteral("U.S.A.")});
    ASSERT_EQ(json.exitCode, 0);
    const QJsonArray tokens = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(tokens.size(), 1);
    EXPECT_EQ(tokens[0].toObject()[QStringLiteral("text")].toString(), QStringLiteral("usa"));
    EXPECT_EQ(tokens[0].toObject()[QStringLiteral("type")].toString(), QStringLiteral("<ACRONYM>"));

    EXPECT_EQ(Vesk({QStringLiteral("analyze")}).exitCode, 2);
}

TEST(DomainCommand, EditsTheStoredDomains)
{
    QTemporaryDir config;
    const QString home = config.path();
    struct Step {
        QStringList args;
        int exitCode;
        QString out;
    };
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
        EXPECT_EQ(run.out, step.out) << step.args.join(u' ').toStdString();
    }
}

} // namespace
