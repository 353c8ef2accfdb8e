/*
 * Drives a live camera or a played IRV film as one image document. The device is an acquisition,
 * USB or network back end, or an IrvPlayer when playing; it supplies raw frames, and tick decodes
 * each into the image's pixel values, applies the optional correction, updates statistics and
 * renders. The constructor determines the device kind once by dynamic_cast and sets up header,
 * renderer, analysis and recorder factory. QA104/QA105 calibration spans several ticks: calibrate
 * queues the command, calibrationTick waits the configured ticks and finishes it, and parseAndCopy
 * counts the following frames before live mode returns.
 */
#include "thermavist/video/videodocument.h"

#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/documentrender.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/video/acquisition.h"
#include "thermavist/video/autocapture.h"
#include "thermavist/video/curvechoice.h"
#include "thermavist/video/ieee1394backends.h"
#include "thermavist/video/irvplayer.h"
#include "thermavist/video/irvrecorder.h"
#include "thermavist/video/irvwriter.h"
#include "thermavist/video/rv9backend.h"
#include "thermavist/video/rv9recording.h"
#include "thermavist/video/serialcommands.h"
#include "thermavist/video/usbbackends.h"
#include "thermavist/video/videocapture.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace tv::video {

namespace {

bool isQA10x(std::string_view model)
{
    return model == "QA104" || model == "QA105";
}

// A network camera's IRV records through its recording, which also takes
// the pictures; both sides hold one lock.
class Rv9Recorder final : public FrameRecorder {
public:
    // Every call takes the shared lock, the same one renderNetworkPicture holds while adding
    // pictures, so frames and pictures never reach the recording at once.
    explicit Rv9Recorder(std::shared_ptr<Rv9Recording> recording, std::shared_ptr<std::mutex> lock)
        : m_recording(std::move(recording)), m_lock(std::move(lock))
    {}
    int start(const QString &path) override
    {
        std::lock_guard guard(*m_lock);
        return m_recording->start(path, QDateTime::currentDateTime());
    }
    // False only when the recording answers Stopped; every other outcome counts as success.
    bool writeRecord(std::span<const std::uint8_t> record) override
    {
        std::lock_guard guard(*m_lock);
        return m_recording->writeFrame(record).status != IrvFrameOutcome::Status::Stopped;
    }
    void stop() override
    {
        std::lock_guard guard(*m_lock);
        (void)m_recording->stop();
    }

private:
    std::shared_ptr<Rv9Recording> m_recording;
    std::shared_ptr<std::mutex> m_lock;
};

// One mutex for the whole program, created on first use and shared by every Rv9Recorder and
// renderNetworkPicture.
std::shared_ptr<std::mutex> rv9RecordingLock()
{
    static auto lock = std::make_shared<std::mutex>();
    return lock;
}

} // namespace

CVideoDocument::CVideoDocument(const VideoEnvironment &env, std::unique_ptr<CameraDevice> device,
                               CameraSetup setup)
    : CVideoDocument(env, std::move(device), std::move(setup), nullptr, {})
{}

