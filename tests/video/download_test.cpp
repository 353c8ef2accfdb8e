// Copying images out of a handheld camera: the protocol's blocks, the chunked
// transfer and its checks, the range loop with its overwrite answers, erase,
// the clock, and a cable pulled in the middle — against the camera emulator.

#include "thermavist/core/stringtable.h"
#include "thermavist/video/cameradownload.h"
#include "thermavist/video/downloademulator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace tv::video;

// A camera file of `size` bytes: header length 68, a directory of version
// major.minor, a pattern, and room for the trailer.
QByteArray cameraFile(int size, int major, int minor)
{
    // The bytes start zeroed, so every header field the code does not set reads as 0. Byte 0 holds
    // the header length 68, byte 4 the major version and byte 6 the minor version.
    QByteArray bytes(size, '\0');
    bytes[0] = 68;
    bytes[4] = char(major);
    bytes[6] = char(minor);
    // The filler makes neighbouring bytes differ, so a chunk stored at the wrong offset fails the
    // comparison. For example, byte 68 gets (68 * 7) & 0xff = 476 - 256 = 220.
    for (int i = 68; i < size; ++i)
        bytes[i] = char((i * 7) & 0xff);
    // Only a 1.4 directory gets the byte-sum trailer; every other version comes back as built,
    // with nothing for the download to check.
    return major == 1 && minor == 4 ? withByteSumTrailer(bytes) : bytes;
}

// The members are built in the order they are declared: the link needs the emulator and the
// download needs the link. Reordering the fields would hand the link an empty pointer. The
// download's progress callback ignores its value.
struct Camera {
    explicit Camera(std::vector<EmulatedImage> images, DownloadCamera line = DownloadCamera::RSeries)
        : device(std::make_shared<DownloadCameraEmulator>(std::move(images))),
          link(device, QStringLiteral("Oxusb-0")), download(link, line, [](int) {})
    {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a constructor; a failed open
        // is still reported.
        EXPECT_TRUE(link.open());
    }
    std::shared_ptr<DownloadCameraEmulator> device;
    LoopUsbLink link;
    CameraDownload download;
};

