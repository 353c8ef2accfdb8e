#pragma once

// A camera back-end's recordings as IRV files: the recording writer behind the
// back-end's FrameRecorder interface.

#include "thermavist/video/acquisition.h"
#include "thermavist/video/irvwriter.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace tv::video {

class IrvFrameRecorder final : public FrameRecorder {
public:
    // `cameraModel` is the model code ("R8"); the file stores its own form ("R-8").
    IrvFrameRecorder(std::string_view cameraModel, std::array<std::uint8_t, 4> extras);

    int start(const QString &path) override;
    bool writeRecord(std::span<const std::uint8_t> record) override;
    void stop() override;

    // The writer, for its clocks, free-space probe, table source and events.
    IrvWriter &writer() { return m_writer; }
    // Why the recording ended by itself; empty while it runs.
    QString endMessage() const { return m_endMessage; }

private:
    std::string m_storedModel;
    std::array<std::uint8_t, 4> m_extras{};
    IrvWriter m_writer;
    QString m_endMessage;
};

// A recorder factory for a back-end of `cameraModel` (see
// AcquisitionBackEnd::setRecorderFactory); `configure` may set up each writer.
AcquisitionBackEnd::RecorderFactory irvRecorderFactory(std::string_view cameraModel,
                                                       std::array<std::uint8_t, 4> extras = {},
                                                       std::function<void(IrvWriter &)> configure = {});

} // namespace tv::video
