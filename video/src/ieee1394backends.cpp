/*
 * Drives IEEE 1394 cameras. Open takes its link either from a LinkFactory, using the channel in
 * the model's settings file, or from the constructor, then starts isochronous reception. Each
 * packet is cut into 640-byte lines; onLine follows marker lines to count a frame's lines, drops
 * received data when a frame was cut short, and passes every line on through deliver. Commands go
 * to the camera as single quadlet writes, and Close stops reception before it takes the lock.
 */
#include "thermavist/video/ieee1394backends.h"

#include "thermavist/core/privateprofile.h"
#include "thermavist/video/modelsettings.h"

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace tv::video {

namespace {

// Every packet is cut into lines of this size, the same step the 1394 layouts search on.
constexpr std::size_t kLineBytes = 640;
// Compared with the first bytes of each line to find where a frame starts.
constexpr std::uint8_t kMarkerLine[] = {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};

const FrameLayout &layoutOf(const CameraModel &model)
{
    // Every 1394 model has a layout; QA103's serves a model given by mistake.
    const FrameLayout *layout = frameLayoutFor(model.code);
    return layout ? *layout : *frameLayoutFor("QA103");
}

} // namespace

// Both tests must pass; the factory below builds a back end only for such models.
bool isIeee1394Model(const CameraModel &model)
{
    return model.link == CameraLinkKind::Ieee1394 && frameLayoutFor(model.code) != nullptr;
}

// The link is made later by Open; m_frameLines counts a frame's lines with its marker line: QA102
// (640 + 163840) / 640 = 257.
Ieee1394BackEnd::Ieee1394BackEnd(const CameraModel &model, const LinkFactory &links, QString settingsFile)
    : AcquisitionBackEnd(model, layoutOf(model)), m_links(&links), m_settingsFile(std::move(settingsFile)),
      m_frameLines(layoutOf(model).frameLength / kLineBytes)
{}

// A link handed in here is kept across Close and opened again by Open.
Ieee1394BackEnd::Ieee1394BackEnd(const CameraModel &model, std::unique_ptr<Ieee1394Link> link)
    : AcquisitionBackEnd(model, layoutOf(model)), m_link(std::move(link)),
      m_frameLines(layoutOf(model).frameLength / kLineBytes)
{}

Ieee1394BackEnd::~Ieee1394BackEnd()
{
    Close();
}

std::string Ieee1394BackEnd::named(const std::string &reason) const
{
    return std::string(model().code) + " camera (IEEE 1394): " + reason;
}

// Does nothing while already open. With a factory, each Open reads the channel from the IEEE1394
// section of the settings file and asks for a new link; every failure leaves its reason, prefixed
// by named(), in m_error.
bool Ieee1394BackEnd::Open()
{
    if (m_open)
        return true;
    m_error.clear();
    IsoParameters parameters;
    if (m_links) {
        auto profile = core::loadProfileFile(m_settingsFile);
        if (!profile) {
            m_error = named(profile.error());
            return false;
        }
        auto channel = readLinkSetting(*profile, QStringLiteral("IEEE1394"), QStringLiteral("Channel"), 0, 0,
                                       63, m_settingsFile);
        if (!channel) {
            m_error = named(channel.error());
            return false;
        }
        parameters.channel = *channel;
        const QString code = QString::fromLatin1(model().code.data(), qsizetype(model().code.size()));
        auto link = m_links->ieee1394Link(LinkRequest{code, m_settingsFile, 0, {}});
        if (!link) {
            m_error = named(link.error());
            return false;
        }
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
    // The set-up parameter is the packets of one frame (257 or 242 lines);
    // the kernel keeps eight frames' worth between two wake-ups.
    parameters.bufferPackets = unsigned(std::max(model().isoParameter, 1)) * 8;
    // A new session starts outside any frame, so its first marker is never taken for a cut-short
    // frame.
    m_linesSinceMarker = 0;
    {
        // m_open is set under the lock before reception starts, and cleared again under it if
        // starting fails.
        std::lock_guard guard(m_lock);
        m_open = true;
    }
    auto started = m_link->startIsoReceive(
        parameters, [this](std::span<const std::uint8_t> payload) { onPacket(payload); },
        [this](const std::string &message) { onLinkFailed(message); });
    if (!started) {
        m_error = named(started.error());
        m_link->close();
        std::lock_guard guard(m_lock);
        m_open = false;
        return false;
    }
    return true;
}

void Ieee1394BackEnd::Close()
{
    if (m_link) {
        // Reception stops before the lock is taken: a packet handler may be waiting for it.
        m_link->stopIsoReceive();
        m_link->close();
        // Only a link the factory made is released; the next Open asks for a fresh one.
        if (m_linkFromFactory)
            m_link.reset();
    }
    std::lock_guard guard(m_lock);
    m_open = false;
}

core::Status Ieee1394BackEnd::sendCommand(int code)
{
    // Only the five known codes are written; any other fails before the link is touched.
    if (code != StartImage && code != Range && code != Calibrate && code != FocusNearer &&
        code != FocusFarther)
        return core::Status::failure(named("there is no command " + std::to_string(code)));
    if (!m_link || !m_open)
        return core::Status::failure(named("not open"));
    if (auto status = m_link->writeQuadlet(Ieee1394Link::kCommandAddress, std::uint32_t(code)); !status)
        return core::Status::failure(named("command " + std::to_string(code) + ": " + status.error()));
    return {};
}

bool Ieee1394BackEnd::FocusFirstDirection()
{
    return sendCommand(FocusNearer).ok();
}

bool Ieee1394BackEnd::FocusSecondDirection()
{
    return sendCommand(FocusFarther).ok();
}

bool Ieee1394BackEnd::FocusStop()
{
    // Sends nothing; it only reports whether the back end is open.
    return m_open;
}

void Ieee1394BackEnd::onPacket(std::span<const std::uint8_t> payload)
{
    ++m_packets;
    // The cutter searches on line boundaries; a packet of another size would
    // shift every later marker off them.
    if (payload.empty() || payload.size() % kLineBytes != 0) {
        ++m_droppedPackets;
        return;
    }
    // A 1280-byte packet, for example, becomes two lines.
    for (std::size_t at = 0; at < payload.size(); at += kLineBytes)
        onLine(payload.subspan(at, kLineBytes));
}

void Ieee1394BackEnd::onLine(std::span<const std::uint8_t> line)
{
    if (std::memcmp(line.data(), kMarkerLine, sizeof kMarkerLine) == 0) {
        // A marker before the frame's last line: that frame was cut short, and
        // the cutter would fill it up with the next one.
        if (m_linesSinceMarker > 0) {
            dropReceived();
            ++m_truncatedFrames;
        }
        m_linesSinceMarker = 1;
    } else if (m_linesSinceMarker > 0 && ++m_linesSinceMarker >= m_frameLines) {
        m_linesSinceMarker = 0;
    }
    // Every accepted line is delivered, markers and lines outside a frame included.
    deliver(line);
}

void Ieee1394BackEnd::onLinkFailed(const std::string &message)
{
    // The recording ends complete before anyone is told.
    StopRecord();
    reportDeviceError(QString::fromStdString(named(message)));
}

// Sends Calibrate, waits 50 ms through pause or by sleeping, then sends StartImage; the first
// failure is returned and the later steps are not taken.
core::Status sendQA101StartUp(Ieee1394BackEnd &backEnd, const std::function<void(int ms)> &pause)
{
    if (auto status = backEnd.sendCommand(Ieee1394BackEnd::Calibrate); !status)
        return status;
    if (pause)
        pause(50);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return backEnd.sendCommand(Ieee1394BackEnd::StartImage);
}

BackEndFactory ieee1394BackEndFactory(const LinkFactory &links, QString appFolder)
{
    // links is captured by reference and must outlive the returned factory; the int argument is
    // not used.
    return [&links, appFolder = std::move(appFolder)](const CameraModel &model,
                                                      int) -> std::unique_ptr<CameraDevice> {
        if (!isIeee1394Model(model))
            return nullptr;
        return std::make_unique<Ieee1394BackEnd>(model, links, modelSettingsPath(appFolder, model));
    };
}

} // namespace tv::video
