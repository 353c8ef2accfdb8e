#pragma once

// Runs the built thermavist-cli and keeps its exit status and output.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tv::test {

struct CliRun {
    int status = -1; // -1 when it crashed or did not finish
    QByteArray out;
    QByteArray err;
};

inline CliRun cli(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(TV_APP_DIR "thermavist-cli"), args);
    process.waitForFinished(300000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace tv::test