// The other constructor passes no player and no film path here.
CVideoDocument::CVideoDocument(const VideoEnvironment &env, std::unique_ptr<CameraDevice> device,
                               CameraSetup setup, IrvPlayer *player, QString filmPath)
    : m_env(env), m_setup(std::move(setup)), m_device(std::move(device)), m_player(player),
      m_filmPath(std::move(filmPath)), m_image(*env.settings),
      m_render(std::make_shared<analysis::ImageRenderState>(env.appFolder)),
      m_mapping(readLiveMappingSettings(*env.settings))
{
    // m_backEnd and m_usb stay null when the device is not of that type; later code tests them
    // instead of casting again.
    m_backEnd = dynamic_cast<AcquisitionBackEnd *>(m_device.get());
    m_usb = dynamic_cast<UsbBackEnd *>(m_device.get());
    m_networkCamera = dynamic_cast<Rv9BackEnd *>(m_device.get()) != nullptr;
    if (m_backEnd)
        m_frameBytes = m_backEnd->layout().slotSize;
    else if (m_player)
        m_frameBytes = m_player->recordSize();
    // Runs before the header copy below, since it writes the camera table into m_setup.header.
    takeCameraTable();

    core::FrameHeader header = m_setup.header;
    // The window follows the frames: nothing stored may pin it.
    header.displayUpper = header.displayLower = 0;
    header.scaleLimitUpper = header.scaleLimitLower = 0;
    const std::optional<core::ConverterKind> kind =
        m_setup.converter ? std::optional(m_setup.converter->kind()) : std::nullopt;
    m_image.setDecimalPoint(env.decimalPoint);
    m_image.setHeader(header);
    if (modelCode() == "RV9")
        m_image.setModelType(core::ModelType::RV9);
    // A zeroed width * height buffer gives the converter and renderer a frame before the first
    // tick.
    m_image.setPixels(std::vector<std::int16_t>(std::size_t(width()) * std::size_t(height()), 0), kind);
    m_render->setIndexMapper([this](const core::COrvexMfDoc &, std::span<const std::int16_t> ad,
                                    std::span<std::uint8_t> indices) { mapIndices(ad, indices); });
    analysis::InstallRenderer(m_image, m_render);
    analysis::installAnalysis(m_image, env.objectDefaults);
    // The setup counts palettes 1 to 9, the image 0 to 8; out-of-range values are clamped.
    m_image.setPaletteNumber(std::clamp(m_setup.palette, 1, 9) - 1);
    m_image.setModified(false);

    if (UsbBackEnd *usb = m_usb; usb && isQA10x(modelCode()))
        m_acquisitionMode = usb->acquisitionMode() != 0 ? usb->acquisitionMode() : 1;
    m_previousMode = m_acquisitionMode;
    // Opening ends with a calibration ("K01", mode 2): its wait runs from the first ticks.
    m_calibrationPending = isLive() && isQA10x(modelCode()) && m_acquisitionMode == 2;
    if (isLive() && !m_setup.modelFolder.isEmpty()) {
        const QDir folder(m_setup.modelFolder);
        // The correction is turned on only when one of its files exists and Init succeeds for this
        // size.
        m_correctionActive = QFileInfo::exists(folder.filePath(QStringLiteral("K_VC.dat"))) ||
                             QFileInfo::exists(folder.filePath(QStringLiteral("L.dat")));
        if (m_correctionActive)
            m_correctionActive = m_correction.Init(width(), height(), m_setup.modelFolder).ok();
    }
    if (modelCode() == "RV9" && m_backEnd && isLive()) {
        m_rv9Recording = std::make_shared<Rv9Recording>();
        // The table block is computed once here, so later changes to m_cameraTable do not reach
        // the recording.
        m_rv9Recording->irv().setTableSource([table = recordedTableBlock()] { return table; });
        m_backEnd->setRecorderFactory([recording = m_rv9Recording] {
            return std::make_unique<Rv9Recorder>(recording, rv9RecordingLock());
        });
    } else if (m_backEnd) {
        // Recordings of the cameras that send their table carry it for playback.
        std::vector<std::uint8_t> table = recordedTableBlock();
        // An empty table gives the writer no table source.
        m_backEnd->setRecorderFactory(irvRecorderFactory(model().code, {}, [table](IrvWriter &writer) {
            if (!table.empty())
                writer.setTableSource([table] { return table; });
        }));
    }
    m_device->SetRecordEvery(CameraDevice::readRecordEvery(*env.settings));
}

core::Result<std::unique_ptr<CVideoDocument>> CVideoDocument::openFilm(const VideoEnvironment &env,
                                                                       const QString &path)
{
    using Failure = core::Result<std::unique_ptr<CVideoDocument>>;
    auto player = std::make_unique<IrvPlayer>(path);
    if (!player->Open())
        return Failure::failure(player->error());
    const QString code = player->GetModelCode();
    const CameraModel *model = findCameraModel(code.toStdString());
    if (!model)
        return Failure::failure(QFileInfo(path).fileName().toStdString() +
                                ": the recording's camera model \"" + code.toStdString() +
                                "\" is not one this program plays.");
    CameraSetup setup = setUpCameraModel(*model, env.appFolder, *env.settings, player->curveIndex());
    IrvPlayer *raw = player.get();
    return std::unique_ptr<CVideoDocument>(new CVideoDocument(env, std::move(player), std::move(setup), raw,
                                                              QFileInfo(path).absoluteFilePath()));
}

