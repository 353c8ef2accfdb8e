#pragma once

#include "thermavist/core/result.h"

#include <QString>
#include <QStringList>

namespace tv::app {

// The facts a bug report needs, as plain text: program, OS, kernel, CPU,
// memory, and the versions of Qt and the libraries linked.
QString systemReport();

// The libraries the report names, one "name version" each: Qt as loaded at
// run time, the JPEG library and the C library.
QStringList libraryVersions();

// Pieces of the report, taken from the text of /proc files so they can be
// checked without the machine they describe.
QString cpuModelFromCpuInfo(const QString &cpuinfo); // first "model name"; empty if none
struct MemoryInfo {
    qint64 totalKiB = -1;
    qint64 availableKiB = -1;
};
MemoryInfo memoryFromMemInfo(const QString &meminfo);

// Writes the report atomically; the bug-report mail attaches this file.
core::Status writeSystemReport(const QString &path);

} // namespace tv::app
