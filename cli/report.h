#pragma once

#include "batch.h"
#include "options.h"

#include <vector>

namespace tv::cli {

// A value rounded to hundredths, so that JSON shows 21.5 rather than 21.499999.
double rounded(double value);

// Prints every result in order (outputs to standard output; failures as
// "thermavist-cli: FILE: reason" to standard error) and returns the exit
// status: 0 when all succeeded, 1 otherwise. With jsonArray the outputs are
// printed as one JSON array.
int report(const Options &options, const std::vector<FileResult> &results, bool jsonArray);

} // namespace tv::cli
