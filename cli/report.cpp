/*
 * Prints the per-file results of a batch in the order of options.files and turns them into the
 * exit status, the JSON array form joining successful outputs only.
 */
#include "report.h"

#include <cmath>
#include <cstdio>

namespace tv::cli {

double rounded(double value)
{
    // Scales before rounding: 21.499999 becomes 2149.9999, rounds to 2150 and divides back to
    // 21.5. std::round takes halves away from zero.
    return std::round(value * 100.0) / 100.0;
}

int report(const Options &options, const std::vector<FileResult> &results, bool jsonArray)
{
    int status = 0;
    bool first = true;
    if (jsonArray)
        std::fputs("[", stdout);
    for (std::size_t i = 0; i < results.size(); ++i) {
        const FileResult &r = results[i];
        if (!r.ok) {
            // What a failing file wrote before it failed is complete; name it.
            if (!jsonArray && !r.output.empty())
                std::fprintf(stdout, "%s\n", r.output.c_str());
            // results[i] is paired with options.files[i], so results must hold one entry per file
            // in that order.
            std::fprintf(stderr, "thermavist-cli: %s: %s\n", options.files[i].c_str(), r.error.c_str());
            status = 1;
            continue;
        }
        // A comma goes only between successful outputs. Failed files leave no empty slot or
        // doubled comma in the array.
        if (jsonArray && !first)
            std::fputs(",\n", stdout);
        std::fputs(r.output.c_str(), stdout);
        if (!jsonArray && !r.output.empty() && r.output.back() != '\n')
            std::fputs("\n", stdout);
        first = false;
    }
    if (jsonArray)
        std::fputs("]\n", stdout);
    return status;
}

} // namespace tv::cli
