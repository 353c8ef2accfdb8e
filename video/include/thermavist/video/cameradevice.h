#pragma once

// The frame source of a video document: a camera back-end or the player of a
// recorded file. The document never knows which one it has.

#include <QString>

#include <cstdint>
#include <mutex>

namespace tv::core {
class Settings;
}

namespace tv::video {

// The operations in the order every source provides them.
class CameraDevice {
public:
    virtual ~CameraDevice();

    // The device's own lock; the producer holds it while it fills the frame
    // store and writes records.
    virtual void Lock();
    virtual void Unlock();

    // The newest complete frame (the family's slot bytes); nullptr before the first.
    virtual const std::uint8_t *GetFrame() = 0;
    // The newest decoded picture for network cameras; the frame for the others.
    virtual const std::uint8_t *GetPicture();
    // Further buffers some families offer.
    virtual const std::uint8_t *GetAuxiliaryBuffer();
    virtual const std::uint8_t *GetSecondAuxiliaryBuffer();

    // 0 on success, 1 when the file cannot be created; -1 where recording is
    // not offered.
    virtual int StartRecord(const QString &path);
    // Finishes the recording and rewrites its header; -1 where not offered.
    virtual int StopRecord();
    // Freezes or resumes the picture; a resume restarts the frame-rate clock.
    virtual void SetPaused(bool paused);

    // True when the camera answered and acquisition runs.
    virtual bool Open() = 0;
    virtual bool IsOpen() const;
    virtual void Close() = 0;
    virtual bool IsPaused() const;

    virtual QString GetModelCode() const = 0;
    // True for a camera, false for the file player.
    virtual bool IsLive() const = 0;
    virtual bool IsRecording() const;
    // The tick count (milliseconds) at which the recording started.
    virtual std::int64_t RecordStartTick() const;
    // 0 for the 1394 families, 1 for USB and network, 2 for the file player.
    virtual int SourceType() const = 0;
    // The device-interface class whose arrival and removal concern this source.
    virtual QString DeviceInterfaceClass() const;

    // Focus motor of the USB families; false where there is none.
    virtual bool FocusFirstDirection();
    virtual bool FocusSecondDirection();
    virtual bool FocusStop();

    int RecordEvery() const { return m_recordEvery; }
    void SetRecordEvery(int everyNth) { m_recordEvery = recordEveryFromSetting(everyNth); }
    // Whether the frame counted `frameCount` since the start of recording is
    // written. A RecordEvery of 0 (an unusable setting) writes every frame.
    bool IsRecordedFrame(std::int64_t frameCount) const
    {
        return m_recordEvery <= 1 || frameCount % m_recordEvery == 0;
    }

    // KinescopeFrameRate as a record-every-Nth value: 1…90000, anything else 0.
    static int recordEveryFromSetting(int value);
    // KinescopeFrameRate from the per-user profile (section "Setting", default 1).
    static int readRecordEvery(const core::Settings &settings);

protected:
    std::mutex m_lock;
    bool m_open = false;
    bool m_paused = false;
    bool m_recording = false;
    QString m_recordPath;
    std::int64_t m_recordStartTick = 0;
    std::int64_t m_framesSinceRecordStart = 0;
    std::int64_t m_recordFileSize = 0;
    int m_recordEvery = 1;
};

} // namespace tv::video
