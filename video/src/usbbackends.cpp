/*
 * Drives USB thermal cameras of several families through a UsbLink. Open sends a start block,
 * checks for "OK" answers, may read a temperature table, then starts an acquisition thread. The
 * thread runs until Close or a link failure and alternates sending queued commands with
 * readsPerLoop reads. Each read lands just after a carry area that holds the tail of the previous
 * read, so marker searches can span two reads. For families with short blocks, the bytes go
 * straight to deliver while watchMarkers looks for marker lines that can satisfy
 * waitForAcknowledgement. Other families realign to the frame marker, and the RV8 also cuts short
 * frames at line markers. Queued commands are shared under m_commandMutex, and acknowledgement and
 * diagnostic state under m_ackMutex with the m_ackSeen condition variable.
 */
#include "thermavist/video/usbbackends.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/video/modelsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace tv::video {

namespace {

// watchMarkers accepts this sequence only at even stream positions.
constexpr std::uint8_t kStartMarker[] = {0x00, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x7F};
// Checked only at kRv8Step intervals that share m_alignAt's remainder.
constexpr std::uint8_t kLineMarker[] = {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
// Sent by Open as the start command and answered with "OK".
constexpr std::uint8_t kOpenBlock[] = {0x08, 0x10};
// Sent by run when the thread stops, just before the link closes.
constexpr std::uint8_t kCloseBlock[] = {0x09, 0x29, 0x01, 0x02};

// Bytes of a QA104/QA105 marker line the watch reads: the marker, the
// inverted-data bytes 10 and 11, the answer at 32 to 37.
constexpr std::size_t kAnswerEnd = 38;
// What the watch keeps of one read for the next: a marker line may straddle two reads.
constexpr std::size_t kCarry = 64;
// Cap on the diagnostic text collected during waits. Markers beyond it are only counted.
constexpr std::size_t kDiagnosticCapacity = 64 * 1024;
// Spacing of the positions where watchLineMarkers looks for kLineMarker.
constexpr std::size_t kRv8Step = 1024;

constexpr UsbFamily kRV8{"Ezusb-0", 55808, 1, false, false, 0, {}};
constexpr UsbFamily kR8{"r8_usb", 40960, 2, true, false, 0, {}};
constexpr UsbFamily kD9{"r8_usb", 112640, 1, true, false, 0, {}};
// The two model bytes every acknowledgement of the camera carries.
constexpr UsbFamily kQA104{"Ezusb-", 131072, 1, false, true, 640, {0x01, 0x04}};
constexpr UsbFamily kQA105{"Ezusb-", 131072, 1, false, true, 768, {0x01, 0x05}};

const UsbFamily &familyOf(const CameraModel &model)
{
    // A model given by mistake gets R8's; Open then fails on its layout.
    const UsbFamily *family = usbFamilyOf(model.code);
    return family ? *family : kR8;
}

const FrameLayout &layoutOf(const CameraModel &model)
{
    const FrameLayout *layout = frameLayoutFor(model.code);
    // A model code with no layout of its own gets the R8 layout.
    return layout ? *layout : *frameLayoutFor("R8");
}

// The answer code of each acknowledgement type.
int answerCodeOf(int answerType)
{
    switch (answerType) {
    case 0: return 0x42;
    case 1: return 0x41;
    case 2: return 0x44;
    // Any other answer type gives -1, which waitForAcknowledgement turns down.
    default: return -1;
    }
}

// 09 29 a b [c d] of the command codes 1 to 7; the count of bytes.
std::size_t commandBlockOf(int code, std::array<std::uint8_t, 6> &block)
{
    // a b (c d) of each code; codes 5 and 6 share their bytes.
    static constexpr std::array<std::array<std::uint8_t, 5>, 8> kCodes = {{
        {0, 0, 0, 0, 0},
        {0x00, 0x04, 0, 0, 2},
        {0x00, 0x03, 0, 0, 2},
        {0x00, 0x05, 0x01, 0x00, 4},
        {0x00, 0x01, 0, 0, 2},
        {0x01, 0x08, 0, 0, 2},
        {0x01, 0x08, 0, 0, 2},
        {0x00, 0x05, 0x00, 0x00, 4},
    }};
    // A code outside 1 to 7 leaves block untouched and returns 0, which sendPending takes as
    // nothing to send.
    if (code < 1 || code > 7)
        return 0;
    // Row 0 is unused, so the row index equals the command code.
    const auto &c = kCodes[std::size_t(code)];
    block = {0x09, 0x29, c[0], c[1], c[2], c[3]};
    // The count covers the two leading bytes plus the row's own count. Code 1 gives 09 29 00 04,
    // four bytes; code 3 gives 09 29 00 05 01 00, six bytes.
    return 2 + std::size_t(c[4]);
}

void raiseThreadPriority()
{
#ifdef __linux__
    // Above normal where the system lets us; an ordinary user is refused, and that is fine.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), -5);
#endif
}

void appendHex(std::string &text, std::uint8_t byte)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    text += ' ';
    text += kDigits[byte >> 4];
    // Appends a space and two uppercase hex digits, so 0x3F adds " 3F".
    text += kDigits[byte & 15];
}

} // namespace

