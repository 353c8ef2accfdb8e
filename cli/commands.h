#pragma once

#include "options.h"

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

} // namespace tv::cli
