/*
 * Writes files by building a hidden temporary file beside the target, flushing it and renaming it
 * over the target, so the target holds either its old contents or the complete new ones; it also
 * reads whole regular files into memory. writeFileAtomically writes the bytes itself and can
 * append a trailer computed from a read-back of what it wrote. writeFileThrough instead hands the
 * temporary path to a producer that writes it by name. Both end in completeTemporary, and each
 * failure after the temporary exists closes its descriptor and unlinks it.
 */
#include "thermavist/formats/atomicfile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::formats {
namespace {

// Reads errno, so it must be called right after the failing call, before close or unlink can
// overwrite errno.
std::string systemError(const std::string &what, const std::string &path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A signal interruption retries the same write; a short write is handled by advancing past
        // the accepted bytes below.
        if (n < 0 && errno == EINTR)
            continue;
        // Zero progress counts as failure so the loop cannot spin forever.
        if (n <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

bool readAll(int fd, std::vector<std::uint8_t> &out)
{
    // Rewinds first because the caller's descriptor sits just past what it wrote; on success the
    // descriptor is left at end of file.
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    // Reads in 64 KiB chunks and appends each one, so out grows with whatever the file holds at
    // read time.
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.insert(out.end(), buffer, buffer + n);
    }
}

mode_t newFileMode()
{
    // The umask can only be read by setting it, so it is set to 0 and restored at once. Example:
    // mask 022 gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::filesystem::path folderOf(const std::string &path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name such as "out.jpg" has an empty parent; "." keeps the temporary file and the
    // folder sync in the working folder.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// A new, empty temporary file beside the target; -1 when none can be made.
int createTemporaryBeside(const std::string &path, std::string &temp)
{
    // Example: "/data/a.jpg" gives "/data/.a.jpg.XXXXXX"; mkstemp replaces the six X characters in
    // place inside temp's buffer, so temp ends up naming the created file.
    temp = (folderOf(path) / ("." + std::filesystem::path(path).filename().string() + ".XXXXXX")).string();
    return ::mkstemp(temp.data());
}

// Gives the finished temporary file the target's permissions, flushes it to
// disk and renames it over the target. Closes fd; removes temp on failure.
core::Status completeTemporary(int fd, const std::string &temp, const std::string &path)
{
    struct stat existing {};
    // An existing target keeps its permission bits, including setuid, setgid and sticky bits; a
    // new target gets the umask default instead of mkstemp's 0600.
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : newFileMode();
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        // The status is built before close and unlink so its message reports the errno of the
        // failed fchmod or fsync.
        const auto status = core::Status::failure(systemError("Cannot complete", path));
        ::close(fd);
        ::unlink(temp.c_str());
        return status;
    }
    // close can report a write error deferred until then, so it is checked before the rename
    // publishes the file.
    if (::close(fd) != 0) {
        const auto status = core::Status::failure(systemError("Cannot complete", path));
        ::unlink(temp.c_str());
        return status;
    }
    // rename swaps the target in one step; if it fails, the target is left as it was and only the
    // temporary file is removed.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const auto status = core::Status::failure(systemError("Cannot replace", path));
        ::unlink(temp.c_str());
        return status;
    }
    // Make the rename itself durable; a folder that cannot be synced still holds the file.
    if (const int dirFd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    // A failed folder open or sync is ignored: the file is already in place under its name.
    return {};
}

} // namespace

core::Status writeFileAtomically(const std::string &path, std::span<const std::uint8_t> bytes,
                                 const TrailerFromWritten &trailer)
{
    std::string temp;
    const int fd = createTemporaryBeside(path, temp);
    if (fd < 0)
        return core::Status::failure(systemError("Cannot create a file in", folderOf(path).string()));

    // Shared cleanup for every failure after the temporary exists; it captures fd and temp by
    // reference.
    const auto fail = [&](const std::string &what) {
        const auto status = core::Status::failure(systemError(what, path));
        ::close(fd);
        ::unlink(temp.c_str());
        return status;
    };
    if (!writeAll(fd, bytes))
        return fail("Cannot write");
    // The trailer receives the bytes as read back from the temporary file, then the explicit seek
    // to the end makes its output append after the data.
    if (trailer) {
        std::vector<std::uint8_t> written;
        written.reserve(bytes.size());
        if (!readAll(fd, written) || ::lseek(fd, 0, SEEK_END) < 0)
            return fail("Cannot read back");
        if (!writeAll(fd, trailer(written)))
            return fail("Cannot write");
    }
    // completeTemporary takes ownership of fd and closes it on every path.
    return completeTemporary(fd, temp, path);
}

core::Status writeFileThrough(const std::string &path,
                              const std::function<core::Status(const std::string &temporaryPath)> &produce)
{
    std::string temp;
    int fd = createTemporaryBeside(path, temp);
    if (fd < 0)
        return core::Status::failure(systemError("Cannot create a file in", folderOf(path).string()));
    // The producer opens the path itself; reopen afterwards to flush what it wrote.
    ::close(fd);
    // A failing producer's own status is returned unchanged after the temporary file is removed.
    if (const core::Status produced = produce(temp); !produced.ok()) {
        ::unlink(temp.c_str());
        return produced;
    }
    // Reopened read-write so completeTemporary can fchmod and fsync what the producer wrote.
    fd = ::open(temp.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const auto status = core::Status::failure(systemError("Cannot complete", path));
        ::unlink(temp.c_str());
        return status;
    }
    return completeTemporary(fd, temp, path);
}

core::Result<std::vector<std::uint8_t>> readWholeFile(const std::string &path)
{
    using R = core::Result<std::vector<std::uint8_t>>;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return R::failure(systemError("Cannot open", path));
    struct stat info {};
    // Directories, devices and pipes are rejected; their st_size is no use as a read hint.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return R::failure("Cannot open " + path + ": not a regular file");
    }
    std::vector<std::uint8_t> bytes;
    // st_size is only a capacity hint; readAll reads until end of file, so a file that changed
    // size is still read as found.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    const bool ok = readAll(fd, bytes);
    ::close(fd);
    if (!ok)
        return R::failure(systemError("Cannot read", path));
    return bytes;
}

} // namespace tv::formats