const UsbFamily *usbFamilyOf(std::string_view modelCode)
{
    if (modelCode == "RV8")
        return &kRV8;
    // S3 shares R8's family.
    if (modelCode == "R8" || modelCode == "S3")
        return &kR8;
    if (modelCode == "D9")
        return &kD9;
    if (modelCode == "QA104")
        return &kQA104;
    if (modelCode == "QA105")
        return &kQA105;
    return nullptr;
}

bool isUsbModel(const CameraModel &model)
{
    // The link kind must be USB and the code a known family; either alone is not enough.
    return model.link == CameraLinkKind::Usb && usbFamilyOf(model.code) != nullptr;
}

// With a factory, Open creates a new link each time and Close drops it again.
UsbBackEnd::UsbBackEnd(const CameraModel &model, const LinkFactory &links, QString settingsFile,
                       Options options)
    : AcquisitionBackEnd(model, layoutOf(model)), m_family(familyOf(model)), m_links(&links),
      m_settingsFile(std::move(settingsFile)), m_options(std::move(options))
{}

// An injected link is kept across Close, so the same link is reopened.
UsbBackEnd::UsbBackEnd(const CameraModel &model, std::unique_ptr<UsbLink> link, Options options)
    : AcquisitionBackEnd(model, layoutOf(model)), m_family(familyOf(model)), m_options(std::move(options)),
      m_link(std::move(link))
{}

UsbBackEnd::~UsbBackEnd()
{
    Close();
}

std::string UsbBackEnd::named(const std::string &reason) const
{
    std::string link(m_family.linkName);
    // For families with short blocks, the link name gets a number: the link index on a QA105 and 0
    // otherwise. A QA104 link is named "Ezusb-0".
    if (m_family.shortBlocks)
        link += std::to_string(model().code == "QA105" ? m_options.linkIndex : 0);
    return std::string(model().code) + " camera (USB " + link + "): " + reason;
}

void UsbBackEnd::setTableHandler(std::function<void(std::span<const std::uint16_t>)> handler)
{
    m_tableHandler = std::move(handler);
}

QString UsbBackEnd::diagnosticFile() const
{
    // An empty result means no diagnostic file is written.
    if (!m_family.shortBlocks || !m_options.diagnostics)
        return {};
    QString folder = m_options.diagnosticFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("reInfo.txt"));
}

std::uint64_t UsbBackEnd::skippedBytes() const
{
    // The D9 sends 4096 bytes behind each frame's advance; they are no loss.
    const std::uint64_t gap =
        layout().frameLength > layout().advance ? layout().frameLength - layout().advance : 0;
    const std::int64_t frames = framesCut();
    const std::uint64_t normal = std::uint64_t(std::max<std::int64_t>(frames, 0)) * gap;
    const std::uint64_t passed = bytesPassedOver();
    return (passed > normal ? passed - normal : 0) + m_truncatedBytes;
}

