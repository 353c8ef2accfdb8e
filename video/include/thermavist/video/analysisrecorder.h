#pragma once

// Analysis-data recording without its window. AnalysisTable stands in for the
// table component the recorder window hosts (register an object, add a row,
// end a frame; reset; save); AnalysisRecording is the view's side: the pace
// at which rows are sent, driven once per tick.

#include "thermavist/core/result.h"
#include "thermavist/video/objectreading.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace tv::video {

// "Point", "Rect", "Circle", "Line", "Polygon", "Combination", "DeltaTwo"; empty otherwise.
QString recorderTypeName(int typeCode);
// The language name the component is given for a user-interface language id
// ("English" for 1033, 0 and any id without its own name).
QString recorderLanguageName(int languageId);

// The four value fields of an object's row: areas and lines "min", "max",
// "avg" ("%.1f") and "0"; a spot "0", "", its temperature and ""; a
// two-point difference its two points and difference, then its ratio as "%.1f%".
struct RecorderValues {
    QString values[4];
};
RecorderValues recorderValues(const ObjectReading &object, bool decimalComma);

class AnalysisTable {
public:
    struct Row {
        long long frame = 0;
        QString object;
        QString type; // as registered; empty for an object registered after opening
        QString values[4];
    };

    // The folder and language the component works with (both empty: idle);
    // the rows stay until the table is cleared.
    void reset(const QString &folder, const QString &language);
    // A new table: no objects, no rows.
    void clear();
    const QString &folder() const { return m_folder; }
    const QString &language() const { return m_language; }

    void registerObject(int kind, const QString &name, const QString &typeName);
    void addRow(const QString &name, const QString &v1, const QString &v2, const QString &v3,
                const QString &fourth, long long frame);
    void endFrame(long long frame);

    bool isRegistered(const QString &name) const;
    const std::vector<Row> &rows() const { return m_rows; }
    // The frame numbers of the ended frames, in order.
    const std::vector<long long> &endedFrames() const { return m_ended; }

    // The table as text: header "Frame,Object,Type,Value1,Value2,Value3,Value4",
    // one line per row, CRLF line ends, fields holding a comma, a quote or a
    // line break quoted with doubled quotes (values with a decimal comma are quoted).
    QByteArray csv() const;
    // Files named "AnalyseData-yyyy-MM-dd HH.mm.ss.csv" / ".xlsx" in `folder`
    // (" (2)", " (3)", … before the extension when taken), written whole or not
    // at all; the path written. The workbook has the same header and columns,
    // the frame as a number and every value as the text sent.
    core::Result<QString> saveCsv(const QString &folder, const QDateTime &now) const;
    core::Result<QString> saveXlsx(const QString &folder, const QDateTime &now) const;
    core::Status writeCsv(const QString &path) const;
    core::Status writeXlsx(const QString &path) const;

private:
    struct Registered {
        QString name;
        QString type;
    };
    QString m_folder;
    QString m_language;
    std::vector<Registered> m_objects;
    std::vector<Row> m_rows;
    std::vector<long long> m_ended;
};

// The first free "AnalyseData-<stamp><suffix>.<extension>" in `folder`.
QString analysisTablePath(const QString &folder, const QDateTime &now, const QString &extension);

class AnalysisRecording {
public:
    // The played-frame number the document takes when recording starts, and
    // when it stops (no longer counted).
    static constexpr std::int64_t kPlayedFrameOnStart = 1;
    static constexpr std::int64_t kPlayedFrameStopped = -1;

    // Opening the recorder: every current object is registered in list order.
    void open(AnalysisTable &table, const std::vector<ObjectReading> &objects, const QString &folder,
              const QString &language);
    // The start event: mode 1 records by time (value seconds), any other by
    // frames (every `value` ticks, rows `value` frames apart).
    std::int64_t start(int value, int mode, int ticksPerSecond);
    // The stop event or OK: recording ends and the component is reset.
    std::int64_t stop(AnalysisTable &table);

    // The view's tick. True when a row set was written.
    bool tick(std::int64_t tickCount, std::int64_t frame, bool visible,
              const std::vector<ObjectReading> &objects, bool decimalComma, AnalysisTable &table);

    int interval() const { return m_interval; }
    int frameDistance() const { return m_frameDistance; }
    std::int64_t lastRowFrame() const { return m_lastRow; }
    bool recording() const { return m_interval > 0; }

private:
    int m_interval = 0;
    int m_frameDistance = -1;
    std::int64_t m_lastRow = -1;
};

} // namespace tv::video
