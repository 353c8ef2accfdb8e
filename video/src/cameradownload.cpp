/*
 * Builds and parses the byte blocks of a USB image-download protocol, drives the exchange over a
 * UsbLink, and runs a whole range download. The free functions build command blocks, decode
 * replies and check files, and CameraDownload sends them with retries. Its fetch polls for an
 * image's size and then reads the data in timed chunks, and download retries fetches and writes
 * each file atomically. downloadRange walks an inclusive image range, asking about overwrites,
 * reporting progress and composing the final message. Every camera but the R-series follows the R8
 * flow, which changes file naming, numbering and verification.
 */
#include "thermavist/video/cameradownload.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/stringtable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <thread>

namespace tv::video {

namespace {

using Clock = std::chrono::steady_clock;

std::uint16_t u16At(std::span<const std::uint8_t> b, std::size_t at)
{
    // Little-endian read: bytes 0x34, 0x12 give 0x1234; an offset without two bytes left yields 0
    // instead of reading past the end.
    return at + 2 <= b.size() ? std::uint16_t(b[at] | (b[at + 1] << 8)) : 0;
}

std::uint32_t u32At(std::span<const std::uint8_t> b, std::size_t at)
{
    // Fewer than four bytes left yields 0, so a short reply decodes as zero rather than failing.
    if (at + 4 > b.size())
        return 0;
    return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
           (std::uint32_t(b[at + 3]) << 24);
}

void putU16(std::uint8_t *at, unsigned value)
{
    // Low byte first; the caller must leave two bytes of room at the pointer.
    at[0] = std::uint8_t(value & 0xff);
    at[1] = std::uint8_t((value >> 8) & 0xff);
}

std::span<const std::uint8_t> bytesOf(const QByteArray &bytes)
{
    return {reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())};
}

QString lineName(DownloadCamera camera)
{
    // Display names used to reword the R8 success message for other R8-flow cameras.
    switch (camera) {
    case DownloadCamera::RSeries: return QStringLiteral("KL Radiometex R-series");
    case DownloadCamera::R8: return QStringLiteral("R8");
    case DownloadCamera::Radiometex5100: return QStringLiteral("KL Radiometex 5100");
    case DownloadCamera::V9: return QStringLiteral("Radiometex V9");
    }
    return {};
}

} // namespace

std::optional<DownloadCamera> downloadCameraFromName(const QString &name)
{
    // Matching ignores case, so "R8" and "r8" both match; an unknown name gives nullopt.
    const QString n = name.toLower();
    if (n == QLatin1String("rseries"))
        return DownloadCamera::RSeries;
    if (n == QLatin1String("r8"))
        return DownloadCamera::R8;
    if (n == QLatin1String("5100"))
        return DownloadCamera::Radiometex5100;
    if (n == QLatin1String("v9"))
        return DownloadCamera::V9;
    return std::nullopt;
}

QString downloadLinkName(DownloadCamera camera)
{
    switch (camera) {
    case DownloadCamera::RSeries: return QStringLiteral("Oxusb-0");
    case DownloadCamera::R8: return QStringLiteral("r8_usb");
    case DownloadCamera::Radiometex5100: return QStringLiteral("rm5100_usb");
    case DownloadCamera::V9: return QStringLiteral("v9_usb");
    }
    return {};
}

bool followsR8Flow(DownloadCamera camera)
{
    // True for R8, Radiometex5100 and V9. These use the camera's own file numbers and .jpg names
    // and skip checksum verification.
    return camera != DownloadCamera::RSeries;
}

std::vector<std::uint8_t> downloadBlock(DownloadCommand command, std::uint16_t image)
{
    std::vector<std::uint8_t> block;
    const auto code = static_cast<std::uint16_t>(command);
    // Block sizes: Count 10 bytes, CameraInfo and Erase 2, SetClock 16, any other command 4. Only
    // the 4-byte kind carries the image number, in bytes 2 and 3; for example, image 5 gives
    // code-low, code-high, 5, 0.
    switch (command) {
    case DownloadCommand::Count: block.assign(10, 0); break;
    case DownloadCommand::CameraInfo:
    case DownloadCommand::Erase: block.assign(2, 0); break;
    case DownloadCommand::SetClock: block.assign(16, 0); break;
    default:
        block.assign(4, 0);
        putU16(block.data() + 2, image);
        break;
    }
    // The command code always fills the first two bytes, after the size is chosen.
    putU16(block.data(), code);
    return block;
}

