/*
 * Gives the program its name, organization and version from the core constants, so that the
 * version option prints the core version, and passes through the program folder.
 */
#include "thermavist/app/appinfo.h"

#include "thermavist/core/programfolder.h"
#include "thermavist/core/version.h"

#include <QCoreApplication>

namespace tv::app {

QString applicationFolder()
{
    return core::programFolder();
}

void describeApplication()
{
    QCoreApplication::setApplicationName(
        QString::fromUtf8(core::kProgramName.data(), qsizetype(core::kProgramName.size())));
    QCoreApplication::setOrganizationName(QStringLiteral("Thermavist"));
    QCoreApplication::setApplicationVersion(
        QString::fromUtf8(core::version().data(), qsizetype(core::version().size())));
}

} // namespace tv::app