// A running recording is stopped before the device closes.
CVideoDocument::~CVideoDocument()
{
    if (m_device) {
        if (m_device->IsRecording())
            m_device->StopRecord();
        m_device->Close();
    }
}

bool CVideoDocument::isLive() const
{
    return m_device && m_device->IsLive();
}

// Takes the table from the USB back end, the network back end or the film, in that order, and
// keeps it only for models whose table comes from the camera. The USB table's unsigned values are
// copied into signed ones. The header's curve count is capped at 65535.
void CVideoDocument::takeCameraTable()
{
    std::span<const std::int16_t> table;
    std::vector<std::int16_t> usbTable;
    if (UsbBackEnd *usb = m_usb) {
        const std::span<const std::uint16_t> t = usb->temperatureTable();
        usbTable.assign(t.begin(), t.end());
        table = usbTable;
    } else if (auto *rv9 = dynamic_cast<Rv9BackEnd *>(m_device.get())) {
        table = rv9->table();
    } else if (m_player) {
        table = m_player->table();
    }
    if (table.empty() || !m_setup.model->tableFromCamera)
        return;
    m_cameraTable.assign(table.begin(), table.end());
    m_setup.header.CalibrationCurve = m_cameraTable;
    m_setup.header.curveCount = std::uint16_t(std::min<std::size_t>(m_cameraTable.size(), 65535));
}

std::vector<std::uint8_t> CVideoDocument::recordedTableBlock() const
{
    // One table of the camera's: 12288 values (4096 for an R8 in its
    // alternate mode), little-endian as the camera sends them.
    std::size_t values = m_cameraTable.size() == 20480 ? 4096 : 12288;
    if (modelCode() == "RV9")
        values = 32768;
    values = std::min(values, m_cameraTable.size());
    std::vector<std::uint8_t> block(2 * values);
    for (std::size_t i = 0; i < values; ++i) {
        block[2 * i] = std::uint8_t(m_cameraTable[i]);
        block[2 * i + 1] = std::uint8_t(std::uint16_t(m_cameraTable[i]) >> 8);
    }
    return block;
}

// During start-up a manual mapping is switched to automatic just for this call and then back, so
// the user's setting survives.
void CVideoDocument::mapIndices(std::span<const std::int16_t> ad, std::span<std::uint8_t> indices)
{
    // A QA104/QA105 settles for its first ticks after opening: its window
    // follows every frame whatever the gauge says.
    const bool startUp = isLive() && isQA10x(modelCode()) && m_ticks <= kStartUpTicks;
    const bool manual = !m_mapping.autoAdjust();
    if (startUp && manual)
        m_mapping.setAutoAdjust(true);
    m_mapping.map(ad, m_image.displayRange(), m_image.modelType(), indices);
    if (startUp && manual)
        m_mapping.setAutoAdjust(false);
}

// Before the first frame nothing happens; otherwise the Max and Min spots move to the hottest and
// coldest points before every object is recomputed.
void CVideoDocument::recomputeObjects()
{
    if (m_framesShown == 0)
        return;
    if (analysis::SpotObject *max = analysis::findSpot(m_image, "Max"))
        max->setPosition(m_image.statistics().hottest);
    if (analysis::SpotObject *min = analysis::findSpot(m_image, "Min"))
        min->setPosition(m_image.statistics().coldest);
    analysis::recomputeAll(m_image);
}

void CVideoDocument::setDenoise(bool on)
{
    m_render->setDenoiseOn(on);
}

bool CVideoDocument::denoise() const
{
    return m_render->denoiseOn();
}

// Numbers outside 1 to 9 are ignored; the image stores them from 0.
void CVideoDocument::setPalette(int number)
{
    if (number < 1 || number > 9)
        return;
    analysis::LoadPalette(m_image, *m_render, number - 1);
}

int CVideoDocument::palette() const
{
    return m_image.paletteNumber() + 1;
}