std::array<std::uint8_t, 16> clockBlock(const QDateTime &localTime)
{
    // Seven little-endian 16-bit words: the constant 11, then year minus 2000, month, day, hour,
    // minute and second. The last two of the 16 bytes stay zero.
    std::array<std::uint8_t, 16> block{};
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    const unsigned values[7] = {11u,
                                unsigned(date.year() - 2000),
                                unsigned(date.month()),
                                unsigned(date.day()),
                                unsigned(time.hour()),
                                unsigned(time.minute()),
                                unsigned(time.second())};
    for (int i = 0; i < 7; ++i)
        putU16(block.data() + 2 * i, values[i]);
    return block;
}

CameraInfoText cameraInfoText(std::span<const std::uint8_t> info)
{
    CameraInfoText text;
    // Each version is a pair of 16-bit words printed as "a.b". Words missing from a short reply
    // read as 0.
    text.firstVersion = QStringLiteral("%1.%2").arg(u16At(info, 0)).arg(u16At(info, 2));
    text.secondVersion = QStringLiteral("%1.%2").arg(u16At(info, 4)).arg(u16At(info, 6));
    // The serial is bytes 8 to 13 as two-digit uppercase hex; byte 0x0a becomes "0A", and absent
    // bytes become "00".
    for (std::size_t i = 8; i < 14; ++i)
        text.serial +=
            QStringLiteral("%1").arg(i < info.size() ? info[i] : 0, 2, 16, QLatin1Char('0')).toUpper();
    return text;
}

std::array<std::uint32_t, 3> imageInfoValues(std::span<const std::uint8_t> info)
{
    // Three little-endian 32-bit values at offsets 0, 4 and 8; any past the end become 0.
    return {u32At(info, 0), u32At(info, 4), u32At(info, 8)};
}

std::uint32_t byteSum(std::span<const std::uint8_t> bytes)
{
    std::uint32_t sum = 0;
    for (const std::uint8_t b : bytes)
        sum += b;
    return sum;
}

std::string verifyDownloadedFile(std::span<const std::uint8_t> file)
{
    // An empty result means the file passed; otherwise the text says why it failed.
    if (file.size() < 4)
        return "the file is shorter than its header length";
    const std::uint32_t headerLength = u32At(file, 0);
    if (headerLength >= 69)
        return "the header length " + std::to_string(headerLength) + " is not below 69";
    // The header length, the first 32-bit word, must lie in 4..68 and fit inside the file.
    if (headerLength < 4 || file.size() < headerLength)
        return "the header is cut short";
    // Only headers of at least 8 bytes whose words at 4 and 6 are 1 and 4 carry a checksum. It is
    // the last four bytes and must equal the byte sum of everything before them; for a 100-byte
    // file, bytes 0..95 are summed and compared with the word at 96.
    if (headerLength >= 8 && u16At(file, 4) == 1 && u16At(file, 6) == 4) {
        if (file.size() < headerLength + 4)
            return "the checksum is missing";
        const std::size_t body = file.size() - 4;
        if (byteSum(file.first(body)) != u32At(file, body))
            return "the checksum does not match";
    }
    return {};
}

QString downloadFileName(DownloadCamera camera, int number)
{
    // Image 7 becomes IMAGE007.IRI for the R-series and IR000007.jpg otherwise; larger numbers
    // just widen the field.
    return camera == DownloadCamera::RSeries
               ? QStringLiteral("IMAGE%1.IRI").arg(number, 3, 10, QLatin1Char('0'))
               : QStringLiteral("IR%1.jpg").arg(number, 6, 10, QLatin1Char('0'));
}

bool downloadRangeValid(int first, int last, int count)
{
    // One-based and inclusive: 1..10 with a count of 10 is valid, while a first of 0 or a last
    // past the count is not.
    return first >= 1 && last >= first && last <= count;
}

// ---- the camera -------------------------------------------------------------

CameraDownload::CameraDownload(UsbLink &link, DownloadCamera camera, std::function<void(int)> sleepMs)
    : m_link(link), m_camera(camera), m_sleep(std::move(sleepMs))
{
    // Without a supplied sleeper, pauses block the calling thread for real.
    if (!m_sleep)
        m_sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

core::Status CameraDownload::send(std::span<const std::uint8_t> block)
{
    core::Status sent;
    // Up to kAttempts sends with a 1 ms pause after each failure, including the last; the final
    // failure is returned.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        sent = m_link.sendCommand(block);
        if (sent)
            return sent;
        m_sleep(1);
    }
    return sent;
}