bool UsbBackEnd::Open()
{
    if (m_open)
        return true;
    // A thread that ended by itself through fail is still joinable, so Close joins it before the
    // new start.
    if (m_thread.joinable())
        Close();
    m_error.clear();
    if (!usbFamilyOf(model().code)) {
        m_error = named("not a USB camera");
        return false;
    }
    if (m_links) {
        const QString code = QString::fromLatin1(model().code.data(), qsizetype(model().code.size()));
        QString linkName = QString::fromLatin1(m_family.linkName.data(), qsizetype(m_family.linkName.size()));
        if (m_family.shortBlocks)
            linkName += QString::number(model().code == "QA105" ? m_options.linkIndex : 0);
        auto link = m_links->usbLink(LinkRequest{code, m_settingsFile, m_options.linkIndex, linkName});
        if (!link) {
            m_error = named(link.error());
            return false;
        }
        // A factory link replaces whatever link was held. m_linkFromFactory lets Close release it.
        m_link = std::move(link).value();
        m_linkFromFactory = true;
    }
    if (!m_link) {
        m_error = named("no link");
        return false;
    }
    if (auto status = m_link->open(); !status) {
        m_error = named(status.error());
        return false;
    }
    // Sized once: the acquisition thread reads into it without allocating.
    m_read.assign(kCarry + std::max(m_family.readSize, kAnswerBytes), 0);
    const auto failOpen = [this](const std::string &reason) {
        m_error = named(reason);
        m_link->close();
        return false;
    };
    if (auto status = m_link->sendCommand(kOpenBlock); !status)
        return failOpen("the start command: " + status.error());
    // readAnswer leaves m_error without the camera prefix, and failOpen adds it.
    if (!readAnswer("the start command"))
        return failOpen(m_error);
    // The table is followed by its own "OK" answer. The handler runs on the calling thread before
    // acquisition starts.
    if (m_family.tableAtOpen) {
        if (!readTable())
            return failOpen(m_error);
        if (!readAnswer("the temperature table"))
            return failOpen(m_error);
        if (m_tableHandler)
            m_tableHandler(m_table);
    }

    // Bytes left from before an unplug would be taken for the start of a frame.
    dropReceived();
    // Stream positions and counters restart at zero for the new stream, because realign and the
    // marker watches compare against them.
    m_carry = 0;
    m_streamAt = 0;
    m_alignAt = 0;
    m_bytesSinceFrame = 0;
    m_sawLineMarker = false;
    m_markersSeen = 0;
    m_pendingCode = 0;
    m_blockCount = 0;
    if (m_options.diagnostics && m_family.shortBlocks)
        m_diagnosticLines.reserve(kDiagnosticCapacity);
    {
        std::lock_guard guard(m_lock);
        m_open = true;
    }
    // m_stop is cleared and m_running set before the thread starts, so commands queued right after
    // Open are accepted.
    m_stop = false;
    m_running = true;
    m_thread = std::thread([this] { run(); });
    return true;
}

bool UsbBackEnd::readAnswer(const char *what)
{
    // Answers are read into m_read past the carry. That is safe because the acquisition thread is
    // not running yet.
    const std::span<std::uint8_t> answer(m_read.data() + kCarry, kAnswerBytes);
    auto got = m_link->readData(answer);
    if (!got) {
        m_error = std::string("the answer to ") + what + ": " + got.error();
        return false;
    }
    // Only the first two bytes are checked; anything after "OK" is ignored.
    if (*got < 2 || answer[0] != 'O' || answer[1] != 'K') {
        m_error = std::string("the camera did not answer OK to ") + what;
        return false;
    }
    return true;
}

bool UsbBackEnd::readTable()
{
    // The camera always sends all five blocks; the alternate mode keeps only
    // what its smaller table holds and drops the rest instead of writing past it.
    const std::size_t keep = 10 * (m_options.alternateTableMode ? 4096 : 12288);
    std::vector<std::uint8_t> bytes(keep);
    std::size_t stored = 0;
    const std::span<std::uint8_t> chunk(m_read.data() + kCarry, kTableReadBytes);
    for (std::size_t block = 0; block < kTableBlocks; ++block) {
        for (std::size_t done = 0; done < kTableBlockBytes;) {
            // Each read asks for at most what is left of the current block, so a read never
            // crosses a block boundary.
            auto got = m_link->readData(chunk.first(std::min(kTableReadBytes, kTableBlockBytes - done)));
            if (!got) {
                m_error =
                    "reading the temperature table (block " + std::to_string(block + 1) + "): " + got.error();
                return false;
            }
            if (*got == 0) {
                m_error = "the temperature table ended after " +
                          std::to_string(block * kTableBlockBytes + done) + " of " +
                          std::to_string(kTableBlocks * kTableBlockBytes) + " bytes";
                return false;
            }
            // Once keep bytes are stored, further bytes are still read but discarded. done still
            // advances by the full count, so the block accounting stays right.
            const std::size_t take = std::min(*got, keep - stored);
            std::memcpy(bytes.data() + stored, chunk.data(), take);
            stored += take;
            done += *got;
        }
    }
    m_table.resize(keep / 2);
    for (std::size_t i = 0; i < m_table.size(); ++i)
        m_table[i] = std::uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return true;
}

