#pragma once

// What every camera back-end shares: a receive buffer the link's bytes go
// into, the family's frame cutter, the frame store the document takes frames
// from, and the recording of every Nth frame. A family adds only its link
// handling (open, the acquisition thread or packet callback, commands).

#include "thermavist/video/cameradevice.h"
#include "thermavist/video/cameramodels.h"
#include "thermavist/video/framecutter.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace tv::video {

// Where a back-end's records go while it records (an IRV file).
class FrameRecorder {
public:
    virtual ~FrameRecorder() = default;
    // 0 when recording started, 1 when the file cannot be created.
    virtual int start(const QString &path) = 0;
    // One frame record; false when the recording ended by itself (disk full,
    // write error): the back-end then stops recording.
    virtual bool writeRecord(std::span<const std::uint8_t> record) = 0;
    // Finishes the file with its final header.
    virtual void stop() = 0;
};

class AcquisitionBackEnd : public CameraDevice {
public:
    AcquisitionBackEnd(const CameraModel &model, const FrameLayout &layout);
    ~AcquisitionBackEnd() override;

    const std::uint8_t *GetFrame() override;
    void SetPaused(bool paused) override;
    int StartRecord(const QString &path) override;
    int StopRecord() override;
    QString GetModelCode() const override;
    bool IsLive() const override { return true; }
    int SourceType() const override;
    QString DeviceInterfaceClass() const override;

    // How recordings are made; without one StartRecord answers 1.
    using RecorderFactory = std::function<std::unique_ptr<FrameRecorder>()>;
    void setRecorderFactory(RecorderFactory factory) { m_recorderFactory = std::move(factory); }
    // Called once, on the producer's thread, when the link fails while acquiring.
    void setDeviceErrorHandler(std::function<void(const QString &reason)> handler);

    // Producer side: appends bytes from the link and cuts the complete frames
    // into the store, recording them; takes the lock. Returns the frames cut.
    int deliver(std::span<const std::uint8_t> bytes);
    // Frames cut since open, and records written since the recording started.
    std::int64_t framesCut() const { return m_framesCut; }
    std::int64_t recordsWritten() const { return m_recordsWritten; }
    // Bytes the search consumed that made no frame: gaps between frames,
    // rejected candidates (bad markers, cut-short frames), noise.
    std::uint64_t bytesPassedOver() const { return m_bytesPassedOver; }

    const CameraModel &model() const { return m_model; }
    const FrameLayout &layout() const { return m_layout; }

protected:
    // Reports a failed link once and marks the device closed.
    void reportDeviceError(const QString &reason);
    // Drops the received bytes that have not made a frame (a frame cut short); takes the lock.
    void dropReceived();

private:
    void recordFrame(std::span<const std::uint8_t> slot);

    const CameraModel &m_model;
    const FrameLayout &m_layout;
    ReceiveBuffer m_buffer;
    FrameStore m_store;
    std::vector<std::uint8_t> m_record; // one record, reused
    RecorderFactory m_recorderFactory;
    std::unique_ptr<FrameRecorder> m_recorder;
    std::function<void(const QString &)> m_deviceError;
    bool m_errorReported = false;
    std::int64_t m_framesCut = 0;
    std::int64_t m_recordsWritten = 0;
    std::atomic<std::uint64_t> m_bytesPassedOver = 0;
};

} // namespace tv::video
