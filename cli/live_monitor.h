#pragma once

// The unattended duties of `live`: the temperature alarm with its save,
// auto capture, analysis objects placed from the command line, and the
// analysis-data rows written to a CSV or workbook file.

#include "thermavist/video/alarm.h"
#include "thermavist/video/analysisrecorder.h"
#include "thermavist/video/autocapture.h"

#include <QJsonArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace tv::video {
class CVideoDocument;
}

namespace tv::cli {

// "--object spot:X,Y", "box:L,T,R,B", "circle:L,T,R,B", "line:X1,Y1,X2,Y2".
struct LiveObjectShape {
    std::string kind;
    std::vector<int> coordinates;
};
// The shape of one --object value, or the error text.
std::optional<LiveObjectShape> parseLiveObject(const std::string &text, std::string &error);

struct MonitorOptions {
    std::optional<double> alarmMax; // degrees
    std::optional<double> alarmMin;
    int alarmInterval = 6; // seconds
    bool alarmSave = false;
    int autoCaptureSeconds = 0; // 0: off
    QString dataFile;           // .csv or .xlsx; empty: no rows
    int dataSeconds = 1;        // seconds between two row sets
    std::vector<LiveObjectShape> objects;
    QString captureDir;
    int ticksPerSecond = 25;
};

class LiveMonitor {
public:
    LiveMonitor(MonitorOptions options, video::CVideoDocument &document);

    // Places the objects (after the first frame gave the frame size); the error text on failure.
    std::string placeObjects();
    // After every tick of the document: the alarm when a frame was rendered,
    // auto capture, the data rows. Failures go to stderr and are counted.
    void afterTick(bool rendered, double elapsedSeconds);
    // Writes the data file completely (at the end, and from time to time while
    // rows come so a power cut loses at most a minute). False with a message on stderr.
    bool writeData();

    QJsonArray alarms() const { return m_alarms; }
    QJsonArray autoCaptures() const { return m_autoCaptures; }
    qsizetype dataRows() const { return qsizetype(m_table.rows().size()); }
    int failures() const { return m_failures; }
    bool recordingData() const { return !m_options.dataFile.isEmpty(); }

private:
    QString timedSave();

    MonitorOptions m_options;
    video::CVideoDocument &m_document;
    std::optional<video::TemperatureAlarm> m_alarm;
    video::AutoCapture m_autoCapture;
    video::AnalysisTable m_table;
    video::AnalysisRecording m_recording;
    std::size_t m_rowsWritten = 0;
    double m_lastDataWrite = 0.0;
    QJsonArray m_alarms;
    QJsonArray m_autoCaptures;
    int m_failures = 0;
};

} // namespace tv::cli