void UsbBackEnd::Close()
{
    // With a thread, the link is closed by run as it exits. Without one, Close closes it here.
    if (m_thread.joinable()) {
        m_stop = true;
        if (m_thread.get_id() == std::this_thread::get_id())
            return; // from the device-error handler: the thread ends by itself
        m_thread.join();
    } else if (m_link && m_link->isOpen()) {
        m_link->close();
    }
    {
        // Ends any waitForAcknowledgement at once; it then returns false unless an answer was
        // already seen.
        std::lock_guard lock(m_ackMutex);
        m_waitActive = false;
    }
    m_ackSeen.notify_all();
    if (m_linkFromFactory)
        m_link.reset();
    std::lock_guard guard(m_lock);
    m_open = false;
}

void UsbBackEnd::run()
{
    raiseThreadPriority();
    while (!m_stop) {
        if (!sendPending())
            return;
        for (int i = 0; i < m_family.readsPerLoop && !m_stop; ++i) {
            if (!readPass())
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The camera stops streaming before the link goes; a dead link refuses, which changes nothing.
    (void)m_link->sendCommand(kCloseBlock);
    m_link->close();
    m_running = false;
}

void UsbBackEnd::fail(const std::string &reason)
{
    // exchange reports whether Close had already set m_stop. That tells a failure caused by
    // shutdown apart from a real device error.
    const bool closing = m_stop.exchange(true);
    m_link->close();
    m_running = false;
    {
        std::lock_guard lock(m_ackMutex);
        m_waitActive = false;
    }
    m_ackSeen.notify_all();
    // A read that fails because Close stopped a stalled camera is no device error.
    if (closing)
        return;
    // The recording ends complete before anyone is told.
    StopRecord();
    reportDeviceError(QString::fromStdString(named(reason)));
}

bool UsbBackEnd::sendPending()
{
    // At most one command code and one block are taken per pass. They are copied under the lock
    // and sent outside it, so queueing threads never wait on a USB transfer.
    std::array<std::uint8_t, 6> command{};
    std::size_t commandBytes = 0;
    std::size_t blockBytes = 0;
    std::array<std::uint8_t, UsbLink::kMaxCommandBlock> block;
    {
        std::lock_guard lock(m_commandMutex);
        if (m_pendingCode != 0) {
            commandBytes = commandBlockOf(m_pendingCode, command);
            m_pendingCode = 0;
        }
        if (m_blockCount > 0) {
            blockBytes = m_blockSizes[m_blockHead];
            std::memcpy(block.data(), m_blocks[m_blockHead].data(), blockBytes);
            // m_blocks is a ring buffer: the head advances modulo its size as each block is taken.
            m_blockHead = (m_blockHead + 1) % m_blocks.size();
            --m_blockCount;
        }
    }
    if (commandBytes > 0) {
        if (auto status = m_link->sendCommand({command.data(), commandBytes}); !status) {
            fail("sending a command: " + status.error());
            return false;
        }
        ++m_commandsSent;
    }
    if (blockBytes > 0) {
        if (auto status = m_link->sendCommand({block.data(), blockBytes}); !status) {
            fail("sending a command block: " + status.error());
            return false;
        }
        ++m_commandsSent;
        // m_blocksSent is updated under m_ackMutex because noteMarker compares it with
        // m_waitTarget under that lock.
        std::lock_guard lock(m_ackMutex);
        ++m_blocksSent;
    }
    return true;
}

bool UsbBackEnd::readPass()
{
    std::uint8_t *into = m_read.data() + kCarry;
    auto got = m_link->readData({into, m_family.readSize});
    if (!got) {
        fail("reading: " + got.error());
        return false;
    }
    const std::size_t count = *got;
    // An empty read changes no stream state.
    if (count == 0)
        return true;
    m_bytesRead += count;
    const std::int64_t framesBefore = framesCut();
    if (m_family.shortBlocks) {
        watchMarkers(count);
        deliver({into, count});
    } else {
        const std::size_t from = realign(count);
        if (model().code == "RV8")
            watchLineMarkers(from, count - from);
        else
            deliver({into + from, count - from});
    }
    // Counts the bytes read since a frame was last cut. realign uses this count to decide when the
    // steps are lost.
    m_bytesSinceFrame = framesCut() > framesBefore ? 0 : m_bytesSinceFrame + count;
    // Keep the tail for a marker line that continues in the next read.
    const std::size_t keep = std::min(kCarry, m_carry + count);
    std::memmove(m_read.data() + kCarry - keep, into + count - keep, keep);
    m_carry = keep;
    m_streamAt += count;
    return true;
}

std::size_t UsbBackEnd::realign(std::size_t count)
{
    // Frames are searched on steps from the start of the stream. Bytes lost in
    // transit move every later marker off them, and no frame would ever be
    // found again: after two frames' worth without one, the next marker found
    // anywhere sets the steps anew.
    const std::size_t step = std::max<std::size_t>(layout().step, 1);
    // With a step of 1, every position is on a step, so no realignment is needed.
    if (m_bytesSinceFrame <= 2 * layout().frameLength + m_family.readSize || step == 1)
        return 0;
    const std::uint8_t *into = m_read.data() + kCarry;
    const auto marker = layout().marker;
    const std::uint8_t *found = std::search(into, into + count, marker.begin(), marker.end());
    if (found == into + count)
        return 0;
    const std::size_t at = std::size_t(found - into);
    // A marker that lies on the current steps means the alignment still holds.
    if ((m_streamAt + at) % step == m_alignAt % step)
        return 0;
    // The bytes before the marker are delivered and then dropReceived runs. The returned offset
    // makes readPass deliver the rest, starting at the marker.
    deliver({into, at});
    dropReceived();
    // Sets the new step phase. With a step of 1024 and a marker at stream position 5000, later
    // frames are looked for where position % 1024 is 904.
    m_alignAt = m_streamAt + at;
    m_bytesSinceFrame = 0;
    ++m_realignments;
    return at;
}

void UsbBackEnd::watchMarkers(std::size_t count)
{
    // Markers lie at even stream positions; the region starts with the carry.
    const std::uint8_t *region = m_read.data() + kCarry - m_carry;
    const std::size_t size = m_carry + count;
    const std::uint64_t regionAt = m_streamAt - m_carry;
    if (size < kAnswerEnd)
        return;
    // last is the final start position whose kAnswerEnd bytes all fit in the region.
    const std::size_t last = size - kAnswerEnd;
    // Positions before the carry's end that could hold a whole line were watched last time.
    std::size_t i = m_carry >= kAnswerEnd ? m_carry - kAnswerEnd + 1 : 0;
    while (i <= last) {
        // memchr jumps to the next 0x00 byte, the first byte of kStartMarker, as the next
        // candidate position.
        const void *zero = std::memchr(region + i, 0x00, last - i + 1);
        if (!zero)
            break;
        i = std::size_t(static_cast<const std::uint8_t *>(zero) - region);
        if (((regionAt + i) & 1) == 0 && std::memcmp(region + i, kStartMarker, sizeof kStartMarker) == 0) {
            noteMarker(region + i);
            // Skipping past the matched marker means its own bytes are never taken for another
            // marker.
            i += sizeof kStartMarker;
        } else {
            ++i;
        }
    }
}

void UsbBackEnd::noteMarker(const std::uint8_t *marker)
{
    ++m_markersSeen;
    if (marker[10] == 0x3C && marker[11] == 0x75)
        m_inverted = true;
    // Bytes 32 to 36 must match a fixed pattern that includes the family's model bytes, and byte
    // 37 holds the answer code.
    const bool answer = marker[32] == 0xFF && marker[33] == 0x7F && marker[34] == m_family.modelBytes[0] &&
                        marker[35] == m_family.modelBytes[1] && marker[36] == 0x00;
    std::lock_guard lock(m_ackMutex);
    // Between waits, markers are only counted and checked for inversion. Nothing is logged or
    // matched.
    if (!m_waitActive)
        return;
    if (m_logging) {
        // 48 bytes bound one line: at most 20 digits, six three-character hex groups and a
        // newline.
        if (m_diagnosticLines.size() + 48 <= kDiagnosticCapacity) {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, m_markersSeen).ptr;
            m_diagnosticLines.append(digits, std::size_t(end - digits));
            for (std::size_t k = 32; k < kAnswerEnd; ++k)
                appendHex(m_diagnosticLines, marker[k]);
            m_diagnosticLines += '\n';
        } else {
            ++m_unloggedMarkers;
        }
    }
    // Requiring m_blocksSent >= m_waitTarget means the answer must come after every block that was
    // queued before the wait began has been sent.
    if (answer && marker[37] == m_waitCode && m_blocksSent >= m_waitTarget) {
        m_waitMet = true;
        m_ackSeen.notify_all();
    }
}

void UsbBackEnd::watchLineMarkers(std::size_t from, std::size_t count)
{
    // RV8 frames carry no end marker: a marker before a frame's end means the
    // frame was cut short, and the cutter would fill it up with the next one.
    std::uint8_t *into = m_read.data() + kCarry + from;
    const std::uint64_t streamAt = m_streamAt + from;
    std::size_t delivered = 0;
    // First position at or after streamAt with the same remainder mod 1024 as m_alignAt. With
    // m_alignAt 100 and streamAt 5000, that is 5000 + (100 + 1024 - 904) % 1024 = 5220, and 5220 %
    // 1024 = 100.
    const std::uint64_t firstAligned =
        streamAt + (m_alignAt % kRv8Step + kRv8Step - streamAt % kRv8Step) % kRv8Step;
    for (std::uint64_t at = firstAligned; at + sizeof kLineMarker <= streamAt + count; at += kRv8Step) {
        const std::size_t local = std::size_t(at - streamAt);
        if (std::memcmp(into + local, kLineMarker, sizeof kLineMarker) != 0)
            continue;
        // A marker closer than frameLength to the previous one means that frame was cut short. Its
        // bytes up to the marker are delivered, dropReceived runs, and the shortfall is counted
        // for skippedBytes.
        if (m_sawLineMarker && at - m_lastLineMarker < layout().frameLength) {
            deliver({into + delivered, local - delivered});
            delivered = local;
            dropReceived();
            ++m_truncatedFrames;
            m_truncatedBytes += at - m_lastLineMarker;
        }
        m_sawLineMarker = true;
        m_lastLineMarker = at;
    }
    deliver({into + delivered, count - delivered});
}

bool UsbBackEnd::queueCommand(int code)
{
    // Command codes are for families without short blocks and only while the thread runs. A new
    // code replaces one not yet sent.
    if (m_family.shortBlocks || code < 1 || code > 7 || !m_running)
        return false;
    std::lock_guard lock(m_commandMutex);
    m_pendingCode = code;
    return true;
}

bool UsbBackEnd::queueBlock(std::span<const std::uint8_t> block)
{
    if (!m_family.shortBlocks || block.empty() || block.size() > UsbLink::kMaxCommandBlock || !m_running)
        return false;
    std::lock_guard lock(m_commandMutex);
    // A full ring refuses the block instead of overwriting one not yet sent.
    if (m_blockCount == m_blocks.size())
        return false;
    const std::size_t at = (m_blockHead + m_blockCount) % m_blocks.size();
    std::memcpy(m_blocks[at].data(), block.data(), block.size());
    m_blockSizes[at] = block.size();
    ++m_blockCount;
    // m_blocksQueued only ever grows. waitForAcknowledgement takes it as the number of blocks that
    // must be sent before an answer counts.
    ++m_blocksQueued;
    return true;
}

bool UsbBackEnd::calibrate()
{
    return m_family.shortBlocks ? queueBlock(kCalibrateBlock) : queueCommand(CalibrateCode);
}

bool UsbBackEnd::FocusFirstDirection()
{
    return m_family.shortBlocks ? queueBlock(kFocusOneWayBlock) : queueCommand(FocusFirstDirectionCode);
}

bool UsbBackEnd::FocusSecondDirection()
{
    return m_family.shortBlocks ? queueBlock(kFocusOtherWayBlock) : queueCommand(FocusSecondDirectionCode);
}

bool UsbBackEnd::FocusStop()
{
    return m_family.shortBlocks ? queueBlock(kFocusStopBlock) : queueCommand(FocusStopCode);
}

bool UsbBackEnd::waitForAcknowledgement(int timeoutMs, int answerType)
{
    const int code = answerCodeOf(answerType);
    if (!m_family.shortBlocks || code < 0 || !m_running)
        return false;
    std::uint64_t target = 0;
    {
        std::lock_guard lock(m_commandMutex);
        // The target is read under m_commandMutex, so it covers exactly the blocks queued before
        // this wait.
        target = m_blocksQueued;
    }
    bool met = false;
    {
        std::unique_lock lock(m_ackMutex);
        m_waitActive = true;
        m_waitCode = code;
        m_waitTarget = target;
        m_waitMet = false;
        m_logging = m_options.diagnostics;
        // Besides a matching answer, Close and fail also end the wait early by clearing
        // m_waitActive or m_running.
        m_ackSeen.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)),
                           [this] { return m_waitMet || !m_waitActive || !m_running; });
        met = m_waitMet;
        m_waitActive = false;
        m_logging = false;
    }
    // Called after every wait and outside m_ackMutex, so the file write never holds up noteMarker.
    flushDiagnostics();
    return met;
}

