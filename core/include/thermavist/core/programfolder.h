#pragma once

#include <QString>

namespace tv::core {

// The folder of the shipped data (palettes, curves, strips, the guide) for a
// program in `executableFolder`: that folder when the data lies beside the
// program (the build tree, a copied folder), else the installed data folder
// ../share/thermavist/ when it holds them. Ends with '/'.
QString locateProgramFolder(const QString &executableFolder);

// The same for the running program; needs a QCoreApplication.
QString programFolder();

} // namespace tv::core