// Keeps the mode left behind and passes the new one to a USB back end; other devices only change
// the stored mode.
void CVideoDocument::setAcquisitionMode(int mode)
{
    m_previousMode = m_acquisitionMode;
    m_acquisitionMode = mode;
    if (m_usb)
        m_usb->setAcquisitionMode(mode);
}

// The tick count advances even when no frame comes, which also shortens the QA start-up window in
// mapIndices. The correction runs on the raw values before statistics, so the maximum reflects it.
CVideoDocument::TickOutcome CVideoDocument::tick()
{
    if (m_stopped)
        return TickOutcome::Stopped;
    ++m_ticks;
    const std::uint8_t *frame = m_device->GetFrame();
    if (!frame)
        return TickOutcome::NoFrame;
    if (!parseAndCopy(frame))
        return TickOutcome::Rejected;

    core::TempConverter &converter = *m_image.converter();
    if (m_correctionActive)
        m_correction.Correct(converter.pixels());
    m_image.Statistics();
    // The converter's maximum temperature follows the hottest raw value at the current emissivity.
    converter.setMaxTemp(
        float(converter.CachedTemp(m_image.statistics().maxAD, converter.currentEmissivity())));

    // A live RV9 network camera sends its own picture; a missing one stops the document.
    if (modelCode() == "RV9" && isLive() && m_networkCamera) {
        if (!renderNetworkPicture())
            return TickOutcome::Stopped;
    } else {
        m_image.render();
    }
    // The first frame gets the automatic spots a still image gets when it opens.
    if (++m_framesShown == 1)
        analysis::createAutomaticSpots(m_image, m_env.objectDefaults);
    if (afterRender)
        afterRender();
    return TickOutcome::Rendered;
}

bool CVideoDocument::parseAndCopy(const std::uint8_t *frame)
{
    const bool live = isLive();
    // m_frame views the device's buffer for m_frameBytes bytes and is kept for captureWith.
    m_frame = {frame, m_frameBytes};
    m_decoded = decodeFrame(modelCode(), live, m_frame, width());
    if (!m_decoded.accepted)
        return false;
    // Live frames are numbered by counting; a film frame takes the player's position.
    m_playedFrame = live || !m_player ? m_playedFrame + 1 : m_player->position();
    // The camera states its own conversion factor: the converter follows it.
    if (m_decoded.gainConstant != 0 && m_decoded.gainConstant != m_image.header().GainConstant) {
        m_image.editHeader().GainConstant = m_decoded.gainConstant;
        m_image.converter()->Prepare(m_image.header());
    }

    std::vector<std::int16_t> &values = m_image.converter()->pixels();
    // An image offset at or past the frame's end gives empty data to decode.
    const std::span<const std::uint8_t> data = m_decoded.imageOffset < m_frame.size()
                                                   ? m_frame.subspan(m_decoded.imageOffset)
                                                   : std::span<const std::uint8_t>{};
    decodeFrameValues(frameValueCoding(modelCode()), data, values);
    // In played S3 and D9 films the first two values are overwritten with the third.
    if (!live && (modelCode() == "S3" || modelCode() == "D9") && values.size() > 2)
        values[0] = values[1] = values[2];
    if (live && isQA10x(modelCode()))
        countCalibrationWait();
    return true;
}

// Runs on each accepted live QA frame while in mode 2 with the counter at 0 or more. After
// calibrationTick sets it to 0, frames 3, 6, 9, 12 and 15 each queue a continue block. Frame 16
// restores mode 1 and parks the counter at -1.
void CVideoDocument::countCalibrationWait()
{
    if (m_acquisitionMode != 2 || m_waitCounter < 0)
        return;
    ++m_waitCounter;
    if (m_waitCounter >= 16) {
        setAcquisitionMode(1);
        m_waitCounter = -1;
        return;
    }
    if (m_waitCounter % 3 == 0) {
        if (m_usb)
            m_usb->queueBlock(kContinueBlock);
    }
}