void UsbBackEnd::flushDiagnostics()
{
    std::string lines;
    std::int64_t unlogged = 0;
    {
        std::lock_guard lock(m_ackMutex);
        if (m_diagnosticLines.empty() && m_unloggedMarkers == 0)
            return;
        lines.assign(m_diagnosticLines);
        m_diagnosticLines.clear();
        unlogged = m_unloggedMarkers;
        m_unloggedMarkers = 0;
    }
    if (unlogged > 0)
        lines += std::to_string(unlogged) + " more markers not logged\n";
    const QString path = diagnosticFile();
    if (path.isEmpty())
        return;
    // The file grows across waits; it is replaced whole so that it is never half written.
    QByteArray text;
    // The new lines are appended by reading the whole old file and writing everything back with
    // core::writeFileAtomically.
    if (QFileInfo::exists(path)) {
        if (auto old = core::readWholeFile(path))
            text = QByteArray(reinterpret_cast<const char *>(old->data()), qsizetype(old->size()));
    }
    text.append(lines.data(), qsizetype(lines.size()));
    QDir().mkpath(QFileInfo(path).absolutePath());
    (void)core::writeFileAtomically(path, text);
}

core::Status startQA104Acquisition(UsbBackEnd &backEnd, const std::function<void(int ms)> &pause)
{
    // Only families with short blocks have acquisition modes.
    if (!backEnd.family().shortBlocks)
        return core::Status::failure(std::string(backEnd.model().code) + " has no acquisition modes");
    if (!backEnd.IsOpen())
        return core::Status::failure(std::string(backEnd.model().code) + " camera is not open");
    backEnd.setAcquisitionMode(1);
    // A given pause callback replaces the 50 ms sleep.
    if (pause)
        pause(50);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // If queueing fails, the camera is left in mode 1.
    if (!backEnd.queueBlock(kCalibrateBlock))
        return core::Status::failure(std::string(backEnd.model().code) + " camera: the calibration block "
                                                                         "could not be queued");
    backEnd.setAcquisitionMode(2);
    return {};
}

bool finishQA104Calibration(UsbBackEnd &backEnd, int timeoutMs)
{
    // Waits for answer type 1, whose code answerCodeOf gives as 0x41.
    return backEnd.waitForAcknowledgement(timeoutMs, 1);
}

BackEndFactory usbBackEndFactory(const LinkFactory &links, QString appFolder, UsbBackEnd::Options options)
{
    // links is captured by reference, so the returned factory must not outlive it. Each call gets
    // the options with its own link index and a settings path for the model.
    return [&links, appFolder = std::move(appFolder), options = std::move(options)](
               const CameraModel &model, int linkIndex) -> std::unique_ptr<CameraDevice> {
        if (!isUsbModel(model))
            return nullptr;
        UsbBackEnd::Options o = options;
        o.linkIndex = linkIndex;
        return std::make_unique<UsbBackEnd>(model, links, modelSettingsPath(appFolder, model), std::move(o));
    };
}

} // namespace tv::video
