/*
 * Parses --object values and runs the unattended live duties around a CVideoDocument. The
 * constructor builds the temperature alarm and auto capture from the options. placeObjects must be
 * called once the document has a frame size: it adds the objects and opens the data recording.
 * afterTick then runs on each tick, checking the alarm, auto capture and data rows, and writeData
 * writes the whole table both at checkpoints and at the end. Failed timed saves and data writes go
 * to stderr and raise m_failures without stopping the monitor.
 */
#include "live_monitor.h"

#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/analysis/vertexobjects.h"
#include "thermavist/core/document.h"
#include "thermavist/video/objectreading.h"
#include "thermavist/video/videodocument.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonObject>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tv::cli {

namespace {

// Row sets are written to the data file at least this often while they come.
constexpr double kDataCheckpointSeconds = 60.0;

// Returns 0 for an unknown kind, which parseLiveObject treats as a rejection.
std::size_t coordinatesOf(const std::string &kind)
{
    if (kind == "spot")
        return 2;
    if (kind == "box" || kind == "circle" || kind == "line")
        return 4;
    return 0;
}

// Truncates toward zero, e.g. 45.67 gives 456 and -3.25 gives -32.
int tenthsOf(double degrees)
{
    return int(std::trunc(degrees * 10.0));
}

} // namespace

std::optional<LiveObjectShape> parseLiveObject(const std::string &text, std::string &error)
{
    // Without a colon, substr takes the whole text as the kind, so "spot" alone fails on the colon
    // check.
    const std::size_t colon = text.find(':');
    LiveObjectShape shape;
    shape.kind = text.substr(0, colon);
    const std::size_t wanted = coordinatesOf(shape.kind);
    if (colon == std::string::npos || wanted == 0) {
        error =
            "--object needs spot:X,Y, box:L,T,R,B, circle:L,T,R,B or line:X1,Y1,X2,Y2, not '" + text + "'";
        return std::nullopt;
    }
    const char *p = text.data() + colon + 1;
    const char *end = text.data() + text.size();
    // Reads comma-separated ints, e.g. "box:10,20,30,40" gives four values. "spot:" gives none and
    // fails the count check, and ",," fails because from_chars finds no digit.
    while (p < end) {
        int value = 0;
        const auto [next, ec] = std::from_chars(p, end, value);
        // Only negative values are refused here; the upper bounds are checked against the frame in
        // placeObjects.
        if (ec != std::errc() || value < 0 || (next != end && *next != ',')) {
            error = "--object '" + text + "': the coordinates are whole pixel numbers separated by commas";
            return std::nullopt;
        }
        shape.coordinates.push_back(value);
        p = next == end ? end : next + 1;
    }
    // The count must match the kind exactly, e.g. a spot with three numbers is refused.
    if (shape.coordinates.size() != wanted) {
        error = "--object '" + text + "': " + shape.kind + " takes " + std::to_string(wanted) + " numbers";
        return std::nullopt;
    }
    return shape;
}

// The alarm exists only when at least one limit is given; each limit is stored in tenths of a
// degree.
LiveMonitor::LiveMonitor(MonitorOptions options, video::CVideoDocument &document)
    : m_options(std::move(options)), m_document(document)
{
    if (m_options.alarmMax || m_options.alarmMin) {
        video::AlarmSettings settings;
        settings.highEnabled = m_options.alarmMax.has_value();
        settings.lowEnabled = m_options.alarmMin.has_value();
        if (m_options.alarmMax)
            settings.highLimit10 = tenthsOf(*m_options.alarmMax);
        if (m_options.alarmMin)
            settings.lowLimit10 = tenthsOf(*m_options.alarmMin);
        settings.saveInterval = m_options.alarmInterval;
        settings.saveEnabled = m_options.alarmSave;
        m_alarm.emplace(settings, QString()); // no sound on the command line
        m_alarm->setEnabled(true);
    }
    // Auto capture is switched on by time only for a positive interval; ticksPerSecond is passed
    // to toggle along with the seconds.
    if (m_options.autoCaptureSeconds > 0) {
        video::AutoCaptureSettings settings;
        settings.type = video::AutoCaptureSettings::ByTime;
        settings.time = m_options.autoCaptureSeconds;
        m_autoCapture.toggle(settings, m_options.ticksPerSecond);
    }
}

