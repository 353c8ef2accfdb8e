#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tv::cli {

// What one file's job produced: text for standard output, or a failure reason.
struct FileResult {
    bool ok = true;
    std::string output;
    std::string error;
};

// Runs job(file) for every file on `jobs` worker threads (0: one per core) and
// returns the results in the files' order. On a terminal a progress line is
// kept on standard error while more than one file is processed.
std::vector<FileResult> runBatch(const std::vector<std::string> &files, int jobs,
                                 const std::function<FileResult(const std::string &)> &job);

} // namespace tv::cli