// A missing picture enters the stop state and returns false. Otherwise source row 0 lands in
// picture row h - 1, with red and blue swapped.
bool CVideoDocument::renderNetworkPicture()
{
    const std::uint8_t *rgb = m_device->GetPicture();
    if (!rgb) {
        enterStopState();
        return false;
    }
    const int w = Rv9BackEnd::kWidth, h = Rv9BackEnd::kHeight;
    if (m_networkPicture.isNull())
        m_networkPicture = core::Picture(w, h);
    std::uint8_t *out = m_networkPicture.bytes().data();
    const std::size_t stride = m_networkPicture.stride();
    // The stream's rows run top-down in red, green, blue; pictures bottom-up in blue, green, red.
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *src = rgb + std::size_t(y) * std::size_t(w) * 3;
        std::uint8_t *dst = out + std::size_t(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            dst[3 * x] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        }
    }
    // While recording, pictures go to the RV9 recording under the shared lock; m_rv9Pictures
    // counts the ones it accepted.
    if (m_rv9Recording && m_device->IsRecording()) {
        std::lock_guard guard(*rv9RecordingLock());
        if (m_rv9Recording->writePicture({out, stride * std::size_t(h)}))
            ++m_rv9Pictures;
    }
    m_image.setRenderedPicture(m_networkPicture);
    return true;
}

// Closes the device, so every later tick returns Stopped without touching it.
void CVideoDocument::enterStopState()
{
    m_stopped = true;
    m_device->Close();
    if (message)
        message(core::appString(kRv9NoPictureString));
}

bool CVideoDocument::paused() const
{
    return m_device->IsPaused();
}

void CVideoDocument::setPaused(bool paused)
{
    m_device->SetPaused(paused);
}

// Playback is paused first if it runs, then moves one frame; live documents have no player and get
// false.
bool CVideoDocument::stepForward()
{
    if (!m_player)
        return false;
    if (!paused())
        setPaused(true);
    m_player->Forward(1);
    return true;
}

bool CVideoDocument::stepBackward()
{
    if (!m_player)
        return false;
    if (!paused())
        setPaused(true);
    m_player->Backward(1);
    return true;
}

bool CVideoDocument::setPosition(std::int64_t index)
{
    if (!m_player)
        return false;
    m_player->SetPosition(index);
    return true;
}

std::int64_t CVideoDocument::frameCount() const
{
    return m_player ? m_player->frameCount() : 0;
}

// Refuses films; the path comes from freshIrvPath for the given time, and a nonzero StartRecord
// result is a failure.
core::Result<QString> CVideoDocument::startRecording(const QString &folder, const QDateTime &now)
{
    using Failure = core::Result<QString>;
    if (!isLive())
        return Failure::failure("A played recording cannot be recorded again.");
    if (!QDir().mkpath(folder))
        return Failure::failure("Cannot create the film folder " + folder.toStdString() + ".");
    const QString path = freshIrvPath(QDir(folder).absolutePath(), now);
    m_rv9Pictures = 0;
    if (m_device->StartRecord(path) != 0)
        return Failure::failure("Cannot create the film " + path.toStdString() + ".");
    m_recordingName = path;
    return path;
}

// Empty when nothing records; for an RV9 recording with an AVI the message names the AVI instead
// of the IRV.
QString CVideoDocument::stopRecording()
{
    if (!m_device->IsRecording())
        return {};
    m_device->StopRecord();
    QString shown = m_recordingName;
    if (m_rv9Recording && !m_rv9Recording->aviPath().isEmpty())
        shown = m_rv9Recording->aviPath();
    m_recordingName.clear();
    return core::savedFileMessage(shown);
}

bool CVideoDocument::isRecording() const
{
    return m_device->IsRecording();
}

// Chooses the calibration by model: an IEEE 1394 command for QA103 and QA101, and serial text
// through sendSerial for QA102. QA104 and QA105 get the calibrate block plus mode 2; other USB
// models use the back end's own calibrate. Films and other devices get false.
bool CVideoDocument::calibrate()
{
    if (!isLive())
        return false;
    const std::string_view code = modelCode();
    if (code == "QA103" || code == "QA101") {
        auto *camera = dynamic_cast<Ieee1394BackEnd *>(m_device.get());
        return camera && camera->sendCommand(Ieee1394BackEnd::StartImage).ok();
    }
    if (code == "QA102") {
        if (!sendSerial)
            return false;
        sendSerial(QByteArrayLiteral("020,1"));
        return true;
    }
    UsbBackEnd *usb = m_usb;
    if (!usb)
        return false;
    if (isQA10x(code)) {
        if (!usb->queueBlock(kCalibrateBlock))
            return false;
        setAcquisitionMode(2);
        // -1 keeps countCalibrationWait idle until calibrationTick has finished the calibration.
        m_waitCounter = -1;
        m_calibrationPending = true;
        m_calibrationTicks = 0;
        return true;
    }
    return usb->calibrate();
}