// Even coordinate indices are checked against the width and odd ones against the height. E.g.
// "box:10,20,700,40" in a 640 x 480 frame fails at c[2] = 700, and i & ~1 and i | 1 pick the pair
// (700, 40) for the message. Objects placed before a failing one stay added.
std::string LiveMonitor::placeObjects()
{
    core::COrvexMfDoc &image = m_document.image();
    const int width = image.width(), height = image.height();
    for (const LiveObjectShape &shape : m_options.objects) {
        const std::vector<int> &c = shape.coordinates;
        for (std::size_t i = 0; i < c.size(); ++i)
            if (c[i] >= (i % 2 == 0 ? width : height))
                return "--object " + shape.kind + ": (" + std::to_string(c[i & ~std::size_t(1)]) + ", " +
                       std::to_string(c[i | 1]) + ") lies outside the " + std::to_string(width) + " x " +
                       std::to_string(height) + " frame";
        // Named, sized and zoomed for the frame first; the geometry follows.
        std::unique_ptr<analysis::AnalysisObject> object;
        if (shape.kind == "spot") {
            auto spot = std::make_unique<analysis::SpotObject>();
            analysis::prepareNewObject(*spot, image, {});
            spot->setPosition({c[0], c[1]});
            object = std::move(spot);
        } else if (shape.kind == "line") {
            auto line = std::make_unique<analysis::LineObject>();
            analysis::prepareNewObject(*line, image, {});
            line->setVertices({{c[0], c[1]}, {c[2], c[3]}});
            object = std::move(line);
        } else {
            std::unique_ptr<analysis::BoxObject> box;
            if (shape.kind == "circle")
                box = std::make_unique<analysis::CircleObject>();
            else
                box = std::make_unique<analysis::RectangleObject>();
            analysis::prepareNewObject(*box, image, {});
            box->setBox(analysis::normalised({c[0], c[1], c[2], c[3]}));
            object = std::move(box);
        }
        image.addObject(std::move(object));
    }
    // Recomputed only when objects were added, so that their readings exist before the recording
    // opens.
    if (!m_options.objects.empty())
        m_document.recomputeObjects();
    // Opened after the objects are placed, so readingsOf lists them. start's result becomes the
    // document's played frame.
    if (recordingData()) {
        m_recording.open(m_table, video::readingsOf(image), QFileInfo(m_options.dataFile).absolutePath(),
                         video::recorderLanguageName(0));
        m_document.setPlayedFrame(m_recording.start(m_options.dataSeconds, 1, m_options.ticksPerSecond));
    }
    return {};
}

// Returns an empty string on failure, which callers treat as no file saved.
QString LiveMonitor::timedSave()
{
    const core::Result<QString> saved =
        m_document.timedSave(m_options.captureDir, QDateTime::currentDateTime());
    if (!saved) {
        std::fprintf(stderr, "thermavist-cli live: timed save failed: %s\n", saved.error().c_str());
        ++m_failures;
        return {};
    }
    return *saved;
}

void LiveMonitor::afterTick(bool rendered, double elapsedSeconds)
{
    const std::int64_t tick = m_document.tickCount();
    // The alarm is checked only on rendered frames. Statistics are in tenths, e.g. a maxTemp10 of
    // 372 is passed as 37.2.
    if (rendered && m_alarm) {
        const core::FrameStatistics &stats = m_document.image().statistics();
        const video::AlarmOutcome outcome = m_alarm->afterFrame(stats.maxTemp10 * 0.1, stats.minTemp10 * 0.1);
        if (outcome.act) {
            const bool high = outcome.crossing == video::AlarmCrossing::High;
            const QString saved = outcome.save ? timedSave() : QString();
            m_alarms.append(QJsonObject{{"seconds", elapsedSeconds},
                                        {"crossing", high ? "high" : "low"},
                                        {"temperature", (high ? stats.maxTemp10 : stats.minTemp10) * 0.1},
                                        {"saved", saved.isEmpty() ? QJsonValue() : QJsonValue(saved)}});
        }
    }
    // A capture is due only once at least one frame has been shown; a failed save is counted but
    // not listed.
    if (m_autoCapture.due(tick) && m_document.framesShown() > 0) {
        const QString saved = timedSave();
        if (!saved.isEmpty())
            m_autoCaptures.append(saved);
    }
    if (!recordingData())
        return;
    std::vector<video::ObjectReading> readings;
    const int interval = m_recording.interval();
    // Readings are taken only on ticks divisible by the interval; other ticks pass an empty vector
    // to tick. An interval of 0 never takes readings.
    if (interval > 0 && tick % interval == 0) {
        // The rows carry the values of the frame they are numbered with.
        m_document.recomputeObjects();
        readings = video::readingsOf(m_document.image());
    }
    m_recording.tick(tick, m_document.playedFrame(), true, readings, false, m_table);
    // A checkpoint needs new rows and at least 60 s since the last write. Because m_lastDataWrite
    // starts at 0, the first checkpoint comes at 60 s at the earliest.
    if (m_table.rows().size() != m_rowsWritten &&
        elapsedSeconds - m_lastDataWrite >= kDataCheckpointSeconds) {
        // Updated even when writeData then fails, so the retry waits for the next checkpoint.
        m_lastDataWrite = elapsedSeconds;
        writeData();
    }
}

// Returns true without writing when no data file was given. A suffix of "xlsx" in any case, e.g.
// "run.XLSX", selects the workbook; any other suffix writes CSV.
bool LiveMonitor::writeData()
{
    if (!recordingData())
        return true;
    const bool workbook =
        QFileInfo(m_options.dataFile).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0;
    const core::Status written =
        workbook ? m_table.writeXlsx(m_options.dataFile) : m_table.writeCsv(m_options.dataFile);
    if (!written) {
        std::fprintf(stderr, "thermavist-cli live: %s: %s\n", qPrintable(m_options.dataFile),
                     written.error().c_str());
        ++m_failures;
        return false;
    }
    // Advanced only after a successful write, so rows from a failed write count as unwritten at
    // the next checkpoint.
    m_rowsWritten = m_table.rows().size();
    return true;
}

} // namespace tv::cli
