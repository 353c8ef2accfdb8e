/*
 * Drives the RV9 camera, either live or from an AVI recording. For a live camera, Open() resolves
 * the address (from the [RV9] Address setting when none was given) and starts a UDP receiver
 * thread. That thread first collects the temperature table and then hands frame bytes to the
 * AcquisitionBackEnd base, which splits them with kRv9Layout. Open() waits for the table, then
 * opens the RTSP picture stream. A picture thread copies each stream picture into a buffer that
 * GetPicture() copies from under m_lock. Thread failures go through failed() or
 * reportDeviceError(), and Close() stops both threads before it sends the stop request and closes
 * the links.
 */
#include "thermavist/video/rv9backend.h"

#include "thermavist/video/modelsettings.h"

#include <QFileInfo>
#include <QHostAddress>

#include <algorithm>
#include <chrono>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

namespace tv::video {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kMarker[] = {0x00, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x7F};
constexpr std::uint8_t kStart[] = {'s', 's', 0};
constexpr std::uint8_t kStop[] = {'s', 't', 'o', 'p', 0};
constexpr std::size_t kLeadingBytes = 1024;
// Each frame splits into a 1024-byte leading part and a slot that covers the rest of the frame.
constexpr std::size_t kSlotBytes = Rv9BackEnd::kFrameBytes - kLeadingBytes;
const QString kDefaultAddress = QStringLiteral("192.168.1.64");

constexpr FrameLayout makeRv9Layout()
{
    FrameLayout l;
    l.family = "RV9";
    l.step = 1;
    l.marker = kMarker;
    l.frameLength = Rv9BackEnd::kFrameBytes;
    l.followingMarker = true;
    l.skipWithoutFollowing = 1;
    // One slot part starts after the leading bytes and spans the rest of the frame. The empty
    // SlotPart and RecordPart entries end their lists.
    l.parts = {SlotPart{kLeadingBytes, kSlotBytes, 0}, SlotPart{}};
    l.slotSize = kSlotBytes;
    l.advance = Rv9BackEnd::kFrameBytes;
    l.record = {RecordPart{0, kLeadingBytes, true}, RecordPart{0, kSlotBytes, false}, RecordPart{}};
    l.receiveCapacity = 18484440;
    l.searchAbove = 4313035;
    return l;
}

const FrameLayout kRv9Layout = makeRv9Layout();

// Above-normal priority where the system lets us; a refusal changes nothing.
void raiseThreadPriority()
{
    (void)setpriority(PRIO_PROCESS, id_t(gettid()), -5);
}

} // namespace

const FrameLayout &rv9FrameLayout()
{
    return kRv9Layout;
}

bool isRv9Recording(const QString &source)
{
    // Recordings are told from addresses only by a case-insensitive ".avi" ending, so "clip.AVI"
    // counts as a recording.
    return source.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive);
}

// An empty or blank Address gives the default address. Otherwise the text must be an AVI path or
// an address QHostAddress accepts, IPv4 or IPv6. The error names the settings file when one is
// known.
core::Result<QString> rv9SourceFrom(const core::PrivateProfile &profile, const QString &sourceFile)
{
    const QString text =
        profile.readString(QStringLiteral("RV9"), QStringLiteral("Address"), QString()).trimmed();
    if (text.isEmpty())
        return kDefaultAddress;
    if (isRv9Recording(text) || QHostAddress().setAddress(text))
        return text;
    return core::Result<QString>::failure(
        (sourceFile.isEmpty() ? std::string("the settings") : sourceFile.toStdString()) + ", [RV9] Address=" +
        text.toStdString() + ": expected the camera's IP address (such as 192.168.1.64) or an AVI recording");
}

QString rv9StreamUrl(const QString &address)
{
    const QHostAddress host(address);
    const QString shown = host.protocol() == QAbstractSocket::IPv6Protocol ? u'[' + address + u']' : address;
    return QStringLiteral("rtsp://%1/PSIA/Streaming/channels/1?videoCodecType=MPEG4").arg(shown);
}

Rv9BackEnd::Rv9BackEnd(const LinkFactory &links, QString settingsFile, QString source, Rv9Options options)
    : AcquisitionBackEnd(*findCameraModel("RV9"), kRv9Layout), m_links(links),
      m_settingsFile(std::move(settingsFile)), m_source(std::move(source)), m_options(std::move(options))
{}

Rv9BackEnd::~Rv9BackEnd()
{
    Close();
}

