/*
 * Adapts IrvWriter to the acquisition back-end's FrameRecorder role. start opens a file through
 * the writer, writeRecord passes each chosen record on, stop closes a file still open, and
 * irvRecorderFactory builds a fresh recorder per call, letting a caller set up its writer first.
 */
#include "thermavist/video/irvrecorder.h"

#include "thermavist/formats/irv.h"

#include <QDateTime>

namespace tv::video {

IrvFrameRecorder::IrvFrameRecorder(std::string_view cameraModel, std::array<std::uint8_t, 4> extras)
    : m_storedModel(formats::irvStoredModel(cameraModel)), m_extras(extras)
{}

int IrvFrameRecorder::start(const QString &path)
{
    // Cleared here so a message from an earlier recording is not reported for this one.
    m_endMessage.clear();
    return m_writer.start(path, m_storedModel, m_extras, QDateTime::currentDateTime());
}

bool IrvFrameRecorder::writeRecord(std::span<const std::uint8_t> record)
{
    // The back-end has already picked every Nth frame.
    const IrvFrameOutcome outcome = m_writer.writeFrame(record);
    // Only a Stopped outcome ends recording; written, skipped and rejected records all report
    // true.
    if (outcome.status != IrvFrameOutcome::Status::Stopped)
        return true;
    if (outcome.event)
        m_endMessage = outcome.event->message;
    return false;
}

void IrvFrameRecorder::stop()
{
    if (m_writer.isRecording())
        (void)m_writer.stop();
}

AcquisitionBackEnd::RecorderFactory irvRecorderFactory(std::string_view cameraModel,
                                                       std::array<std::uint8_t, 4> extras,
                                                       std::function<void(IrvWriter &)> configure)
{
    // The model is copied into a std::string so the factory does not depend on the caller's
    // string_view.
    return [model = std::string(cameraModel), extras, configure] {
        auto recorder = std::make_unique<IrvFrameRecorder>(model, extras);
        if (configure)
            configure(recorder->writer());
        return std::unique_ptr<FrameRecorder>(std::move(recorder));
    };
}

} // namespace tv::video
