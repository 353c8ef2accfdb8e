/*
 * Finds the folder holding the shipped data: the executable's folder if Palette1.raw is there,
 * else ../share/thermavist beside it if that holds it, else the executable's folder anyway; the
 * result always ends in '/'.
 */
#include "thermavist/core/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tv::core {

QString locateProgramFolder(const QString &executableFolder)
{
    // The first palette stands for the whole set of shipped data.
    const auto holdsData = [](const QString &folder) { return QFileInfo::exists(folder + "Palette1.raw"); };
    const QString folder = QDir::cleanPath(executableFolder) + u'/';
    if (holdsData(folder))
        return folder;
    // E.g. "/usr/bin" is checked as "/usr/share/thermavist/".
    const QString installed = QDir::cleanPath(folder + "../share/thermavist") + u'/';
    return holdsData(installed) ? installed : folder;
}

QString programFolder()
{
    return locateProgramFolder(QCoreApplication::applicationDirPath());
}

} // namespace tv::core
