#pragma once

// The player of recorded IRV files: a frame source like a camera, so a video
// document plays a recording exactly as it shows a live camera. Network-camera
// recordings saved as AVI play from the IRV part appended to them.

#include "thermavist/formats/irv.h"
#include "thermavist/video/cameradevice.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tv::video {

class IrvPlayer final : public CameraDevice {
public:
    explicit IrvPlayer(QString path);
    ~IrvPlayer() override;
    IrvPlayer(const IrvPlayer &) = delete;
    IrvPlayer &operator=(const IrvPlayer &) = delete;

    // Opens the file read-only, checks its header and layout against its size
    // and loads the table block; false with error() saying why.
    bool Open() override;
    void Close() override;
    // Why Open failed, naming the file.
    const std::string &error() const { return m_error; }

    // Paused: the current frame again. Otherwise the next record; past the
    // last one playback wraps to frame 0 and pauses. nullptr before the first.
    const std::uint8_t *GetFrame() override;
    // The camera model the recording plays as ("R8" for "R-8", "S3" for "D-1"…"D-4").
    QString GetModelCode() const override;
    bool IsLive() const override { return false; }
    int SourceType() const override { return 2; }

    // Forward by n frames, wrapping to frame 0 past the end.
    void Forward(std::int64_t n);
    // Back by n frames, not before frame 0; nothing at frame 0.
    void Backward(std::int64_t n);
    // The position control: frame `index` (0-based), clamped to the recording.
    void SetPosition(std::int64_t index);
    // The current frame index; -1 before the first frame.
    std::int64_t position() const { return m_index; }

    // Told the new position (index + 1) after every frame read.
    std::function<void(std::int64_t)> onPosition;
    // Told when playback ran past the last frame and paused at frame 0.
    std::function<void()> onPausedAtEnd;
    // Set when playback paused at the end; cleared by SetPaused(false).
    bool pausedAtEnd() const { return m_pausedAtEnd; }
    void SetPaused(bool paused) override;

    const formats::IrvHeader &header() const { return m_header; }
    const formats::IrvLayout &layout() const { return m_layout; }
    std::int64_t frameCount() const { return m_frameCount; }
    // Frames the header says were written but that the file does not hold whole.
    std::int64_t missingFrames() const { return m_missing; }
    // True when the header's count was unusable (an unfinished recording) and
    // the whole records present are played instead.
    bool countFromRecords() const { return m_countFromRecords; }
    // Bytes of the file's last record that are missing (read as zeros).
    std::uint64_t shortLastRecord() const { return m_shortLast; }
    // The camera's temperature table as the live back-end hands it to the
    // view: R8 4096 or 12288 values, S3 and D9 12288 repeated five times, RV9
    // 32768; empty for models without one.
    std::span<const std::int16_t> table() const { return m_table; }
    // QA101: the curve index written in the extras.
    std::optional<int> curveIndex() const { return m_header.curveIndex(); }
    // Where the recording starts in the file (past the AVI of a network recording).
    std::uint64_t partOffset() const { return m_base; }

    // Reads record `index` into the player's buffer without moving the
    // position; nullptr for an index outside the recording. Missing bytes of
    // a short last record are zero; QA105 inverted values are turned back.
    const std::uint8_t *readRecord(std::int64_t index);
    std::size_t recordSize() const { return m_layout.recordSize; }

private:
    bool fail(const std::string &reason);
    bool loadTable();
    const std::uint8_t *readCurrent();

    QString m_path;
    std::string m_error;
    int m_fd = -1;
    std::uint64_t m_base = 0; // offset of the IRV header in the file
    std::uint64_t m_size = 0; // bytes from m_base to the end
    formats::IrvHeader m_header;
    formats::IrvLayout m_layout;
    std::int64_t m_frameCount = 0;
    std::int64_t m_missing = 0;
    bool m_countFromRecords = false;
    std::uint64_t m_shortLast = 0;
    std::vector<std::int16_t> m_table;
    std::vector<std::uint8_t> m_record; // one record, sized at open
    std::int64_t m_index = -1;
    std::int64_t m_loaded = -1; // the record in m_record
    bool m_pausedAtEnd = false;
};

} // namespace tv::video