std::string Rv9BackEnd::named(const std::string &reason) const
{
    const std::string what = m_source.isEmpty() ? std::string() : " " + m_source.toStdString();
    return (m_playsFile ? "RV9 recording" : "RV9 camera") + what + ": " + reason;
}

// Playback of a recording reports its own source type, 2. A live camera keeps the base class's
// value.
int Rv9BackEnd::SourceType() const
{
    return m_playsFile ? 2 : AcquisitionBackEnd::SourceType();
}

bool Rv9BackEnd::Open()
{
    if (m_open)
        return true;
    m_error.clear();
    // An empty source means the address comes from the settings file at each Open(). A source
    // given to the constructor is used as is.
    if (m_source.isEmpty()) {
        auto profile = core::loadProfileFile(m_settingsFile);
        if (!profile) {
            m_error = named(profile.error());
            return false;
        }
        auto source = rv9SourceFrom(*profile, m_settingsFile);
        if (!source) {
            m_error = named(source.error());
            return false;
        }
        m_source = *source;
    }
    m_playsFile = isRv9Recording(m_source);
    m_stop = false;
    // Both picture buffers are zeroed and all picture flags cleared, so a reopen shows nothing
    // from the previous session.
    m_pictureNew.assign(kPictureBytes, 0);
    m_pictureShown.assign(kPictureBytes, 0);
    m_pictureFresh = m_pictureShownValid = m_pictureLost = false;
    // On failure, Close() joins any receiver thread and sends the stop request, leaving no
    // half-open state.
    const bool opened = m_playsFile ? openFile() : openCamera();
    if (!opened) {
        Close();
        return false;
    }
    // The picture thread starts only after the stream is open, because its loop reads from
    // m_stream at once.
    m_pictureThread = std::thread([this] { pictureLoop(); });
    std::lock_guard guard(m_lock);
    m_open = true;
    return true;
}

// Used for both a recording path and a live RTSP URL. The stream link comes from the link factory,
// so emulated links can stand in.
bool Rv9BackEnd::openStream(const QString &url)
{
    auto stream = m_links.streamLink(LinkRequest{QStringLiteral("RV9"), m_settingsFile, 0, {}});
    if (!stream) {
        m_error = named(stream.error());
        return false;
    }
    m_stream = std::move(stream).value();
    StreamOptions options;
    options.size = QSize(kWidth, kHeight);
    options.timeoutMs = m_options.streamTimeoutMs;
    m_url = url;
    if (auto status = m_stream->open(url, options); !status) {
        m_error = named("the picture stream does not open: " + status.error());
        return false;
    }
    return true;
}

bool Rv9BackEnd::openFile()
{
    const QFileInfo file(m_source);
    if (!file.isFile()) {
        m_error = named("the recording does not exist or is not a file");
        return false;
    }
    return openStream(m_source);
}

bool Rv9BackEnd::openCamera()
{
    // The source must parse as an IP address before any link is created.
    if (!QHostAddress().setAddress(m_source)) {
        m_error = named("\"" + m_source.toStdString() + "\" is not an IP address");
        return false;
    }
    auto udp = m_links.udpLink(LinkRequest{QStringLiteral("RV9"), m_settingsFile, 0, {}});
    if (!udp) {
        m_error = named(udp.error());
        return false;
    }
    m_udp = std::move(udp).value();
    if (auto status = m_udp->open(m_source, kPort); !status) {
        m_error = std::string(kRv9NetworkFailure) + "\n" + named(status.error());
        return false;
    }
    m_datagram.assign(kDatagramBytes, 0);
    // The raw table bytes are kept alongside the decoded table, which holds one int16 per byte
    // pair.
    m_tableBytes.assign(kTableBytes, 0);
    m_table.assign(kTableBytes / 2, 0);
    m_tableFill = 0;
    m_tableReady = false;
    {
        // The state is reset under the mutex before the receiver starts, so the wait below cannot
        // see flags left from an earlier open.
        std::lock_guard lock(m_stateMutex);
        m_receiverFailed = false;
        m_receiverError.clear();
    }
    m_receiver = std::thread([this] { receiveLoop(); });
    {
        std::unique_lock lock(m_stateMutex);
        // Waits at most openTimeoutMs for takeDatagram() to finish the table or for failed() to
        // report. stopThreads() also notifies this condition.
        m_stateChanged.wait_for(lock, std::chrono::milliseconds(m_options.openTimeoutMs),
                                [this] { return m_tableReady || m_receiverFailed; });
        if (m_receiverFailed) {
            m_error = m_receiverError;
            return false;
        }
        if (!m_tableReady) {
            m_error = named("no temperature table within " + std::to_string(m_options.openTimeoutMs) +
                            " ms (is the camera on and reachable?)");
            return false;
        }
    }
    // The picture stream is opened only after the table arrived, which shows the camera answers.
    return openStream(rv9StreamUrl(m_source));
}

