#pragma once

// The IRV recording every camera back-end writes while live video runs: the
// header at start, the table block where the model has one, every N-th frame
// record, the free-space test before each record and the split into a new file
// before the 3 GiB limit; at stop the header is completed.
//
// Thread safety: the writer has no lock of its own. The back-end's acquisition
// thread writes frames while the user-interface thread stops the recording, so
// the owner calls every member under its CameraDevice lock (Lock/Unlock), as
// it does for the frame store.

#include "thermavist/core/result.h"
#include "thermavist/formats/irv.h"

#include <QDateTime>
#include <QFile>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tv::video {

// Free bytes of the file system holding a folder; nothing when unknown.
using FreeSpaceProbe = std::function<std::optional<std::uint64_t>(const QString &folder)>;
// Milliseconds of a monotonic tick count (the recording's duration).
using TickClock = std::function<std::int64_t()>;
// Local wall-clock time (the header texts and the names of continued files).
using WallClock = std::function<QDateTime()>;
// The camera's table as the block of a new file should hold it (the view owns it).
using TableSource = std::function<std::vector<std::uint8_t>()>;

// Something the recording's owner must tell the user about.
struct IrvRecordingEvent {
    enum class Kind {
        StoppedLowDiskSpace, // message: string 220 with the mount point
        StoppedWriteFailure, // message names the file and the reason
        ContinuedInNewFile,  // path: the new file; previousPath: the finished one
    };
    Kind kind = Kind::StoppedLowDiskSpace;
    QString message;
    QString path;
    QString previousPath;
};

// What writeFrame did with one frame.
struct IrvFrameOutcome {
    enum class Status {
        NotRecording,
        Skipped,  // not an N-th frame
        Written,  // appended (possibly followed by a continuation)
        Rejected, // a record of the wrong size; nothing counted
        Stopped,  // the recording ended: see event
    };
    Status status = Status::NotRecording;
    std::optional<IrvRecordingEvent> event;
};

class IrvWriter {
public:
    static constexpr std::uint64_t kMinimumFreeSpace = 201ull * 1024 * 1024;
    static constexpr std::uint64_t kSplitSize = 0xBFFFFFFFull;

    IrvWriter();
    ~IrvWriter(); // a running recording is stopped, so its header is final
    IrvWriter(const IrvWriter &) = delete;
    IrvWriter &operator=(const IrvWriter &) = delete;

    // Injections; the defaults ask the system.
    void setFreeSpaceProbe(FreeSpaceProbe probe) { m_freeSpace = std::move(probe); }
    void setTickClock(TickClock clock) { m_ticks = std::move(clock); }
    void setWallClock(WallClock clock) { m_wallClock = std::move(clock); }
    void setTableSource(TableSource source) { m_tableSource = std::move(source); }
    // The size past which the file is finished and a new one begun.
    void setSplitSize(std::uint64_t bytes) { m_splitSize = bytes; }
    // Also called for every event, after the writer's state is settled.
    void setEventHandler(std::function<void(const IrvRecordingEvent &)> handler)
    {
        m_onEvent = std::move(handler);
    }
    // KinescopeFrameRate as CameraDevice keeps it: frame n is written when
    // n % everyNth == 0; 0 or 1 writes every frame.
    void setRecordEvery(int everyNth) { m_recordEvery = everyNth; }

    // Begins a recording (a running one is stopped first): creates or replaces
    // `path`, writes the header with the model code as stored ("R-8", "D-9", ...),
    // the extras and the start time, the table block where the model has one.
    // 0 on success, 1 when the file cannot be created (lastError says why).
    int start(const QString &path, std::string_view storedModel, const std::array<std::uint8_t, 4> &extras,
              const QDateTime &startTime);
    // One complete frame while recording. `visibleJpeg`: the picture of a 'V'
    // recording (a missing or oversized one is stored as length 0).
    IrvFrameOutcome writeFrame(std::span<const std::uint8_t> record,
                               std::span<const std::uint8_t> visibleJpeg = {});
    // Completes the header (end time, count, duration, rate) and closes. A
    // failure names the file.
    core::Status stop();

    bool isRecording() const { return m_file.isOpen(); }
    QString path() const { return m_path; }
    const formats::IrvLayout &layout() const { return m_layout; }
    const formats::IrvHeader &header() const { return m_header; }
    std::int64_t framesSinceStart() const { return m_framesSinceStart; }
    std::int64_t recordsWritten() const { return m_header.frameCount; }
    std::uint64_t fileSize() const { return m_size; }
    std::int64_t startTick() const { return m_startTick; }
    QString lastError() const { return m_lastError; }

private:
    bool open(const QString &path, bool replace, const QDateTime &startTime);
    core::Status finish();
    IrvFrameOutcome stopWith(IrvRecordingEvent::Kind kind, QString message);
    IrvFrameOutcome continueInNewFile(IrvFrameOutcome written);

    QFile m_file;
    QString m_path;
    std::string m_storedModel;
    std::array<std::uint8_t, 4> m_extras{};
    formats::IrvHeader m_header;
    formats::IrvLayout m_layout;
    std::int64_t m_framesSinceStart = 0;
    std::uint64_t m_size = 0;
    std::int64_t m_startTick = 0;
    std::uint64_t m_splitSize = kSplitSize;
    int m_recordEvery = 1;
    QString m_lastError;
    std::vector<std::uint8_t> m_visibleBlock; // reused: nothing is allocated per frame
    FreeSpaceProbe m_freeSpace;
    TickClock m_ticks;
    WallClock m_wallClock;
    TableSource m_tableSource;
    std::function<void(const IrvRecordingEvent &)> m_onEvent;
};

// The header's model extras: QA101 the curve index as one digit; QA104/QA105
// with a visible channel 'V' and its scan divisor (1 frame, 2 field scan), and
// 3 at the third byte in inverted-data mode. Zero otherwise.
std::array<std::uint8_t, 4> irvExtras(std::string_view storedModel, std::optional<int> curveIndex,
                                      int visibleScanDivisor, bool invertedData);

// The mount point of the file system holding `folder` (what the low-space
// message names); the folder itself when it cannot be told.
QString mountPointOf(const QString &folder);

// A name for a recording starting at `time` in `folder` that no file has yet:
// "OXIR-%Y-%m-%d %H%M%S.irv", then " (2)", " (3)", ... before the extension.
QString freshIrvPath(const QString &folder, const QDateTime &time);

// "%Y-%m-%d %H:%M:%S" of a local time, as the header stores it.
std::array<char, 20> irvTimeText(const QDateTime &time);

} // namespace tv::video
