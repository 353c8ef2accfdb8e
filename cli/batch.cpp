/*
 * Runs one job per file on several threads and returns the results in the files' order. Threads
 * take file indices from a shared atomic counter, and each result is written into its own file's
 * slot. The calling thread works as one of the workers, and the other threads are joined before
 * the results are returned. The progress line is written under a mutex, so lines from different
 * threads don't mix.
 */
#include "batch.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace tv::cli {

std::vector<FileResult> runBatch(const std::vector<std::string> &files, int jobs,
                                 const std::function<FileResult(const std::string &)> &job)
{
    std::vector<FileResult> results(files.size());
    // hardware_concurrency may return 0, so the result is raised to at least one.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers =
        std::min<std::size_t>(files.size(), jobs > 0 ? static_cast<std::size_t>(jobs) : cores);
    const bool progress = files.size() > 1 && ::isatty(STDERR_FILENO);

    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::mutex progressMutex;
    const auto work = [&] {
        // The atomic post-increment hands each index to exactly one thread. Every thread writes
        // only its own slots of results, so no lock is needed there.
        for (std::size_t i = next++; i < files.size(); i = next++) {
            results[i] = job(files[i]);
            const std::size_t finished = ++done;
            if (progress) {
                const std::lock_guard lock(progressMutex);
                std::fprintf(stderr, "\r%zu/%zu files", finished, files.size());
                std::fflush(stderr);
            }
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers; ++w)
        threads.emplace_back(work);
    work();
    for (auto &t : threads)
        t.join();
    if (progress)
        std::fprintf(stderr, "\r\033[K");
    return results;
}

} // namespace tv::cli