// A file that cannot be opened reads as empty, so the content checks fail instead of the test
// crashing.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CameraDownload, BlocksAndTheClockAsTheCameraReadsThem)
{
    // Count is the only block here that is padded to ten bytes; the others are the command word
    // plus at most one argument word.
    EXPECT_EQ(downloadBlock(DownloadCommand::Count),
              (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(downloadBlock(DownloadCommand::CameraInfo), (std::vector<std::uint8_t>{10, 0}));
    // Argument words go low byte first: 0x0105 becomes 5, 1.
    EXPECT_EQ(downloadBlock(DownloadCommand::Size, 0x0105), (std::vector<std::uint8_t>{9, 0, 5, 1}));
    EXPECT_EQ(downloadBlock(DownloadCommand::Transfer, 3), (std::vector<std::uint8_t>{2, 0, 3, 0}));
    EXPECT_EQ(downloadBlock(DownloadCommand::Erase), (std::vector<std::uint8_t>{5, 0}));
    // After the command word 11, each field of the time is a little-endian 16-bit word, with the
    // year as a two-digit value, and a zero word ends the block.
    const std::array<std::uint8_t, 16> clock = clockBlock(QDateTime(QDate(2026, 12, 9), QTime(14, 3, 7)));
    EXPECT_EQ(clock, (std::array<std::uint8_t, 16>{11, 0, 26, 0, 12, 0, 9, 0, 14, 0, 3, 0, 7, 0, 0, 0}));

    // Each version part is a little-endian word (2, 0 reads as 2). The last six bytes become the
    // serial as uppercase hex, two digits per byte.
    const std::uint8_t info[14] = {2, 0, 7, 0, 1, 0, 3, 0, 0x4b, 0x52, 0x00, 0x12, 0xab, 0xcd};
    const CameraInfoText text = cameraInfoText(info);
    EXPECT_EQ(text.firstVersion, "2.7");
    EXPECT_EQ(text.secondVersion, "1.3");
    EXPECT_EQ(text.serial, "4B520012ABCD");

    struct Range {
        int first, last, count;
        bool valid;
    };
    // The rules these rows check: the first image is at least 1, the last is at most the count,
    // and the first is not after the last. With a count of 0 no range passes, and a single image
    // such as 4..4 is valid.
    for (const Range r : {Range{3, 2, 5, false}, Range{0, 2, 5, false}, Range{1, 6, 5, false},
                          Range{1, 5, 5, true}, Range{4, 4, 5, true}, Range{1, 1, 0, false}})
        EXPECT_EQ(downloadRangeValid(r.first, r.last, r.count), r.valid) << r.first << ".." << r.last;
    // R-series names pad the number to three digits with .IRI; R8 names pad it to six with .jpg.
    EXPECT_EQ(downloadFileName(DownloadCamera::RSeries, 7), "IMAGE007.IRI");
    EXPECT_EQ(downloadFileName(DownloadCamera::R8, 42), "IR000042.jpg");
}

TEST(CameraDownload, ChunksOfAtMost64KiBAndSlowPiecesArriveWhole)
{
    const QByteArray checked = cameraFile(150000, 1, 4);
    // The generator's trailer must satisfy the verifier; otherwise every later checksum test would
    // mean nothing.
    ASSERT_TRUE(verifyDownloadedFile({reinterpret_cast<const std::uint8_t *>(checked.constData()),
                                      std::size_t(checked.size())})
                    .empty());
    Camera camera(
        {{checked, 1, EmulatedImage::Serving::AsIs}, {checked, 2, EmulatedImage::Serving::SlowPieces}});
    std::vector<std::size_t> chunks;
    const auto fast = camera.download.fetch(1, &chunks);
    ASSERT_TRUE(fast) << fast.error();
    // 150000 = 2 * 65536 + 18928, so only the last chunk is short.
    EXPECT_EQ(chunks, (std::vector<std::size_t>{65536, 65536, 18928}));
    EXPECT_EQ(*fast, checked);
    // The size is polled: the emulator's first answer is 0 ("not ready").
    int sizeAsks = 0;
    // A Size request for image 1 starts 09 00 01 00, the block layout tested above. One poll gets
    // 0 and the second gets the size, hence 2.
    for (const QByteArray &command : camera.device->commands())
        sizeAsks += command.startsWith(QByteArray("\x09\x00\x01\x00", 4));
    EXPECT_EQ(sizeAsks, 2);

    QTemporaryDir dir;
    const QString path = dir.filePath("IMAGE002.IRI");
    // Image 2 arrives in small pieces, and the file must still equal the source byte for byte.
    ASSERT_TRUE(camera.download.download(2, path));
    EXPECT_EQ(readFile(path), checked);
}

TEST(CameraDownload, AWrongChecksumIsTriedThreeTimesAndLeavesNoFile)
{
    const QByteArray checked = cameraFile(5000, 1, 4);
    Camera camera({{checked, 1, EmulatedImage::Serving::WrongChecksum}});
    QTemporaryDir dir;
    const QString path = dir.filePath("IMAGE001.IRI");
    // Every transfer of this image fails its check, so the download gives up after the third
    // attempt and returns an error.
    const tv::core::Status done = camera.download.download(1, path);
    ASSERT_FALSE(done);
    // The message is string 224 with %d replaced by the image number, here 1.
    EXPECT_NE(done.error().find(tv::core::appString(224).replace("%d", "1").toStdString()), std::string::npos)
        << done.error();
    EXPECT_FALSE(QFile::exists(path));
    // Hidden files are listed too, so a partial or temporary file from the failed attempts would
    // show up here.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()); // no temporary left
    int transfers = 0;
    for (const QByteArray &command : camera.device->commands())
        transfers += command.startsWith(QByteArray("\x02\x00", 2));
    // Transfer commands start 02 00; exactly three of them means the retries stop at three.
    EXPECT_EQ(transfers, 3);
    // A file without the 1/4 header carries no checksum to check.
    Camera plain({{cameraFile(5000, 2, 0), 1, EmulatedImage::Serving::WrongChecksum}});
    // Version 2.0 has no trailer, so the corrupted serving is never detected and the download
    // succeeds.
    EXPECT_TRUE(plain.download.download(1, path));
}

TEST(CameraDownload, OverwriteAnswersSkipCancelAndOverwriteAll)
{
    std::vector<EmulatedImage> images;
    for (int i = 1; i <= 4; ++i)
        images.push_back({cameraFile(3000 + i, 2, 0), std::uint32_t(i), EmulatedImage::Serving::AsIs});
    QTemporaryDir dir;
    // Images 1 to 3 already exist in the folder; image 4 does not, so it never raises a question.
    for (int i : {1, 2, 3}) {
        QFile old(dir.filePath(downloadFileName(DownloadCamera::RSeries, i)));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    Camera camera(images);
    QList<int> asked;
    QStringList details;
    DownloadRun run;
    run.first = 1;
    run.last = 4;
    run.folder = dir.path();
    // Skip for image 1 and OverwriteAll for the next question; after OverwriteAll the loop asks no
    // more.
    run.askOverwrite = [&](int image, const QString &, const QString &detail) {
        asked << image;
        details << detail;
        return image == 1 ? OverwriteAnswer::Skip : OverwriteAnswer::OverwriteAll;
    };
    const DownloadOutcome outcome = downloadRange(camera.download, DownloadCamera::RSeries, run);
    EXPECT_EQ(asked, (QList<int>{1, 2}));    // no question after "overwrite all"
    // The detail shown with the question begins with the camera image's size, 3001.
    EXPECT_EQ(details.value(0), "3001 1 1"); // the image information shown with the question
    // 3 copies: images 2 and 3 overwritten, image 4 new; image 1 was skipped.
    EXPECT_EQ(outcome.copied, 3);
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(readFile(dir.filePath("IMAGE001.IRI")), "old");
    EXPECT_EQ(readFile(dir.filePath("IMAGE003.IRI")), images[2].bytes);
    // The message is string 207 with the count and the folder in native separators.
    EXPECT_EQ(outcome.message, tv::core::appString(207).replace("%d", "3").replace(
                                   "%s", QDir::toNativeSeparators(dir.path())));

    // Cancel stops the loop; what was copied stays and the count is reported.
    run.askOverwrite = [](int, const QString &, const QString &) { return OverwriteAnswer::Cancel; };
    const DownloadOutcome cancelled = downloadRange(camera.download, DownloadCamera::RSeries, run);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.copied, 0);
}

TEST(CameraDownload, EraseClockAndTheR8FlowNames)
{
    // Camera numbers 17 and 42 at positions 1 and 2: the saved names use the camera's number, not
    // the position in the range.
    Camera camera({{cameraFile(2000, 2, 0), 17, EmulatedImage::Serving::AsIs},
                   {cameraFile(2100, 2, 0), 42, EmulatedImage::Serving::AsIs}},
                  DownloadCamera::R8);
    // count() yields a wrapped value that is dereferenced without a check, so a failed count would
    // make this test invalid rather than fail cleanly.
    EXPECT_EQ(*camera.download.count(), 2u);
    QTemporaryDir dir;
    DownloadRun run;
    run.first = 1;
    run.last = 2;
    run.folder = dir.path();
    const DownloadOutcome outcome = downloadRange(camera.download, DownloadCamera::R8, run);
    EXPECT_EQ(outcome.copied, 2);
    EXPECT_TRUE(QFile::exists(dir.filePath("IR000017.jpg")));
    EXPECT_TRUE(QFile::exists(dir.filePath("IR000042.jpg")));
    // The summary names the camera line, here R8.
    EXPECT_TRUE(outcome.message.startsWith("2 file(s) was read from R8.")) << outcome.message.toStdString();

    const QDateTime now(QDate(2027, 1, 31), QTime(23, 59, 58));
    ASSERT_TRUE(camera.download.setClock(now));
    // The emulator stores the clock it was sent, so this checks the whole round trip through
    // clockBlock.
    EXPECT_EQ(camera.device->clock(), now);
    ASSERT_TRUE(camera.download.erase());
    // Erase clears the camera, so a fresh count reads 0.
    EXPECT_EQ(*camera.download.count(), 0u);
}

TEST(CameraDownload, ACablePulledMidTransferEndsTheLoopWithNoHalfFile)
{
    Camera camera({{cameraFile(150000, 1, 4), 1, EmulatedImage::Serving::AsIs},
                   {cameraFile(4000, 1, 4), 2, EmulatedImage::Serving::AsIs}});
    // The link breaks after 70000 bytes, inside image 1's second 64 KiB chunk (65536 < 70000 <
    // 131072).
    camera.device->unplugDuringTransfer(70000);
    QTemporaryDir dir;
    DownloadRun run;
    run.first = 1;
    run.last = 2;
    run.folder = dir.path();
    const DownloadOutcome outcome = downloadRange(camera.download, DownloadCamera::RSeries, run);
    EXPECT_TRUE(outcome.failed);
    // Image 1 broke mid-transfer and the loop stopped there, so image 2 was never copied either.
    EXPECT_EQ(outcome.copied, 0);
    // The outcome's message ends with string 205.
    EXPECT_TRUE(outcome.message.endsWith(tv::core::appString(205))) << outcome.message.toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
