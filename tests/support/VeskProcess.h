#pragma once

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// Runs the built vesk tool (from the build's bin folder) for command-line tests.
struct VeskRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The user's own settings and libraries stay out of the tests: a variable the
// test has not set points at a folder of this test program.
inline QProcessEnvironment VeskEnvironment()
{
    static const QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME")}) {
        if (!environment.contains(name))
            environment.insert(name, QDir(home.path()).filePath(name));
    }
    return environment;
}

// `extra` adds variables to the environment (those of the embedded engine).
inline VeskRun RunVesk(const QStringList& args, const QProcessEnvironment& extra = {})
{
    QProcess process;
    QProcessEnvironment environment = VeskEnvironment();
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    process.start(QDir(QStringLiteral(VESK_BIN_DIR)).filePath(QStringLiteral("vesk")), args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}
