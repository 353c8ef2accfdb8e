#pragma once

#include <QString>

namespace tv::app {

// The application folder: the data files that ship with the program
// (palettes, curves, per-model settings) are found there; the folder of the
// executable, or the installed data folder (see core::programFolder).
// Ends with '/'. Needs a QCoreApplication.
QString applicationFolder();

// Sets the application name, organisation and version on the running
// QCoreApplication, so that Qt's standard paths and --version agree.
void describeApplication();

} // namespace tv::app
