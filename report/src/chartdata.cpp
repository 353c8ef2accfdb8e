/*
 * Writes the image chart's checked values as an INI-style text for the chart window and reads such
 * a text back. chartDataBytes builds a [Setting] section and then one section per series, with one
 * line per image keyed by its label. writeChartDataFile puts those bytes under a fresh unique file
 * name. parseChartData and readChartDataFile turn a file into ChartData and reject any line they
 * cannot place.
 */
#include "thermavist/report/chartdata.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/numbers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <string>

namespace tv::report {

namespace {

// Image labels become keys, so a CR or LF in a label is turned into a blank; otherwise it would
// split the key=value line, and the reader would see a line without "=".
QByteArray keyText(const QString &label)
{
    QString key = label;
    key.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return key.toUtf8();
}

} // namespace

QByteArray chartDataBytes(const ImageChartCollection &collection, bool decimalPoint)
{
    QByteArray out;
    out += "[Setting]\r\n";
    out += QByteArray("YUnit=") + kChartDegreeCelsius + "\r\n";
    out += "XDatateime=0\r\n";
    out += "DatetimeFormat=hh:mm:ss\r\n";
    out += "Title=\r\n";
    // Taken once, since every series walks the same checked images in list order.
    const auto images = collection.checkedImages();
    for (const ChartSeries &series : collection.series()) {
        QByteArray lines;
        for (const ChartImage *image : images) {
            const auto value = collection.value(*image, series);
            // An image whose object is missing, unchecked or unmeasured gets no line at all rather
            // than a placeholder.
            if (!value)
                continue;
            // The value is formatted with one decimal, and withDecimalComma is given the inverse
            // of decimalPoint.
            lines += keyText(image->label) + '=' +
                     core::withDecimalComma(core::formatFixedText(*value, 1), !decimalPoint).toUtf8() +
                     "\r\n";
        }
        // A series with no value in any checked image writes no section, so the reader never sees
        // an empty one.
        if (!lines.isEmpty())
            out += '[' + QByteArray::fromStdString(series.name()) + "]\r\n" + lines;
    }
    return out;
}

core::Result<QString> writeChartDataFile(const ImageChartCollection &collection, bool decimalPoint,
                                         const QString &folder)
{
    using R = core::Result<QString>;
    const QString base = folder.isEmpty() ? QDir::tempPath() : folder;
    // QTemporaryFile replaces the six X with characters that make the name unique, in the given
    // folder or in the system temporary folder when none is given.
    QTemporaryFile file(QDir(base).filePath(QStringLiteral("OX_XXXXXX.ini")));
    // The file must outlast this object: its path is the result, and removing it is left to the
    // caller.
    file.setAutoRemove(false);
    if (!file.open())
        return R::failure("Cannot create the chart data file in " + base.toStdString() + ": " +
                          file.errorString().toStdString() + ".");
    const QString path = file.fileName();
    file.close();
    // The unique name is taken; the content replaces it whole.
    if (const core::Status written =
            core::writeFileAtomically(path, chartDataBytes(collection, decimalPoint));
        !written.ok()) {
        // Without this the reserved name would stay behind as an empty or partial file.
        QFile::remove(path);
        return R::failure(written.error());
    }
    return path;
}

core::Result<ChartData> parseChartData(const QByteArray &bytes)
{
    using R = core::Result<ChartData>;
    ChartData data;
    bool haveSetting = false;
    enum class In { Nothing, Setting, Series } in = In::Nothing;
    // Splitting on LF alone and dropping a trailing CR below accepts both CRLF and LF line ends.
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        const std::string where = "line " + std::to_string(i + 1);
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith('[')) {
            // The name runs to the last "]". A line of just "[" gives -1 and fails, while "[]"
            // yields a series with an empty name.
            const qsizetype close = line.lastIndexOf(']');
            if (close < 1)
                return R::failure(where + ": a section name without \"]\"");
            const QString name = QString::fromUtf8(line.mid(1, close - 1)).trimmed();
            // Only "Setting", in any case, is special; every other name, repeated or not, opens a
            // new series appended to data.series.
            if (name.compare(QLatin1String("Setting"), Qt::CaseInsensitive) == 0) {
                haveSetting = true;
                in = In::Setting;
            } else {
                data.series.push_back({name, {}});
                in = In::Series;
            }
            continue;
        }
        if (in == In::Nothing)
            return R::failure(where + ": a line before the first section");
        // Series keys are labels, which may hold "=", while their values are numbers, so the split
        // is at the last "="; for example, a label "A=1" with 23.5 gives the line "A=1=23.5" and
        // the key "A=1". Settings split at the first "=", so a title may contain one.
        const qsizetype equals = in == In::Setting ? line.indexOf('=') : line.lastIndexOf('=');
        if (equals < 0)
            return R::failure(where + ": not a key=value line");
        // Both sides are trimmed, so blanks at either end of a label are lost on the way back.
        const QByteArray keyBytes = line.left(equals).trimmed();
        const QByteArray valueBytes = line.mid(equals + 1).trimmed();
        if (in == In::Setting) {
            const QString key = QString::fromLatin1(keyBytes);
            const QString value = QString::fromUtf8(valueBytes);
            // YUnit keeps its raw bytes. Keys other than the four named here are ignored.
            if (key.compare(QLatin1String("YUnit"), Qt::CaseInsensitive) == 0)
                data.yUnit = valueBytes;
            else if (key.compare(QLatin1String("XDatateime"), Qt::CaseInsensitive) == 0)
                data.xDateTime = value;
            else if (key.compare(QLatin1String("DatetimeFormat"), Qt::CaseInsensitive) == 0)
                data.dateTimeFormat = value;
            else if (key.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0)
                data.title = value;
            continue;
        }
        const auto value = core::parseNumber(std::string_view(valueBytes.constData(), valueBytes.size()));
        if (!value)
            return R::failure(where + ": \"" + valueBytes.toStdString() + "\" is not a number");
        // back() always has an element here: In::Series is only set right after a series is
        // pushed.
        data.series.back().values.emplace_back(QString::fromUtf8(keyBytes), *value);
    }
    // A text made only of series sections is refused.
    if (!haveSetting)
        return R::failure("no [Setting] section");
    return data;
}

core::Result<ChartData> readChartDataFile(const QString &path)
{
    using R = core::Result<ChartData>;
    const auto bytes = core::readWholeFile(path);
    if (!bytes.ok())
        return R::failure(bytes.error());
    const QByteArray content(reinterpret_cast<const char *>(bytes->data()), qsizetype(bytes->size()));
    auto parsed = parseChartData(content);
    // Parse errors name a line; the path prefixed here tells which file it was. Read errors are
    // passed on as they are.
    if (!parsed.ok())
        return R::failure("Cannot read the chart data file " + path.toStdString() + ": " + parsed.error() +
                          ".");
    return parsed;
}

} // namespace tv::report
