#pragma once

#include <QString>

namespace tv::app {

// The folder of the running executable, ending with '/'. Data files that ship
// with the program (palettes, curves, per-model settings) are found there.
// Needs a QCoreApplication.
QString applicationFolder();

// Sets the application name, organisation and version on the running
// QCoreApplication, so that Qt's standard paths and --version agree.
void describeApplication();

} // namespace tv::app
