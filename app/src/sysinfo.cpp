/*
 * Builds a plain-text system report of "Label: value" lines. It combines QSysInfo, CPU and memory
 * details parsed from /proc, and library and compiler versions fixed at build time. The parsers
 * take the file text as a string, so they work on any given text. writeSystemReport stores the
 * report through core::writeFileAtomically, and libraryVersions gives a short list of the same
 * library strings.
 */
#include "thermavist/app/sysinfo.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/version.h"

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>
#include <QtGlobal>

#include <cstdio>
#include <gnu/libc-version.h>
#include <jpeglib.h>

// The two levels let a macro argument expand before # turns it into a string, so the result is the
// version number and not the macro's name.
#define TV_STRINGIFY2(x) #x
#define TV_STRINGIFY(x) TV_STRINGIFY2(x)

namespace tv::app {

namespace {

// A file that cannot be opened gives an empty string. Reading stops at 1 MiB.
QString readProcFile(const char *path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(1 << 20)); // /proc files report size 0; read what is there
}

qint64 memInfoValue(const QString &meminfo, const QString &key)
{
    // MultilineOption anchors ^ and $ to each line, and the key is escaped. "MemTotal:  16384256
    // kB" yields 16384256. A missing key, or a line without "kB", yields -1.
    const QRegularExpression re(QStringLiteral("^") + QRegularExpression::escape(key) +
                                    QStringLiteral(R"(:\s*(\d+)\s*kB\s*$)"),
                                QRegularExpression::MultilineOption);
    const auto match = re.match(meminfo);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

QString mib(qint64 kib)
{
    // The division truncates: 1500 KiB shows as "1 MiB". The -1 from memInfoValue shows as
    // "unknown".
    return kib < 0 ? QStringLiteral("unknown") : QStringLiteral("%1 MiB").arg(kib / 1024);
}

QString jpegLibrary()
{
#ifdef LIBJPEG_TURBO_VERSION
    return QStringLiteral("libjpeg-turbo " TV_STRINGIFY(LIBJPEG_TURBO_VERSION) " (API %1)")
        .arg(JPEG_LIB_VERSION);
#else
    return QStringLiteral("libjpeg (API %1)").arg(JPEG_LIB_VERSION);
#endif
}

QString cLibrary()
{
    return QStringLiteral("glibc ") + QString::fromLatin1(gnu_get_libc_version());
}

} // namespace

QString cpuModelFromCpuInfo(const QString &cpuinfo)
{
    // Only the first "model name" line counts. The capture ends at its last non-space character,
    // so trailing blanks are dropped. A text without such a line gives an empty string.
    static const QRegularExpression re(QStringLiteral(R"(^model name\s*:\s*(.*\S)\s*$)"),
                                       QRegularExpression::MultilineOption);
    const auto match = re.match(cpuinfo);
    return match.hasMatch() ? match.captured(1) : QString();
}

MemoryInfo memoryFromMemInfo(const QString &meminfo)
{
    return {memInfoValue(meminfo, QStringLiteral("MemTotal")),
            memInfoValue(meminfo, QStringLiteral("MemAvailable"))};
}

QString systemReport()
{
    const auto version = core::version();
    // An unreadable /proc/cpuinfo, or one without a model line, ends up as "unknown".
    QString cpu = cpuModelFromCpuInfo(readProcFile("/proc/cpuinfo"));
    if (cpu.isEmpty())
        cpu = QStringLiteral("unknown");
    const MemoryInfo memory = memoryFromMemInfo(readProcFile("/proc/meminfo"));

    QString report;
    auto line = [&report](const char *label, const QString &value) {
        report += QString::fromLatin1(label) + QStringLiteral(": ") + value + u'\n';
    };
    line("Program",
         QStringLiteral("Thermavist ") + QString::fromUtf8(version.data(), qsizetype(version.size())));
    line("Operating system", QSysInfo::prettyProductName());
    line("Kernel", QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion());
    line("Architecture", QSysInfo::currentCpuArchitecture());
    line("Processor", cpu);
    line("Logical processors", QString::number(QThread::idealThreadCount()));
    line("Memory", mib(memory.totalKiB));
    line("Memory available", mib(memory.availableKiB));
    line("Qt", QString::fromLatin1(qVersion()) + QStringLiteral(" (built with ") +
                   QStringLiteral(QT_VERSION_STR) + u')');
    line("JPEG library", jpegLibrary());
    line("C library", cLibrary());
    // __VERSION__ is the compiler's own version string, fixed when this file is built.
    line("Compiler", QStringLiteral(__VERSION__));
    return report;
}

QStringList libraryVersions()
{
    return {QStringLiteral("Qt ") + QString::fromLatin1(qVersion()), jpegLibrary(), cLibrary()};
}

core::Status writeSystemReport(const QString &path)
{
    // Returns the writer's status unchanged. The report is built again on each call.
    return core::writeFileAtomically(path, systemReport().toUtf8());
}

} // namespace tv::app