// Called each tick; true only on the call that finishes a pending QA calibration, after
// max(waitKMFrame, 1) calls, e.g. the 5th call when waitKMFrame is 5. The result of finishing is
// not checked.
bool CVideoDocument::calibrationTick(int timeoutMs)
{
    UsbBackEnd *usb = m_usb;
    if (!usb || !isQA10x(modelCode()) || !m_calibrationPending)
        return false;
    if (++m_calibrationTicks < std::max(m_setup.qa104.waitKMFrame, 1))
        return false;
    m_calibrationPending = false;
    m_calibrationTicks = 0;
    (void)finishQA104Calibration(*usb, timeoutMs);
    // The frames after the answer are counted before live mode returns.
    m_waitCounter = 0;
    return true;
}

bool CVideoDocument::focusFirstDirection()
{
    return isLive() && m_device->FocusFirstDirection();
}

bool CVideoDocument::focusSecondDirection()
{
    return isLive() && m_device->FocusSecondDirection();
}

bool CVideoDocument::focusStop()
{
    return isLive() && m_device->FocusStop();
}

// A negative curve index is stored as 0 in the header while the setup keeps the value given;
// statistics and objects are recomputed for the new curve.
void CVideoDocument::loadCurve(int curveIndex, const QString &path)
{
    core::FrameHeader &header = m_image.editHeader();
    header.rangeIndex = std::uint16_t(std::max(curveIndex, 0));
    loadCurveTable(header, path, m_setup.tableEntries);
    m_setup.curvePath = path;
    m_setup.curveIndex = curveIndex;
    m_image.converter()->Prepare(header);
    m_image.Statistics();
    analysis::recomputeAll(m_image);
}

// Differs from timedSave only in the name: the next free numbered one here, a time-based one
// there.
core::Result<QString> CVideoDocument::capture(const QString &folder, const QDateTime &now)
{
    if (!QDir().mkpath(folder))
        return core::Result<QString>::failure("Cannot create the capture folder " + folder.toStdString() +
                                              ".");
    return captureWith(freeCaptureName(folder, modelCode()), now);
}

core::Result<QString> CVideoDocument::timedSave(const QString &folder, const QDateTime &now)
{
    if (!QDir().mkpath(folder))
        return core::Result<QString>::failure("Cannot create the capture folder " + folder.toStdString() +
                                              ".");
    return captureWith(timedSavePath(folder, modelCode(), now), now);
}

// Needs at least one shown frame. Stamps the capture time into the header, and marks the image
// unmodified whether or not writing succeeded.
core::Result<QString> CVideoDocument::captureWith(const QString &path, const QDateTime &now)
{
    if (m_framesShown == 0)
        return core::Result<QString>::failure(
            "The camera has sent no picture yet: there is nothing to capture.");
    core::FrameHeader &header = m_image.editHeader();
    const QByteArray stamp = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    core::setFixedText(header.captureTime, std::string_view(stamp.constData(), std::size_t(stamp.size())));
    CaptureInput input;
    input.modelCode = modelCode();
    input.image = &m_image;
    input.cameraTable = m_cameraTable;
    // RV9 camera data is 1748 bytes: the start of a live frame, or for a played frame the last
    // 1748 of its first 2772 bytes, e.g. bytes 1024 to 2771 of a 3000-byte frame.
    if (modelCode() == "RV9" && m_frame.size() >= 1748)
        input.cameraData =
            m_frame.first(isLive() ? 1748 : std::min<std::size_t>(m_frame.size(), 2772)).last(1748);
    core::Result<QString> written = writeCaptureTo(input, path);
    m_image.setModified(false);
    return written;
}

} // namespace tv::video
