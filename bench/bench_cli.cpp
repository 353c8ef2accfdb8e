// thermavist-cli info over 1000 copies of a 320 × 240 sample, with one and
// two workers: the whole program as a user runs it, start-up included.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

// Times the command-line program end to end by spawning it on 1000 copies of a bundled sample,
// once with one worker and once with two. sampleFiles makes the copies in a temporary folder on
// first use and gives an empty list if any copy fails, which the benchmark then reports as a skip.
// run starts the program with posix_spawn, sends its standard output to /dev/null and waits for it
// to exit. Each iteration therefore times the whole process, start-up included.
extern char **environ;

namespace {

constexpr int kFiles = 1000;

// 1000 copies of the bundled cabinet sample, made once.
const std::vector<std::string> &sampleFiles()
{
    // Static, so the folder and its copies last until the benchmark program exits.
    static QTemporaryDir folder;
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        const QString sample = QStringLiteral(TV_SOURCE_DIR "/data/samples/cabinet.IRI");
        for (int i = 0; i < kFiles && folder.isValid(); ++i) {
            const QString copy =
                folder.filePath(QStringLiteral("cabinet%1.IRI").arg(i, 4, 10, QLatin1Char('0')));
            if (!QFile::copy(sample, copy))
                return std::vector<std::string>{};
            out.push_back(copy.toStdString());
        }
        return out;
    }();
    return files;
}

// Runs the program with its output discarded; the exit status, or -1.
int run(std::vector<std::string> args)
{
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only descriptor 1 is redirected; standard error still reaches the terminal.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // A failed spawn, a failed wait, or a child that did not exit normally (for example, one
    // killed by a signal) all give -1.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void BM_InfoJson1000Files(benchmark::State &state)
{
    const auto &files = sampleFiles();
    if (files.size() != kFiles) {
        state.SkipWithError("the sample copies could not be made");
        return;
    }
    // -j takes the benchmark argument as the worker count, 1 or 2 from the registration below.
    std::vector<std::string> args = {TV_CLI_PATH, "info", "--json", "-j", std::to_string(state.range(0))};
    args.insert(args.end(), files.begin(), files.end());
    for (auto _ : state)
        if (run(args) != 0) {
            state.SkipWithError("thermavist-cli failed");
            return;
        }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_InfoJson1000Files)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
