#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tv::app {

// The desktop's file associations: a desktop entry that opens ".IRI", ".IMG"
// and ".IRV" files with the program, and a shared-mime-info package that names
// those types and ".IRD" (which only gets an icon), with an icon per type.
struct FileTypeFile {
    QString relativePath; // under the user's data folder
    QByteArray contents;
};
QList<FileTypeFile> fileTypeFiles(const QString &executable);

// The Exec= value that starts `executable` with one file, quoted by the
// desktop-entry rules.
QString desktopExecLine(const QString &executable);

struct FileTypeRegistration {
    bool ok = true;
    QStringList written; // files that were new or different
    QString error;       // the first failure; start-up carries on regardless
};

// Writes the files under `dataFolder` (with '/'), leaving identical files
// untouched, and refreshes the desktop's caches when something changed.
// Never fails start-up: a failure is only reported back.
FileTypeRegistration registerFileTypes(const QString &dataFolder, const QString &executable,
                                       bool refreshCaches = true);

} // namespace tv::app
