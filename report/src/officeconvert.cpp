/*
 * Converts a document to pdf, doc or docx by running LibreOffice headless as a child process, then
 * moves the result into the requested folder under the source's base name. officeProgram picks the
 * executable, and convertWithOffice checks the format, the program, the input file and the folder
 * before it starts anything. The converter writes into a temporary folder inside the target folder
 * and uses a throwaway profile, and both folders are removed when the call returns. Every failure
 * comes back as a result holding a translated message, which includes the end of the converter's
 * output when the conversion itself failed.
 */
#include "thermavist/report/officeconvert.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace tv::report {

namespace {

using PathResult = core::Result<QString>;

QString tr(const char *text)
{
    return QCoreApplication::translate("tv::report::OfficeConversion", text);
}

PathResult failure(const QString &message)
{
    return PathResult::failure(message.toStdString());
}

// Maps a lower-case format to the "extension:filter" argument of --convert-to. Any other format
// gives an empty string, which convertWithOffice reports as unsupported.
QString filterFor(const QString &format)
{
    if (format == QLatin1String("pdf"))
        return QStringLiteral("pdf:writer_pdf_Export");
    if (format == QLatin1String("doc"))
        return QStringLiteral("doc:MS Word 97");
    if (format == QLatin1String("docx"))
        return QStringLiteral("docx:MS Word 2007 XML");
    return {};
}

// The last lines the converter printed, for a message.
QString tail(const QByteArray &output)
{
    // Keeps only the last 300 characters: 1000 characters of output give characters 700 to 999.
    const QString text = QString::fromLocal8Bit(output).trimmed();
    return text.size() > 300 ? text.right(300) : text;
}

} // namespace

QString officeProgram()
{
    // The first name found on PATH wins, with soffice tried before libreoffice; empty when neither
    // is found.
    for (const char *name : {"soffice", "libreoffice"})
        if (QString program = QStandardPaths::findExecutable(QString::fromLatin1(name)); !program.isEmpty())
            return program;
    return {};
}

PathResult convertWithOffice(const QString &input, const QString &outputFormat, const QString &outDir,
                             int timeoutMs)
{
    // Lowered so that "PDF" is accepted and the produced file's suffix is always lower case.
    const QString format = outputFormat.toLower();
    const QString filter = filterFor(format);
    if (filter.isEmpty())
        return failure(tr("Documents cannot be converted to \"%1\"; the formats are pdf, doc and docx.")
                           .arg(outputFormat));
    const QString program = officeProgram();
    if (program.isEmpty())
        return failure(tr("LibreOffice (soffice) is not installed; .pdf and .doc files need it."));
    const QFileInfo source(input);
    if (!source.isFile())
        return failure(tr("%1 cannot be converted: there is no such file.").arg(input));
    const QDir target(outDir);
    if (!target.exists())
        return failure(tr("%1 cannot be converted: the folder %2 does not exist.").arg(input, outDir));

    // The converter writes beside the final name, so that the rename is atomic.
    QTemporaryDir work(target.filePath(QStringLiteral(".convert-XXXXXX")));
    // A fresh folder passed as UserInstallation makes each run start from an empty LibreOffice
    // profile.
    QTemporaryDir profile(QDir::temp().filePath(QStringLiteral("thermavist-office-XXXXXX")));
    if (!work.isValid() || !profile.isValid())
        return failure(tr("%1 cannot be converted: nothing can be written in %2.").arg(input, outDir));

    QProcess process;
    process.setProgram(program);
    process.setArguments(
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
         QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
         QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck"), QStringLiteral("--convert-to"),
         filter, QStringLiteral("--outdir"), work.path(), source.absoluteFilePath()});
    // Merged channels let readAll return stdout and stderr together for the error message, and the
    // null stdin means the converter cannot wait on input.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // A group of its own, so that a time-out stops the helpers it starts too.
    process.setChildProcessModifier([] { ::setsid(); });
    process.start();
    if (!process.waitForStarted(30000))
        return failure(tr("LibreOffice could not be started: %1").arg(process.errorString()));
    // After setsid the child's pid is also its group id, so the negative pid kills the whole group
    // before the child itself. The wait after the kill reaps it before returning. A 90000 ms limit
    // prints as "90".
    if (!process.waitForFinished(timeoutMs)) {
        ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
        process.kill();
        process.waitForFinished(10000);
        return failure(tr("LibreOffice did not finish converting %1 within %2 s.")
                           .arg(input)
                           .arg(QString::number(timeoutMs / 1000.0, 'g', 3)));
    }
    // completeBaseName drops only the last suffix, so "site.v2.docx" converted to pdf is looked
    // for as "site.v2.pdf".
    const QString produced =
        QDir(work.path()).filePath(source.completeBaseName() + QLatin1Char('.') + format);
    // A zero exit code is not enough; the expected file must also exist and be non-empty.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        !QFileInfo(produced).isFile() || QFileInfo(produced).size() == 0)
        return failure(
            tr("LibreOffice could not convert %1 to %2: %3").arg(input, format, tail(process.readAll())));

    const QString final = target.filePath(source.completeBaseName() + QLatin1Char('.') + format);
    // On POSIX, std::rename replaces an existing file at the final name. Both names are encoded as
    // local file names.
    if (std::rename(QFile::encodeName(produced).constData(), QFile::encodeName(final).constData()) != 0)
        return failure(tr("Cannot replace %1: %2").arg(final, QString::fromLocal8Bit(std::strerror(errno))));
    return final;
}

} // namespace tv::report
