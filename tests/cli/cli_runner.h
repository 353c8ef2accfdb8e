#pragma once

// Runs the built thermavist-cli and keeps its exit status and output.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tv::test {

struct CliRun {
    int status = -1; // -1 when it crashed or did not finish
    QByteArray out;
    QByteArray err;
};

// environment: NAME=value entries added to (or replacing) the test's own.
inline CliRun cli(const QStringList &args, const QStringList &environment = {})
{
    QProcess process;
    if (!environment.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &entry : environment)
            env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        process.setProcessEnvironment(env);
    }
    process.start(QStringLiteral(TV_APP_DIR "thermavist-cli"), args);
    process.waitForFinished(300000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace tv::test