core::Result<QByteArray> CameraDownload::readExactly(std::size_t bytes)
{
    QByteArray out(qsizetype(bytes), Qt::Uninitialized);
    std::size_t got = 0;
    // The link may return fewer bytes than asked, so reads continue from where the last one
    // stopped. A zero-byte read fails, so a silent camera cannot loop forever.
    while (got < bytes) {
        auto *at = reinterpret_cast<std::uint8_t *>(out.data()) + got;
        const core::Result<std::size_t> read = m_link.readData({at, bytes - got});
        if (!read)
            return core::Result<QByteArray>::failure(read.error());
        if (*read == 0)
            return core::Result<QByteArray>::failure("the camera sent nothing");
        got += *read;
    }
    return out;
}

core::Result<std::uint32_t> CameraDownload::askU32(DownloadCommand command, int image)
{
    // Sends the command with the image in bytes 2 and 3, then takes the four-byte little-endian
    // reply as the value.
    if (const core::Status sent = send(downloadBlock(command, std::uint16_t(image))); !sent)
        return core::Result<std::uint32_t>::failure(sent.error());
    const core::Result<QByteArray> answer = readExactly(4);
    if (!answer)
        return core::Result<std::uint32_t>::failure(answer.error());
    return u32At(bytesOf(*answer), 0);
}

core::Result<std::uint32_t> CameraDownload::count()
{
    return askU32(DownloadCommand::Count, 0);
}

core::Result<CameraInfoText> CameraDownload::cameraInfo()
{
    if (const core::Status sent = send(downloadBlock(DownloadCommand::CameraInfo)); !sent)
        return core::Result<CameraInfoText>::failure(sent.error());
    // The reply is 64 bytes, though only the first 14 are decoded.
    const core::Result<QByteArray> answer = readExactly(64);
    if (!answer)
        return core::Result<CameraInfoText>::failure(answer.error());
    return cameraInfoText(bytesOf(*answer));
}

core::Result<std::array<std::uint32_t, 3>> CameraDownload::imageInfo(int image)
{
    using R = core::Result<std::array<std::uint32_t, 3>>;
    if (const core::Status sent = send(downloadBlock(DownloadCommand::ImageInfo, std::uint16_t(image)));
        !sent)
        return R::failure(sent.error());
    // Three 32-bit values follow the command, 12 bytes in all.
    const core::Result<QByteArray> answer = readExactly(12);
    if (!answer)
        return R::failure(answer.error());
    return imageInfoValues(bytesOf(*answer));
}

core::Result<std::uint32_t> CameraDownload::fileNumber(int image)
{
    return askU32(DownloadCommand::FileNumber, image);
}

core::Status CameraDownload::erase()
{
    // No reply is read; success only means the block was sent.
    return send(downloadBlock(DownloadCommand::Erase));
}

core::Status CameraDownload::setClock(const QDateTime &localTime)
{
    return send(clockBlock(localTime));
}

core::Result<QByteArray> CameraDownload::fetch(int image, std::vector<std::size_t> *chunks)
{
    using R = core::Result<QByteArray>;
    // The size, polled until the camera has it ready.
    std::uint32_t size = 0;
    // A zero size means the camera is not ready, so the poll repeats up to kSizePolls times with 1
    // ms between. A link error ends polling at once.
    for (int poll = 0; poll < kSizePolls && size == 0; ++poll) {
        const core::Result<std::uint32_t> asked = askU32(DownloadCommand::Size, image);
        if (!asked)
            return R::failure(asked.error());
        size = *asked;
        if (size == 0)
            m_sleep(1);
    }
    if (size == 0)
        return R::failure("the camera did not give the size of image " + std::to_string(image));
    if (const core::Status sent = send(downloadBlock(DownloadCommand::Transfer, std::uint16_t(image))); !sent)
        return R::failure(sent.error());
    // The buffer takes the reported size. Data arrives in reads of at most kChunkBytes, and chunk
    // sizes are recorded when a list is passed.
    QByteArray file(qsizetype(size), Qt::Uninitialized);
    std::size_t got = 0;
    while (got < size) {
        auto *at = reinterpret_cast<std::uint8_t *>(file.data()) + got;
        const std::size_t wanted = std::min<std::size_t>(kChunkBytes, size - got);
        const auto started = Clock::now();
        const core::Result<std::size_t> read = m_link.readData({at, wanted});
        if (!read)
            return R::failure(read.error());
        // Each read is timed, and one slower than m_chunkTimeoutMs fails even if it returned
        // bytes.
        if (*read == 0 || Clock::now() - started > std::chrono::milliseconds(m_chunkTimeoutMs))
            return R::failure("a part of image " + std::to_string(image) + " did not arrive in time");
        if (chunks)
            chunks->push_back(*read);
        got += *read;
    }
    return file;
}

