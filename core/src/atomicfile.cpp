/*
 * Writes files by building them in a hidden temporary file in the target's folder and renaming it
 * over the target, so the target is either the old file or the complete new one, never a partial
 * one. writeFileAtomically writes a byte buffer and can append a trailer computed from the bytes
 * as read back from disk; writeFileThrough instead hands the temporary path to a producer that
 * writes it itself. Both finish in completeTemporary, which sets permissions, syncs, closes,
 * renames and syncs the folder, and every failure path removes the temporary file. readWholeFile
 * reads one regular file into memory, and error messages carry the strerror text of errno.
 */
#include "thermavist/core/atomicfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::core {
namespace {

// Reads errno, so it must run right after the failing call, before close or unlink can change
// errno.
std::string systemError(const std::string &what, const QString &path)
{
    return what + " " + path.toStdString() + ": " + std::strerror(errno);
}

// The name the system is called with.
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Loops because write may take only part of the buffer; EINTR retries, and any other zero or
// negative return fails.
bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

// Seeks to the start first, so the whole file is read whatever the position; bytes are appended to
// out, which is not cleared.
bool readAll(int fd, std::vector<std::uint8_t> &out)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return false;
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

// The umask can only be read by setting it, so it is set to 0 and restored at once; umask 022
// gives 0644.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).path();
}

// A new, empty temporary file beside the target; -1 when none can be made.
int createTemporaryBeside(const QString &path, QByteArray &temp)
{
    const QFileInfo target(path);
    // Keeping the temporary file in the target's folder keeps the rename on one file system;
    // mkstemp replaces the X's in temp itself, so temp holds the real name afterwards.
    temp = native(target.path() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    return ::mkstemp(temp.data());
}

// Gives the finished temporary file the target's permissions, flushes it to
// disk and renames it over the target. Closes fd; removes temp on failure.
Status completeTemporary(int fd, const QByteArray &temp, const QString &path)
{
    const QByteArray target = native(path);
    struct stat existing {};
    const mode_t mode =
        ::stat(target.constData(), &existing) == 0 ? (existing.st_mode & 07777) : newFileMode();
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        // The status is built before close and unlink so the message reports the error of fchmod
        // or fsync.
        const auto status = Status::failure(systemError("Cannot complete", path));
        ::close(fd);
        ::unlink(temp.constData());
        return status;
    }
    if (::close(fd) != 0) {
        const auto status = Status::failure(systemError("Cannot complete", path));
        ::unlink(temp.constData());
        return status;
    }
    // rename replaces the target in one step; if it fails, the target is untouched.
    if (::rename(temp.constData(), target.constData()) != 0) {
        const auto status = Status::failure(systemError("Cannot replace", path));
        ::unlink(temp.constData());
        return status;
    }
    // Make the rename itself durable; a folder that cannot be synced still holds the file.
    if (const int dirFd = ::open(native(folderOf(path)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

} // namespace

Status writeFileAtomically(const QString &path, std::span<const std::uint8_t> bytes,
                           const TrailerFromWritten &trailer)
{
    QByteArray temp;
    const int fd = createTemporaryBeside(path, temp);
    if (fd < 0)
        return Status::failure(systemError("Cannot create a file in", folderOf(path)));

    // Builds the message before close and unlink, which could change errno.
    const auto fail = [&](const std::string &what) {
        const auto status = Status::failure(systemError(what, path));
        ::close(fd);
        ::unlink(temp.constData());
        return status;
    };
    if (!writeAll(fd, bytes))
        return fail("Cannot write");
    // The trailer sees exactly the bytes on disk: readAll rewinds to 0, then the seek to the end
    // makes the trailer land after them.
    if (trailer) {
        std::vector<std::uint8_t> written;
        written.reserve(bytes.size());
        if (!readAll(fd, written) || ::lseek(fd, 0, SEEK_END) < 0)
            return fail("Cannot read back");
        if (!writeAll(fd, trailer(written)))
            return fail("Cannot write");
    }
    return completeTemporary(fd, temp, path);
}

Status writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    return writeFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                               static_cast<std::size_t>(bytes.size())));
}

Status writeFileThrough(const QString &path,
                        const std::function<Status(const QString &temporaryPath)> &produce)
{
    QByteArray temp;
    int fd = createTemporaryBeside(path, temp);
    if (fd < 0)
        return Status::failure(systemError("Cannot create a file in", folderOf(path)));
    // The producer opens the path itself; reopen afterwards to flush what it wrote.
    ::close(fd);
    // A failing producer's own status is returned unchanged, after its temporary file is removed.
    if (const Status produced = produce(QFile::decodeName(temp)); !produced.ok()) {
        ::unlink(temp.constData());
        return produced;
    }
    // Reopened read-write so completeTemporary can fchmod and fsync what the producer wrote.
    fd = ::open(temp.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const auto status = Status::failure(systemError("Cannot complete", path));
        ::unlink(temp.constData());
        return status;
    }
    return completeTemporary(fd, temp, path);
}

Result<std::vector<std::uint8_t>> readWholeFile(const QString &path)
{
    using R = Result<std::vector<std::uint8_t>>;
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return R::failure(systemError("Cannot open", path));
    struct stat info {};
    // Folders, devices and pipes are refused; only regular files are read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return R::failure("Cannot open " + path.toStdString() + ": not a regular file");
    }
    std::vector<std::uint8_t> bytes;
    // The size only reserves space; readAll reads until end of file, so a file that changes size
    // meanwhile gives what was read.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    const bool ok = readAll(fd, bytes);
    ::close(fd);
    if (!ok)
        return R::failure(systemError("Cannot read", path));
    return bytes;
}

} // namespace tv::core
