/*
 * Collects received camera bytes in a buffer, cuts whole frames out of it into a frame store, and
 * can pass chosen frames to a recorder. deliver is where incoming bytes enter: under one lock it
 * appends them, lets handOverFrames cut frames into the store (minding the pause flag), and sends
 * each cut slot through recordFrame. Recording state is shared between StartRecord/StopRecord and
 * that delivery path, all guarded by m_lock. A device error reaches the handler only once.
 */
#include "thermavist/video/acquisition.h"

#include <QDateTime>

#include <mutex>

namespace tv::video {

namespace {

QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace

AcquisitionBackEnd::AcquisitionBackEnd(const CameraModel &model, const FrameLayout &layout)
    : m_model(model), m_layout(layout), m_buffer(layout.receiveCapacity, layout.step),
      m_store(layout.slotSize, layout.slotCount), m_record(layout.recordSize())
{}

AcquisitionBackEnd::~AcquisitionBackEnd()
{
    // A family's destructor closes its link first; a recording still open ends complete.
    std::lock_guard guard(m_lock);
    if (m_recorder)
        m_recorder->stop();
}

const std::uint8_t *AcquisitionBackEnd::GetFrame()
{
    std::lock_guard guard(m_lock);
    return m_store.GetFrame(m_paused);
}

void AcquisitionBackEnd::SetPaused(bool paused)
{
    std::lock_guard guard(m_lock);
    m_paused = paused;
}

int AcquisitionBackEnd::StartRecord(const QString &path)
{
    // StopRecord takes m_lock itself, so any old recording is ended before this method takes the
    // lock.
    if (IsRecording())
        StopRecord();
    // The recorder is made and started outside the lock. A missing factory or a failed start
    // returns 1, and no recording is then running.
    std::unique_ptr<FrameRecorder> recorder = m_recorderFactory ? m_recorderFactory() : nullptr;
    if (!recorder || recorder->start(path) != 0)
        return 1;
    std::lock_guard guard(m_lock);
    m_recorder = std::move(recorder);
    m_recordPath = path;
    m_recording = true;
    // Wall-clock milliseconds since the epoch.
    m_recordStartTick = QDateTime::currentMSecsSinceEpoch();
    m_framesSinceRecordStart = 0;
    m_recordsWritten = 0;
    return 0;
}

int AcquisitionBackEnd::StopRecord()
{
    std::lock_guard guard(m_lock);
    // Returns -1 when no recorder is held, else 0.
    if (!m_recorder)
        return -1;
    m_recording = false;
    m_recorder->stop();
    m_recorder.reset();
    return 0;
}

QString AcquisitionBackEnd::GetModelCode() const
{
    return latin1(m_model.code);
}

int AcquisitionBackEnd::SourceType() const
{
    return sourceTypeOf(m_model);
}

QString AcquisitionBackEnd::DeviceInterfaceClass() const
{
    return latin1(deviceInterfaceClassOf(m_model));
}

void AcquisitionBackEnd::setDeviceErrorHandler(std::function<void(const QString &)> handler)
{
    std::lock_guard guard(m_lock);
    m_deviceError = std::move(handler);
}

int AcquisitionBackEnd::deliver(std::span<const std::uint8_t> bytes)
{
    std::lock_guard guard(m_lock);
    m_buffer.append(bytes);
    const std::size_t held = m_buffer.size();
    const int cut = handOverFrames(m_layout, m_buffer, m_store, m_paused,
                                   [this](std::span<const std::uint8_t> slot) { recordFrame(slot); });
    // The buffer shrank by held minus what is left. Taking away advance bytes per cut frame leaves
    // the bytes skipped between frames. Example: held 10000, 1600 left, 2 frames cut with advance
    // 4000 gives 10000 - 1600 - 8000 = 400 bytes passed over.
    m_bytesPassedOver += held - m_buffer.size() - std::size_t(cut) * m_layout.advance;
    m_framesCut += cut;
    return cut;
}

// Runs inside deliver while m_lock is held, so it touches the recording state without locking.
void AcquisitionBackEnd::recordFrame(std::span<const std::uint8_t> slot)
{
    if (!m_recording || !m_recorder)
        return;
    // The counter rises for every cut frame since the start, recorded or not; IsRecordedFrame
    // picks which ones are written.
    if (!IsRecordedFrame(++m_framesSinceRecordStart))
        return;
    recordOfSlot(m_layout, slot, m_record);
    if (!m_recorder->writeRecord(m_record)) {
        // The recorder ended the file itself (low disk space, a write error).
        m_recording = false;
        // The recorder is dropped without a stop call, and m_recordPath is kept.
        m_recorder.reset();
        return;
    }
    ++m_recordsWritten;
    m_recordFileSize += std::int64_t(m_record.size());
}

void AcquisitionBackEnd::dropReceived()
{
    std::lock_guard guard(m_lock);
    // Everything still buffered is discarded and counted as passed over.
    m_bytesPassedOver += m_buffer.size();
    m_buffer.consume(m_buffer.size());
}

void AcquisitionBackEnd::reportDeviceError(const QString &reason)
{
    // The handler is copied under the lock and called after the lock is released, so it may call
    // back into methods that lock. m_open is cleared on every report, but only the first report
    // calls the handler.
    std::function<void(const QString &)> handler;
    {
        std::lock_guard guard(m_lock);
        m_open = false;
        if (m_errorReported)
            return;
        m_errorReported = true;
        handler = m_deviceError;
    }
    if (handler)
        handler(reason);
}

} // namespace tv::video