core::Status CameraDownload::download(int image, const QString &path)
{
    std::string reason;
    // Up to kAttempts fetches. The reason keeps the latest failure for the final message, and an
    // R-series file that fails verification is fetched again.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const core::Result<QByteArray> fetched = fetch(image);
        if (!fetched) {
            reason = fetched.error();
            if (!m_link.isOpen())
                break; // unplugged: further attempts cannot succeed
            continue;
        }
        if (!followsR8Flow(m_camera)) {
            reason = verifyDownloadedFile(bytesOf(*fetched));
            if (!reason.empty())
                continue;
        }
        // A write or read-back failure returns at once without another attempt.
        if (const core::Status written = core::writeFileAtomically(path, *fetched); !written)
            return written;
        // The final check: the file reads back whole.
        QFile check(path);
        // Reopening and comparing sizes confirms the file on disk holds every byte fetched.
        if (!check.open(QIODevice::ReadOnly) || check.size() != fetched->size())
            return core::Status::failure("Cannot read back " + path.toStdString() + ".");
        return {};
    }
    // String 224 gets the image number in place of %d, with the last reason in parentheses.
    return core::Status::failure(
        core::appString(224).replace(QStringLiteral("%d"), QString::number(image)).toStdString() + " (" +
        reason + ")");
}

// ---- the loop ---------------------------------------------------------------

DownloadOutcome downloadRange(CameraDownload &camera, DownloadCamera line, const DownloadRun &run)
{
    DownloadOutcome outcome;
    const QDir folder(run.folder);
    // Set once the user answers overwrite-all; after that, existing files are replaced without
    // asking.
    bool overwriteAll = false;
    // The count of images in the range; for example, 3..7 gives 5.
    const int total = run.last - run.first + 1;
    for (int image = run.first; image <= run.last; ++image) {
        int number = image;
        if (followsR8Flow(line)) {
            // R8-flow cameras name files by their own number. If asking for it fails, the run ends
            // as failed with no specific text, which string 205 supplies later.
            const core::Result<std::uint32_t> own = camera.fileNumber(image);
            if (!own) {
                outcome.failed = true;
                break;
            }
            number = int(*own);
        }
        const QString path = folder.filePath(downloadFileName(line, number));
        // The question is asked only if the file exists, overwrite-all is not set and a callback
        // was supplied. Otherwise an existing file is overwritten.
        if (QFileInfo::exists(path) && !overwriteAll && run.askOverwrite) {
            QString detail;
            if (!followsR8Flow(line)) {
                // R-series prompts show the three image-info values and others show the file
                // number; a failed info query leaves the detail empty.
                if (const auto info = camera.imageInfo(image))
                    detail = QStringLiteral("%1 %2 %3").arg((*info)[0]).arg((*info)[1]).arg((*info)[2]);
            } else {
                detail = QString::number(number);
            }
            const OverwriteAnswer answer = run.askOverwrite(image, path, detail);
            if (answer == OverwriteAnswer::Cancel) {
                outcome.cancelled = true;
                break;
            }
            // Skipping moves on without copying or calling progress.
            if (answer == OverwriteAnswer::Skip)
                continue;
            overwriteAll = answer == OverwriteAnswer::OverwriteAll;
        }
        if (const core::Status done = camera.download(image, path); !done) {
            outcome.failed = true;
            outcome.message = QString::fromStdString(done.error());
            break;
        }
        ++outcome.copied;
        outcome.files << path;
        // Progress gets the position in the range, not the image number; image 5 of 3..7 reports 3
        // of 5. A false return cancels the run.
        if (run.progress && !run.progress(image - run.first + 1, total)) {
            outcome.cancelled = true;
            break;
        }
    }
    // On failure, string 205 follows any specific error on a new line.
    if (outcome.failed) {
        if (outcome.message.isEmpty())
            outcome.message = core::appString(205);
        else
            outcome.message += u'\n' + core::appString(205);
        return outcome;
    }
    const QString folderText = QDir::toNativeSeparators(run.folder);
    // Cancelled runs also reach this point, so the message counts only the files copied before
    // cancelling. String 207 serves the R-series and 33092 the rest, and "from R8." is renamed for
    // 5100 and V9.
    QString text = core::appString(line == DownloadCamera::RSeries ? 207 : 33092);
    if (followsR8Flow(line) && line != DownloadCamera::R8)
        text.replace(QStringLiteral("from R8."), QStringLiteral("from %1.").arg(lineName(line)));
    outcome.message = text.replace(QStringLiteral("%d"), QString::number(outcome.copied))
                          .replace(QStringLiteral("%s"), folderText);
    return outcome;
}

} // namespace tv::video
