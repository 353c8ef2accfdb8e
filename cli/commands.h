#pragma once

#include "options.h"

#include <optional>

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::cli {

// Each returns the process exit status: 0 when every file succeeded.
int runInfo(const Options &options);
int runTemp(const std::vector<std::string> &args, const Options &options);
int runConvert(const Options &options);
int runSynth(const Options &options);
int runRender(const Options &options);
int runExport(const Options &options);
int runExtract(const Options &options);
int runProfile(const Options &options);
int runHistogram(const Options &options);
int runMosaic(const Options &options);
int runDewPoint(const Options &options);
int runFuse(const Options &options);
// Live-camera tools read their own arguments (everything after the command).
int runCorrection(const std::vector<std::string> &args);
int runSerial(const std::vector<std::string> &args);
int runCameras(const std::vector<std::string> &args);
int runLive(const std::vector<std::string> &args);
int runDownload(const std::vector<std::string> &args);
// irv: the recording tools, one function per subcommand (irv info, irv avi).
int runIrv(const std::vector<std::string> &args);
int runIrvInfo(const std::vector<std::string> &args);
// irv avi: recordings as AVI films (the irv command hands over what follows "avi").
int runIrvAvi(const std::vector<std::string> &args);
// chart: the image chart's lists from images or a chart database, exported or saved.
int runChart(const std::vector<std::string> &args);

// The AD at and below which condensation threatens at `humidity` % and the
// air temperature (°C); nothing when no temperature of the image fits.
std::optional<int> dewRiskThreshold(core::COrvexMfDoc &doc, int humidity, double airCelsius);

} // namespace tv::cli
