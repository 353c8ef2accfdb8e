/*
 * Base camera-device behaviour for derived devices to override: a mutex behind Lock and Unlock,
 * GetPicture forwarding to GetFrame, and flag getters. Auxiliary buffers, recording, focus and the
 * interface class report null, -1, false or empty by default.
 */
#include "thermavist/video/cameradevice.h"

#include "thermavist/core/settings.h"

namespace tv::video {

CameraDevice::~CameraDevice() = default;

void CameraDevice::Lock()
{
    m_lock.lock();
}

void CameraDevice::Unlock()
{
    m_lock.unlock();
}

const std::uint8_t *CameraDevice::GetPicture()
{
    return GetFrame();
}

const std::uint8_t *CameraDevice::GetAuxiliaryBuffer()
{
    return nullptr;
}

const std::uint8_t *CameraDevice::GetSecondAuxiliaryBuffer()
{
    return nullptr;
}

int CameraDevice::StartRecord(const QString &)
{
    return -1;
}

int CameraDevice::StopRecord()
{
    return -1;
}

void CameraDevice::SetPaused(bool paused)
{
    m_paused = paused;
}

bool CameraDevice::IsOpen() const
{
    return m_open;
}

bool CameraDevice::IsPaused() const
{
    return m_paused;
}

bool CameraDevice::IsRecording() const
{
    return m_recording;
}

std::int64_t CameraDevice::RecordStartTick() const
{
    return m_recordStartTick;
}

QString CameraDevice::DeviceInterfaceClass() const
{
    return {};
}

bool CameraDevice::FocusFirstDirection()
{
    return false;
}

bool CameraDevice::FocusSecondDirection()
{
    return false;
}

bool CameraDevice::FocusStop()
{
    return false;
}

int CameraDevice::recordEveryFromSetting(int value)
{
    // Only 1..90000 pass, so 0, negatives and 90001 all become 0. A missing setting reads as 1.
    return value >= 1 && value <= 90000 ? value : 0;
}

int CameraDevice::readRecordEvery(const core::Settings &settings)
{
    return recordEveryFromSetting(settings.readInt(core::Store::Profile, QStringLiteral("Setting"),
                                                   QStringLiteral("KinescopeFrameRate"), 1));
}

} // namespace tv::video
