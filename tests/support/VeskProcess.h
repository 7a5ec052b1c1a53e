#pragma once

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QStringList>

// Runs the built vesk tool (from the build's bin folder) for command-line tests.
struct VeskRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline VeskRun RunVesk(const QStringList& args)
{
    QProcess process;
    process.start(QDir(QStringLiteral(VESK_BIN_DIR)).filePath(QStringLiteral("vesk")), args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}
