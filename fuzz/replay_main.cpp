// Runs a fuzz target's entry point over files and folders of inputs, so that
// seed corpora replay under ctest in builds without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

// Returns false only when the file cannot be opened; the target's return value is ignored, and a
// crash in the target ends the whole replay.
bool runFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    // The whole file is read into memory; an empty file reaches the target with size 0.
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    int files = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        // Folders are walked recursively and only their regular files run; any other argument goes
        // straight to runFile.
        if (std::filesystem::is_directory(arg)) {
            for (const auto &entry : std::filesystem::recursive_directory_iterator(arg)) {
                if (entry.is_regular_file()) {
                    // runFile is called before `&& ok`, so every file still runs after an earlier
                    // failure.
                    ok = runFile(entry.path()) && ok;
                    ++files;
                }
            }
        } else {
            ok = runFile(arg) && ok;
            ++files;
        }
    }
    std::printf("replayed %d inputs\n", files);
    // Exits with 1 when a file could not be read or nothing ran, such as an empty folder, so a
    // replay without inputs does not pass.
    return ok && files > 0 ? 0 : 1;
}
