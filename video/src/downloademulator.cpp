/*
 * Emulates a camera's image memory through a command-and-answer exchange. receiveCommand parses a
 * block, builds the whole answer and stores it, and fillRead then hands that answer out in pieces
 * until it is used up. Image lists come from a capture folder or from sample .IRI files. Each
 * image carries a 1-based fileNumber and a serving mode that decides whether its Transfer answer
 * is altered or sent slowly. One mutex guards the images, the answer, the recorded commands, the
 * clock and the unplug budget, so other threads can read commands() and clock().
 */
#include "thermavist/video/downloademulator.h"

#include "thermavist/video/cameradownload.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <thread>

namespace tv::video {

namespace {

// Little-endian: 0x01020304 appends the bytes 04 03 02 01.
void appendU32(QByteArray &out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += char((value >> (8 * i)) & 0xff);
}

std::uint16_t u16At(std::span<const std::uint8_t> b, std::size_t at)
{
    // Reading past the end gives 0, so a field missing from a short block reads as 0.
    return at + 2 <= b.size() ? std::uint16_t(b[at] | (b[at + 1] << 8)) : 0;
}

std::uint32_t sumOf(const QByteArray &bytes, qsizetype length)
{
    return byteSum({reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(length)});
}

} // namespace

// Files under 72 bytes are returned unchanged. Otherwise the new four-byte sum covers every byte
// left after the chop, including the rewritten version bytes.
QByteArray withByteSumTrailer(QByteArray iri)
{
    if (iri.size() < 72)
        return iri;
    iri[4] = 1; // directory version 1.4
    iri[5] = 0;
    iri[6] = 4;
    iri[7] = 0;
    iri.chop(4); // the image checksum the writer appended
    appendU32(iri, sumOf(iri, iri.size()));
    return iri;
}

std::vector<EmulatedImage> emulatedImagesFromFolder(const QString &folder)
{
    std::vector<EmulatedImage> images;
    const QStringList names = QDir(folder).entryList(
        {QStringLiteral("*.IRI"), QStringLiteral("*.iri"), QStringLiteral("*.jpg"), QStringLiteral("*.JPG")},
        QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        EmulatedImage image;
        image.bytes = file.readAll();
        // Numbers follow the name-sorted order of the files that opened, so a file that fails to
        // open leaves no gap.
        image.fileNumber = std::uint32_t(images.size() + 1);
        // "corrupt" is tested before "slow", so a name holding both is served with a wrong
        // checksum.
        if (name.contains(QLatin1String("corrupt"), Qt::CaseInsensitive))
            image.serving = EmulatedImage::Serving::WrongChecksum;
        else if (name.contains(QLatin1String("slow"), Qt::CaseInsensitive))
            image.serving = EmulatedImage::Serving::SlowPieces;
        images.push_back(std::move(image));
    }
    return images;
}

std::vector<EmulatedImage> emulatedDownloadMemory(bool rSeries, const QString &appFolder,
                                                  const QString &captureFolder)
{
    std::vector<EmulatedImage> images;
    if (!rSeries) {
        // Outside the R series, only files beginning with the JPEG start-of-image marker are kept.
        // They are then renumbered 1, 2, 3… so the filtering leaves no gaps.
        for (EmulatedImage &image : emulatedImagesFromFolder(captureFolder))
            if (image.bytes.startsWith("\xff\xd8"))
                images.push_back(std::move(image));
        for (std::size_t i = 0; i < images.size(); ++i)
            images[i].fileNumber = std::uint32_t(i + 1);
        return images;
    }
    // The first sample is served unchanged, the next two get the rewritten trailer, and the third
    // is served in slow pieces. A missing sample is skipped and the rest are numbered by position.
    const char *names[] = {"cabinet.IRI", "wall.IRI", "pipe.IRI"};
    for (int i = 0; i < 3; ++i) {
        QFile file(QDir(appFolder).filePath(QStringLiteral("samples/") + QLatin1String(names[i])));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        EmulatedImage image;
        image.bytes = i == 0 ? file.readAll() : withByteSumTrailer(file.readAll());
        image.fileNumber = std::uint32_t(images.size() + 1);
        image.serving = i == 2 ? EmulatedImage::Serving::SlowPieces : EmulatedImage::Serving::AsIs;
        images.push_back(std::move(image));
    }
    return images;
}

DownloadCameraEmulator::DownloadCameraEmulator(std::vector<EmulatedImage> images)
    : m_images(std::move(images)), m_sizeAsked(m_images.size(), false)
{}

core::Status DownloadCameraEmulator::receiveCommand(std::span<const std::uint8_t> block)
{
    std::lock_guard lock(m_mutex);
    // Every block is recorded, even a short or unknown one, before it is checked.
    m_commands.emplace_back(reinterpret_cast<const char *>(block.data()), qsizetype(block.size()));
    if (block.size() < 2)
        return core::Status::failure("a command block without its code");
    const auto code = static_cast<DownloadCommand>(u16At(block, 0));
    // Bytes 2–3 hold a 1-based image number. Only 1..size is known, and other numbers are answered
    // with zeros.
    const int image = u16At(block, 2);
    const bool known = image >= 1 && std::size_t(image) <= m_images.size();
    QByteArray answer;
    // Slow serving and the unplug budget apply only to the answer of the latest Transfer.
    m_slow = false;
    m_inTransfer = code == DownloadCommand::Transfer;
    switch (code) {
    case DownloadCommand::Count: appendU32(answer, std::uint32_t(m_images.size())); break;
    case DownloadCommand::CameraInfo: {
        answer = QByteArray(64, '\0');
        const std::uint8_t info[14] = {2, 0, 7, 0, 1, 0, 3, 0, 0x4b, 0x52, 0x00, 0x12, 0xab, 0xcd};
        for (int i = 0; i < 14; ++i)
            answer[i] = char(info[i]);
        break;
    }
    case DownloadCommand::ImageInfo:
        appendU32(answer, known ? std::uint32_t(m_images[std::size_t(image - 1)].bytes.size()) : 0);
        appendU32(answer, std::uint32_t(image));
        appendU32(answer, known ? m_images[std::size_t(image - 1)].fileNumber : 0);
        break;
    case DownloadCommand::FileNumber:
        appendU32(answer, known ? m_images[std::size_t(image - 1)].fileNumber : 0);
        break;
    case DownloadCommand::Size:
        // Two Size queries for image 1 get 0 first and then the real size. The flag stays set, so
        // every later query answers at once.
        if (known && !m_sizeAsked[std::size_t(image - 1)]) {
            m_sizeAsked[std::size_t(image - 1)] = true;
            appendU32(answer, 0); // not ready yet: the host polls again
        } else {
            appendU32(answer, known ? std::uint32_t(m_images[std::size_t(image - 1)].bytes.size()) : 0);
        }
        break;
    case DownloadCommand::Transfer:
        if (known) {
            const EmulatedImage &source = m_images[std::size_t(image - 1)];
            answer = source.bytes;
            // XOR with 0x5a always changes the last byte, so the checksum no longer matches.
            if (source.serving == EmulatedImage::Serving::WrongChecksum && !answer.isEmpty())
                answer[answer.size() - 1] = char(answer[answer.size() - 1] ^ 0x5a);
            m_slow = source.serving == EmulatedImage::Serving::SlowPieces;
        }
        break;
    case DownloadCommand::Erase:
        // After Erase, Count answers 0 and every image number is unknown.
        m_images.clear();
        m_sizeAsked.clear();
        break;
    case DownloadCommand::SetClock:
        if (block.size() >= 14)
            m_clock = QDateTime(QDate(2000 + u16At(block, 2), u16At(block, 4), u16At(block, 6)),
                                QTime(u16At(block, 8), u16At(block, 10), u16At(block, 12)));
        break;
    // An unknown code keeps the previous answer and its read position.
    default: return core::Status::failure("an unknown command " + std::to_string(int(code)));
    }
    // A new answer drops any unread bytes of the previous one.
    m_answer = answer;
    m_answerAt = 0;
    return {};
}

core::Result<std::size_t> DownloadCameraEmulator::fillRead(std::span<std::uint8_t> buffer)
{
    std::size_t count = 0;
    bool slow = false;
    {
        std::lock_guard lock(m_mutex);
        const std::size_t left = std::size_t(m_answer.size()) - m_answerAt;
        // An empty answer, such as after Erase, SetClock or a transfer of an unknown image, reads
        // as a time-out.
        if (left == 0)
            return core::Result<std::size_t>::failure("the camera has nothing to send (time-out)");
        slow = m_slow;
        // A slow answer gives at most kSlowPiece bytes per read. Otherwise the whole remainder is
        // returned, up to the buffer's size.
        count = std::min(left, slow ? std::min(buffer.size(), kSlowPiece) : buffer.size());
        // The budget counts only Transfer bytes. With a budget of 100 and 64-byte reads, the reads
        // return 64, then 36, then the unplug failure, and the budget is cleared.
        if (m_unplugAfter && m_inTransfer) {
            if (*m_unplugAfter == 0) {
                m_unplugAfter.reset();
                m_answer.clear();
                m_answerAt = 0;
                unplug();
                return core::Result<std::size_t>::failure("the camera was disconnected");
            }
            count = std::min(count, *m_unplugAfter);
            *m_unplugAfter -= count;
        }
        std::copy_n(reinterpret_cast<const std::uint8_t *>(m_answer.constData()) + m_answerAt, count,
                    buffer.data());
        m_answerAt += count;
    }
    // The pause happens after the lock is released, so other calls are not blocked while a slow
    // piece waits.
    if (slow)
        std::this_thread::sleep_for(std::chrono::milliseconds(kSlowPauseMs));
    return count;
}

std::size_t DownloadCameraEmulator::imageCount() const
{
    std::lock_guard lock(m_mutex);
    return m_images.size();
}

std::optional<QDateTime> DownloadCameraEmulator::clock() const
{
    std::lock_guard lock(m_mutex);
    return m_clock;
}

std::vector<QByteArray> DownloadCameraEmulator::commands() const
{
    std::lock_guard lock(m_mutex);
    return m_commands;
}

void DownloadCameraEmulator::unplugDuringTransfer(std::size_t afterBytes)
{
    std::lock_guard lock(m_mutex);
    m_unplugAfter = afterBytes;
}

} // namespace tv::video
