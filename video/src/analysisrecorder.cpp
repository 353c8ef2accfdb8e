/*
 * Collects per-frame readings of analysis objects into a table and saves it as CSV or XLSX.
 * AnalysisRecording decides on each timer tick whether the current played frame gets one row per
 * object. AnalysisTable keeps the registered objects (name and type name), the rows, and the frame
 * numbers that were closed. Saving picks a free time-stamped file name in the target folder. Calls
 * go in order: open registers the objects and empties the table, start sets the pace, tick adds
 * rows, stop ends.
 */
#include "thermavist/video/analysisrecorder.h"

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/core/atomicfile.h"
#include "thermavist/core/numbers.h"
#include "thermavist/formats/worksheet.h"
#include "thermavist/video/autocapture.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tv::video {

namespace {

// The column headings shared by CSV and XLSX; each row fills them in this order.
const char *const kColumns[] = {"Frame", "Object", "Type", "Value1", "Value2", "Value3", "Value4"};

QString fixed1(double value, bool comma)
{
    return core::withDecimalComma(core::formatFixedText(value, 1), comma);
}

// Quotes a field only when it holds a comma, quote, CR or LF, and doubles the quotes inside it:
// a"b,c becomes "a""b,c".
void appendCsvField(QByteArray &out, const QString &field)
{
    const QByteArray bytes = field.toUtf8();
    const bool quote =
        bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r');
    if (!quote) {
        out += bytes;
        return;
    }
    out += '"';
    for (const char c : bytes) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

QString recorderTypeName(int typeCode)
{
    switch (typeCode) {
    case analysis::kSpot: return QStringLiteral("Point");
    case analysis::kRectangle: return QStringLiteral("Rect");
    case analysis::kCircle: return QStringLiteral("Circle");
    case analysis::kLine: return QStringLiteral("Line");
    case analysis::kPolygon: return QStringLiteral("Polygon");
    case analysis::kComplex: return QStringLiteral("Combination");
    case analysis::kDeltaTwo: return QStringLiteral("DeltaTwo");
    // An unknown code gives an empty type name.
    default: return {};
    }
}

QString recorderLanguageName(int languageId)
{
    struct Entry {
        int id;
        const char *name;
    };
    // Keyed by Windows locale identifiers. Id 0 and any id not listed give English.
    static constexpr Entry kNames[] = {
        {2052, "Chinese"}, {1028, "ChineseTrad"}, {1033, "English"},  {0, "English"},       {1045, "Polish"},
        {1034, "Spanish"}, {1038, "Hungarian"},   {1042, "Korean"},   {1031, "German"},     {1036, "French"},
        {1043, "Dutch"},   {1040, "Italia"},      {2070, "Portugal"}, {1058, "Ukrainian"},  {1029, "Czech"},
        {1032, "Greece"},  {1041, "Japanese"},    {1055, "Turkish"},  {1057, "Indonesian"}, {1049, "Russian"},
    };
    for (const Entry &entry : kNames)
        if (entry.id == languageId)
            return QString::fromLatin1(entry.name);
    return QStringLiteral("English");
}

// A spot sets Value1 to "0" and Value3 to its temperature, leaving Value2 and Value4 empty.
// DeltaTwo gives A, B, their difference and the ratio divided by ten with a percent sign (853
// becomes 85.3%). Every other type gives minimum, maximum, average and "0".
RecorderValues recorderValues(const ObjectReading &object, bool comma)
{
    RecorderValues r;
    switch (object.typeCode) {
    case analysis::kSpot:
        r.values[0] = QStringLiteral("0");
        r.values[2] = fixed1(object.spotTemp, comma);
        break;
    case analysis::kDeltaTwo:
        r.values[0] = fixed1(object.tempA, comma);
        r.values[1] = fixed1(object.tempB, comma);
        r.values[2] = fixed1(object.delta, comma);
        r.values[3] = fixed1(object.ratio / 10.0, comma) + QLatin1Char('%');
        break;
    default:
        r.values[0] = fixed1(object.minTemp, comma);
        r.values[1] = fixed1(object.maxTemp, comma);
        r.values[2] = fixed1(object.avgTemp, comma);
        r.values[3] = QStringLiteral("0");
        break;
    }
    return r;
}

// --- The table ----------------------------------------------------------------

void AnalysisTable::reset(const QString &folder, const QString &language)
{
    m_folder = folder;
    m_language = language;
}

void AnalysisTable::clear()
{
    m_objects.clear();
    m_rows.clear();
    m_ended.clear();
}

// The first argument is ignored. If a name is already registered, its first type stays.
void AnalysisTable::registerObject(int, const QString &name, const QString &typeName)
{
    if (!isRegistered(name))
        m_objects.push_back({name, typeName});
}

bool AnalysisTable::isRegistered(const QString &name) const
{
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [&](const Registered &r) { return r.name == name; });
}

// The type is looked up by name; a name never registered leaves the Type column empty.
void AnalysisTable::addRow(const QString &name, const QString &v1, const QString &v2, const QString &v3,
                           const QString &fourth, long long frame)
{
    Row row;
    row.frame = frame;
    row.object = name;
    const auto it =
        std::find_if(m_objects.begin(), m_objects.end(), [&](const Registered &r) { return r.name == name; });
    if (it != m_objects.end())
        row.type = it->type;
    row.values[0] = v1;
    row.values[1] = v2;
    row.values[2] = v3;
    row.values[3] = fourth;
    m_rows.push_back(std::move(row));
}

void AnalysisTable::endFrame(long long frame)
{
    // The closed frame numbers are kept apart from the rows and are not written to either file.
    m_ended.push_back(frame);
}

// UTF-8 text with CRLF line ends and one header line. The frame number is written as a plain
// integer, and the other fields are escaped as needed.
QByteArray AnalysisTable::csv() const
{
    QByteArray out;
    for (std::size_t c = 0; c < std::size(kColumns); ++c) {
        if (c)
            out += ',';
        out += kColumns[c];
    }
    out += "\r\n";
    for (const Row &row : m_rows) {
        std::string frame;
        core::appendInteger(frame, row.frame);
        out += QByteArray::fromStdString(frame);
        for (const QString *field :
             {&row.object, &row.type, &row.values[0], &row.values[1], &row.values[2], &row.values[3]}) {
            out += ',';
            appendCsvField(out, *field);
        }
        out += "\r\n";
    }
    return out;
}

core::Status AnalysisTable::writeCsv(const QString &path) const
{
    return core::writeFileAtomically(path, csv());
}

core::Status AnalysisTable::writeXlsx(const QString &path) const
{
    // Row 0 holds the headings; the frame goes in column 0 as a number. Empty fields leave their
    // cell blank, and the first cell that fails ends the write with false.
    return formats::writeWorksheet(path, true, [this](formats::Worksheet &sheet) {
        for (std::size_t c = 0; c < std::size(kColumns); ++c)
            if (!sheet.text(0, long(c), kColumns[c]))
                return false;
        long r = 1;
        for (const Row &row : m_rows) {
            if (!sheet.number(r, 0, double(row.frame)))
                return false;
            const QString *fields[] = {&row.object,    &row.type,      &row.values[0],
                                       &row.values[1], &row.values[2], &row.values[3]};
            for (std::size_t c = 0; c < std::size(fields); ++c)
                if (!fields[c]->isEmpty() && !sheet.text(r, long(c + 1), fields[c]->toUtf8().constData()))
                    return false;
            ++r;
        }
        return true;
    });
}

namespace {

core::Result<QString> saveInto(const QString &folder, const QDateTime &now, const QString &extension,
                               const std::function<core::Status(const QString &)> &write)
{
    // The folder is created first; if that fails, the message names it with native separators.
    if (!QDir().mkpath(folder))
        return core::Result<QString>::failure(QStringLiteral("Cannot create the folder %1.")
                                                  .arg(QDir::toNativeSeparators(folder))
                                                  .toStdString());
    const QString path = analysisTablePath(folder, now, extension);
    const core::Status status = write(path);
    if (!status)
        return core::Result<QString>::failure(status.error());
    return path;
}

} // namespace

core::Result<QString> AnalysisTable::saveCsv(const QString &folder, const QDateTime &now) const
{
    return saveInto(folder, now, QStringLiteral("csv"), [this](const QString &p) { return writeCsv(p); });
}

core::Result<QString> AnalysisTable::saveXlsx(const QString &folder, const QDateTime &now) const
{
    return saveInto(folder, now, QStringLiteral("xlsx"), [this](const QString &p) { return writeXlsx(p); });
}

QString analysisTablePath(const QString &folder, const QDateTime &now, const QString &extension)
{
    const QDir dir(folder);
    // Gives AnalyseData-<stamp>.ext, then "<base> (2).ext", "<base> (3).ext" and so on while the
    // name exists or is a dangling link.
    const QString base = QStringLiteral("AnalyseData-") + timedSaveStamp(now);
    QString path = dir.filePath(base + QLatin1Char('.') + extension);
    for (int n = 2; QFileInfo(path).exists() || QFileInfo(path).isSymLink(); ++n)
        path = dir.filePath(base + QStringLiteral(" (%1).").arg(n) + extension);
    return path;
}

// --- The view's side ------------------------------------------------------------

void AnalysisRecording::open(AnalysisTable &table, const std::vector<ObjectReading> &objects,
                             const QString &folder, const QString &language)
{
    // Pacing is reset, so no row is written until start is called.
    m_interval = 0;
    m_frameDistance = -1;
    m_lastRow = -1;
    table.clear();
    table.reset(folder, language);
    for (const ObjectReading &object : objects)
        table.registerObject(1, QString::fromStdString(object.name), recorderTypeName(object.typeCode));
}

std::int64_t AnalysisRecording::start(int value, int mode, int ticksPerSecond)
{
    // In mode 1 the value is in seconds and becomes a tick interval, and a row is written whenever
    // the frame has changed. In any other mode the value is both the tick interval and the least
    // frame advance. Example: mode 1, value 2 at 25 ticks per second writes on every 50th tick;
    // mode 0, value 10 checks every 10th tick and writes only after 10 more frames.
    if (mode == 1) {
        m_interval = ticksPerSecond * value;
        m_frameDistance = -1;
    } else {
        m_interval = value;
        m_frameDistance = value;
    }
    if (m_interval < 0)
        m_interval = 0; // a negative pace records nothing
    m_lastRow = -1;
    return kPlayedFrameOnStart;
}

std::int64_t AnalysisRecording::stop(AnalysisTable &table)
{
    m_interval = 0;
    table.reset(QString(), QString());
    return kPlayedFrameStopped;
}

bool AnalysisRecording::tick(std::int64_t tickCount, std::int64_t frame, bool visible,
                             const std::vector<ObjectReading> &objects, bool decimalComma,
                             AnalysisTable &table)
{
    // Hidden views neither record nor set their reference frame.
    if (!visible)
        return false;
    // The first visible tick takes the current frame as the reference. Nothing is written while
    // the reference is zero or below.
    if (m_lastRow == -1)
        m_lastRow = frame;
    if (m_interval <= 0 || tickCount % m_interval != 0 || m_lastRow <= 0)
        return false;
    if (frame < m_lastRow)
        m_lastRow = frame; // the film was wound back
    // Example with distance 10 and reference 40: frame 45 writes nothing, frame 50 writes and
    // becomes the new reference.
    const bool write = m_frameDistance == -1 ? frame != m_lastRow : frame >= m_lastRow + m_frameDistance;
    if (!write)
        return false;
    m_lastRow = frame;
    for (const ObjectReading &object : objects) {
        const RecorderValues v = recorderValues(object, decimalComma);
        table.addRow(QString::fromStdString(object.name), v.values[0], v.values[1], v.values[2], v.values[3],
                     frame);
    }
    // Each written frame is closed after one row per object.
    table.endFrame(frame);
    return true;
}

} // namespace tv::video