// Notifying the condition wakes waitFilePeriod(), and interrupt() lets a blocked readPicture()
// return, so both joins finish.
void Rv9BackEnd::stopThreads()
{
    m_stop = true;
    m_stateChanged.notify_all();
    if (m_stream)
        m_stream->interrupt();
    if (m_receiver.joinable())
        m_receiver.join();
    if (m_pictureThread.joinable())
        m_pictureThread.join();
}

void Rv9BackEnd::Close()
{
    // Threads stop first so the receiver is no longer using m_udp when the stop request is sent
    // and the link is closed.
    stopThreads();
    if (m_udp) {
        if (m_udp->isOpen())
            (void)m_udp->send(kStop);
        m_udp->close();
        m_udp.reset();
    }
    if (m_stream) {
        m_stream->close();
        m_stream.reset();
    }
    std::lock_guard guard(m_lock);
    m_open = false;
}

// Called from the receiver thread. While the table is still missing and no failure was recorded,
// openCamera() is waiting and reports the error itself. Any later failure also stops recording and
// reaches the device error report.
void Rv9BackEnd::failed(const std::string &reason)
{
    bool opening = false;
    {
        std::lock_guard lock(m_stateMutex);
        opening = !m_tableReady && !m_receiverFailed;
        m_receiverFailed = true;
        m_receiverError = named(reason);
    }
    m_stateChanged.notify_all();
    if (opening)
        return; // Open says it
    StopRecord();
    reportDeviceError(QString::fromStdString(named(reason)));
}

