// thermavist-cli info: header, parameters, statistics and objects of images.

#include "batch.h"
#include "commands.h"
#include "report.h"
#include "session.h"

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/analysis/deltatwo.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/units.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace tv::cli {
namespace {

// Gathers, for each image, its header, measuring parameters, hottest and coldest pixels, display
// range, analysis objects, extras and checksum state into one JSON object, then prints it as
// compact JSON or as indented text. runInfo checks the options, then runBatch opens each file and
// calls infoJson; infoText builds the text only from that JSON, so both forms carry the same
// values. Temperatures go through the opened image's shown() conversion, except object values,
// which the objects keep in the document's unit, and typeName maps object type codes to the names
// used in both outputs.
const char *typeName(int code)
{
    switch (code) {
    case 1: return "spot";
    case 2: return "rectangle";
    case 3: return "circle";
    case 4: return "line";
    case 5: return "polygon";
    case 6: return "deltatwo";
    case 7: return "complex";
    default: return "unknown";
    }
}

QJsonObject pixelJson(const OpenedImage &image, core::PixelPoint p)
{
    const core::COrvexMfDoc &doc = *image.document;
    // The temperature is computed from the pixel with the emissivity the opened image reports, not
    // read from a stored value.
    const double t = doc.converter()->TempAt(p.x, p.y, image.emissivity());
    return {{"x", p.x},
            {"y", p.y},
            {"ad", doc.adAt(p.x, p.y).value_or(0)},
            {"temperature", rounded(image.shown(t))}};
}

QJsonObject positionJson(int x, int y)
{
    return {{"x", x}, {"y", y}};
}

// Object values are kept in the document's unit by the objects themselves.
QJsonObject objectJson(const OpenedImage &image, const core::DocumentObject &object)
{
    QJsonObject json{{"name", QString::fromStdString(object.name())}, {"type", typeName(object.typeCode())}};
    const auto *measuring = dynamic_cast<const analysis::AnalysisObject *>(&object);
    // Objects that do not measure get only their name and type.
    if (!measuring)
        return json;
    // An object emissivity of 0 means the object has none of its own, so the image's emissivity is
    // shown instead.
    json["emissivity"] = measuring->emissivity() != 0 ? measuring->emissivity() : image.emissivity();
    json["visible"] = measuring->visible();
    // An object matching none of the three casts below keeps only the common keys.
    if (const auto *spot = dynamic_cast<const analysis::SpotObject *>(measuring)) {
        json["temperature"] = rounded(spot->temperature());
        json["x"] = spot->position().x;
        json["y"] = spot->position().y;
    } else if (const auto *delta = dynamic_cast<const analysis::DeltaTwoObject *>(measuring)) {
        // A delta-two object without a value gets no a, b, delta or ratio keys, so infoText prints
        // no values for it.
        if (delta->hasValue()) {
            json["a"] = rounded(delta->tempA());
            json["b"] = rounded(delta->tempB());
            json["delta"] = rounded(delta->delta());
            json["ratio"] = delta->ratio();
        }
    } else if (const auto *area = dynamic_cast<const analysis::AreaObject *>(measuring)) {
        // An area without statistics likewise gets no max, min, avg or position keys.
        if (const auto &stats = area->stats()) {
            json["max"] = rounded(stats->maxTemp);
            json["min"] = rounded(stats->minTemp);
            json["avg"] = rounded(stats->avgTemp);
            json["maxPos"] = positionJson(stats->maxX, stats->maxY);
            json["minPos"] = positionJson(stats->minX, stats->minY);
        }
    }
    return json;
}

const char *checksumName(core::ChecksumState state)
{
    switch (state) {
    case core::ChecksumState::Ok: return "ok";
    case core::ChecksumState::Mismatch: return "mismatch";
    // Absent breaks out to the final return, which also covers any value outside the three listed.
    case core::ChecksumState::Absent: break;
    }
    return "absent";
}

QJsonObject infoJson(const std::string &file, const OpenedImage &image)
{
    const core::COrvexMfDoc &doc = *image.document;
    const core::FrameHeader &h = doc.header();
    const core::DisplayRange &range = doc.displayRange();
    QJsonArray objects;
    for (const auto &object : doc.objects())
        objects.append(objectJson(image, *object));
    const core::FileVersion v = doc.fileVersion();
    // Header values are stored scaled by ten: h.distance 25 gives 2.5 m and ReferenceTemp 300
    // gives 30.0 before shown() converts it; for a recording the format is "IRV" whatever the
    // document reports.
    QJsonObject info{
        {"file", QString::fromStdString(file)},
        {"format", image.recording ? QStringLiteral("IRV") : doc.fileFormat()},
        {"model", QString::fromUtf8(h.model().data(), qsizetype(h.model().size()))},
        {"modelType", static_cast<int>(doc.modelType())},
        {"width", doc.width()},
        {"height", doc.height()},
        {"version", QStringLiteral("%1.%2").arg(v.versionMajor).arg(v.versionMinor)},
        {"unit", doc.unit() == core::TempUnit::Fahrenheit ? "F" : "C"},
        {"parameters", QJsonObject{{"emissivity", image.emissivity()},
                                   {"distance", rounded(h.distance * 0.1)},
                                   {"humidity", h.humidity},
                                   {"reference", rounded(image.shown(h.ReferenceTemp * 0.1))},
                                   {"ambient", rounded(image.shown(h.ambient * 0.1))},
                                   {"reflected", rounded(image.shown(h.reflected * 0.1))}}},
        {"statistics", QJsonObject{{"max", pixelJson(image, doc.statistics().hottest)},
                                   {"min", pixelJson(image, doc.statistics().coldest)}}},
        {"displayRange", QJsonObject{{"upperAD", range.upperAD},
                                     {"lowerAD", range.lowerAD},
                                     {"upperTemperature", rounded(image.shown(range.upperTemp10 * 0.1))},
                                     {"lowerTemperature", rounded(image.shown(range.lowerTemp10 * 0.1))}}},
        {"objects", objects},
        {"hasVoice", doc.hasVoice()},
        {"hasVisible", doc.hasPicture()},
        {"checksum", checksumName(doc.checksumState())},
    };
    // Frame keys exist only for recordings; infoText tests for "frame" to decide whether to print
    // the recording line.
    if (image.recording) {
        info["frame"] = image.recording->index;
        info["frames"] = image.recording->count;
    }
    return info;
}

std::string infoText(const QJsonObject &info)
{
    // Any unit text other than "F" is printed as °C.
    const QString unit = info["unit"].toString() == "F" ? QStringLiteral("°F") : QStringLiteral("°C");
    const QJsonObject p = info["parameters"].toObject();
    const QJsonObject max = info["statistics"].toObject()["max"].toObject();
    const QJsonObject min = info["statistics"].toObject()["min"].toObject();
    const QJsonObject range = info["displayRange"].toObject();
    QString text;
    text += QStringLiteral("%1\n").arg(info["file"].toString());
    if (info.contains("frame"))
        text += QStringLiteral("  recording   frame %1 of %2 (counted from 0)\n")
                    .arg(info["frame"].toInteger())
                    .arg(info["frames"].toInteger());
    text += QStringLiteral("  format      %1 %2, model %3 (type %4), %5 x %6\n")
                .arg(info["format"].toString(), info["version"].toString(), info["model"].toString())
                .arg(info["modelType"].toInt())
                .arg(info["width"].toInt())
                .arg(info["height"].toInt());
    // Each .arg fills the lowest-numbered remaining placeholder, so the final .arg(unit) fills all
    // three %7 markers; a % not followed by a digit stays as text.
    text += QStringLiteral("  parameters  emissivity %1 %, distance %2 m, humidity %3 %, reference %4 %7, "
                           "ambient %5 %7, reflected %6 %7\n")
                .arg(p["emissivity"].toDouble())
                .arg(core::formatFixedText(p["distance"].toDouble(), 1))
                .arg(p["humidity"].toInt())
                .arg(core::formatFixedText(p["reference"].toDouble(), 1))
                .arg(core::formatFixedText(p["ambient"].toDouble(), 1))
                .arg(core::formatFixedText(p["reflected"].toDouble(), 1))
                .arg(unit);
    // The same line format serves the hottest and the coldest pixel, labelled in that order.
    for (const auto &[label, o] : {std::pair{"maximum", max}, std::pair{"minimum", min}})
        text += QStringLiteral("  %1     %2 %3 at (%4, %5), AD %6\n")
                    .arg(QLatin1String(label))
                    .arg(core::formatFixedText(o["temperature"].toDouble(), 1))
                    .arg(unit)
                    .arg(o["x"].toInt())
                    .arg(o["y"].toInt())
                    .arg(o["ad"].toInt());
    text += QStringLiteral("  range       %1 %3 (AD %4) to %2 %3 (AD %5)\n")
                .arg(core::formatFixedText(range["lowerTemperature"].toDouble(), 1))
                .arg(core::formatFixedText(range["upperTemperature"].toDouble(), 1))
                .arg(unit)
                .arg(range["lowerAD"].toInt())
                .arg(range["upperAD"].toInt());
    const QJsonArray objects = info["objects"].toArray();
    text += QStringLiteral("  objects     %1\n").arg(objects.size());
    for (const auto &value : objects) {
        const QJsonObject o = value.toObject();
        QString values;
        // The key present decides the values: spots carry temperature, areas max, delta-two
        // objects delta; objects with none of these print only name and type.
        if (o.contains("temperature"))
            values =
                QStringLiteral("%1 %2").arg(core::formatFixedText(o["temperature"].toDouble(), 1)).arg(unit);
        else if (o.contains("max"))
            values = QStringLiteral("max %1, min %2, avg %3 %4")
                         .arg(core::formatFixedText(o["max"].toDouble(), 1))
                         .arg(core::formatFixedText(o["min"].toDouble(), 1))
                         .arg(core::formatFixedText(o["avg"].toDouble(), 1))
                         .arg(unit);
        else if (o.contains("delta"))
            values = QStringLiteral("A %1, B %2, delta %3 %4, ratio %5 per mille")
                         .arg(core::formatFixedText(o["a"].toDouble(), 1))
                         .arg(core::formatFixedText(o["b"].toDouble(), 1))
                         .arg(core::formatFixedText(o["delta"].toDouble(), 1))
                         .arg(unit)
                         .arg(o["ratio"].toInt());
        // Negative field widths left-align the name in 5 and the type in 10 characters, padding
        // shorter text and leaving longer text whole.
        text += QStringLiteral("    %1 %2 %3\n")
                    .arg(o["name"].toString(), -5)
                    .arg(o["type"].toString(), -10)
                    .arg(values);
    }
    text += QStringLiteral("  voice       %1, visible picture %2\n")
                .arg(info["hasVoice"].toBool() ? "yes" : "no", info["hasVisible"].toBool() ? "yes" : "no");
    // Only a mismatch adds a warning; an absent or matching checksum prints nothing.
    if (info["checksum"].toString() == QLatin1String("mismatch"))
        text += QStringLiteral("  warning     the checksum does not match: the file has changed since it was "
                               "written and may be damaged\n");
    return text.toStdString();
}

} // namespace

int runInfo(const Options &given)
{
    if (given.files.empty()) {
        std::fputs("thermavist-cli info: no files given\n", stderr);
        return 2;
    }
    // takeReadFormat works on this copy, so the caller's options stay as given.
    Options options = given;
    if (const std::string error = takeReadFormat(options); !error.empty()) {
        std::fprintf(stderr, "thermavist-cli info: %s\n", error.c_str());
        return 2;
    }
    const auto results = runBatch(options.files, options.jobs, [&](const std::string &file) {
        auto image = openImage(file, options);
        if (!image.ok())
            return FileResult{false, {}, image.error()};
        const QJsonObject info = infoJson(file, *image.value());
        if (options.json)
            return FileResult{true, QJsonDocument(info).toJson(QJsonDocument::Compact).toStdString(), {}};
        return FileResult{true, infoText(info), {}};
    });
    // The last argument is true only for JSON output of more than one file.
    return report(options, results, options.json && options.files.size() > 1);
}

} // namespace tv::cli