void Rv9BackEnd::receiveLoop()
{
    raiseThreadPriority();
    // The start request goes out from this thread so that a failure is reported through failed()
    // like any other receiver error.
    if (auto sent = m_udp->send(kStart); !sent) {
        failed("the start request did not go out: " + sent.error());
        return;
    }
    auto lastData = Clock::now();
    auto lastStart = lastData;
    bool anyData = false;
    while (!m_stop) {
        const auto waited = Clock::now();
        auto size = m_udp->receive(m_datagram, m_options.receiveTimeoutMs);
        if (m_stop)
            break;
        const auto now = Clock::now();
        if (size) {
            lastData = now;
            anyData = true;
            ++m_datagrams;
            // Successful datagrams restart the silence timer and skip the checks below.
            takeDatagram({m_datagram.data(), *size});
            continue;
        }
        // Before the table the open time-out decides; after it, silence means the camera is gone.
        const auto silent = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastData).count();
        if (m_tableReady && silent >= m_options.silenceLimitMs) {
            failed("no data for " + std::to_string(silent) + " ms (" + size.error() + ")");
            return;
        }
        // UDP may lose the start request: ask again until the camera answers.
        if (!anyData && now - lastStart >= std::chrono::milliseconds(500)) {
            (void)m_udp->send(kStart);
            lastStart = now;
        }
        // A failure that did not wait (a refused port) must not spin.
        if (now - waited < std::chrono::milliseconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Assembles the table across datagrams, then passes every later byte to deliver(). For example, if
// 100 table bytes are still missing and a 1500-byte datagram arrives, 100 complete the table and
// the remaining 1400 are delivered as frame data.
void Rv9BackEnd::takeDatagram(std::span<const std::uint8_t> datagram)
{
    if (!m_tableReady) {
        const std::size_t take = std::min(kTableBytes - m_tableFill, datagram.size());
        std::memcpy(m_tableBytes.data() + m_tableFill, datagram.data(), take);
        m_tableFill += take;
        datagram = datagram.subspan(take);
        if (m_tableFill == kTableBytes) {
            for (std::size_t i = 0; i < m_table.size(); ++i)
                m_table[i] = std::int16_t(m_tableBytes[2 * i] | (m_tableBytes[2 * i + 1] << 8));
            std::function<void(std::span<const std::int16_t>)> handler;
            {
                std::lock_guard lock(m_stateMutex);
                m_tableReady = true;
                // The handler is copied under the lock and called outside it, so a handler that
                // takes other locks cannot block setTableHandler() or the opener.
                handler = m_tableHandler;
            }
            m_stateChanged.notify_all();
            if (handler)
                handler(m_table);
        }
    }
    // What follows the table in its last datagram is the first frame's beginning.
    if (!datagram.empty())
        deliver(datagram);
}

void Rv9BackEnd::waitFilePeriod()
{
    if (m_options.filePicturePeriodMs <= 0)
        return;
    // An injected wait hook replaces real waiting. Otherwise the wait uses the condition so that
    // stopThreads() ends it early.
    if (m_options.wait) {
        m_options.wait(m_options.filePicturePeriodMs);
        return;
    }
    std::unique_lock lock(m_stateMutex);
    m_stateChanged.wait_for(lock, std::chrono::milliseconds(m_options.filePicturePeriodMs),
                            [this] { return m_stop.load(); });
}

void Rv9BackEnd::pictureLoop()
{
    raiseThreadPriority();
    while (!m_stop) {
        auto picture = m_stream->readPicture();
        if (m_stop)
            break;
        // A recording that reaches its end leaves the last picture showing. A read error, or the
        // end of a live stream, marks the picture lost so GetPicture() returns null. Only the live
        // camera also stops recording.
        if (!picture || picture->endOfStream) {
            if (m_playsFile && picture)
                return; // the recording's last picture stays
            {
                std::lock_guard guard(m_lock);
                m_pictureLost = true;
            }
            const std::string reason = picture ? "the picture stream ended" : picture.error();
            if (m_playsFile) {
                reportDeviceError(QString::fromStdString(named(reason)));
            } else {
                StopRecord();
                reportDeviceError(QString::fromStdString(named(reason)));
            }
            return;
        }
        // Pictures of any other size are dropped without counting.
        if (picture->rgb.size() == kPictureBytes) {
            std::lock_guard guard(m_lock);
            std::memcpy(m_pictureNew.data(), picture->rgb.data(), kPictureBytes);
            m_pictureFresh = true;
            ++m_pictures;
        }
        if (m_playsFile)
            waitFilePeriod();
    }
}

const std::uint8_t *Rv9BackEnd::GetFrame()
{
    if (m_playsFile)
        return m_player ? m_player->GetFrame() : nullptr;
    return AcquisitionBackEnd::GetFrame();
}

const std::uint8_t *Rv9BackEnd::GetPicture()
{
    std::lock_guard guard(m_lock);
    if (m_pictureLost)
        return nullptr;
    // While paused, the new picture stays pending and the last shown picture keeps being returned.
    if (m_pictureFresh && !m_paused) {
        std::memcpy(m_pictureShown.data(), m_pictureNew.data(), kPictureBytes);
        m_pictureFresh = false;
        m_pictureShownValid = true;
    }
    return m_pictureShownValid ? m_pictureShown.data() : nullptr;
}

void Rv9BackEnd::SetPaused(bool paused)
{
    AcquisitionBackEnd::SetPaused(paused);
    if (m_player)
        m_player->SetPaused(paused);
}

// Both accessors return an empty span until the table is complete.
std::span<const std::int16_t> Rv9BackEnd::table() const
{
    if (!m_tableReady)
        return {};
    return m_table;
}

std::span<const std::uint8_t> Rv9BackEnd::tableBytes() const
{
    if (!m_tableReady)
        return {};
    return m_tableBytes;
}

void Rv9BackEnd::setTableHandler(std::function<void(std::span<const std::int16_t>)> handler)
{
    std::lock_guard lock(m_stateMutex);
    m_tableHandler = std::move(handler);
}

void Rv9BackEnd::setRecordingPlayer(std::unique_ptr<CameraDevice> player)
{
    m_player = std::move(player);
}

BackEndFactory rv9BackEndFactory(const LinkFactory &links, QString appFolder, Rv9Options options)
{
    // links is captured by reference, so the LinkFactory must outlive the returned factory. Models
    // other than RV9 get nullptr. The empty source makes Open() read the address from the model's
    // settings file.
    return [&links, appFolder = std::move(appFolder), options](const CameraModel &model,
                                                               int) -> std::unique_ptr<CameraDevice> {
        if (model.code != "RV9")
            return nullptr;
        return std::make_unique<Rv9BackEnd>(links, modelSettingsPath(appFolder, model), QString(), options);
    };
}

} // namespace tv::video
