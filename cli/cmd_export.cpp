// thermavist-cli export: AD values, temperatures and pictures as files for other programs.

#include "batch.h"
#include "commands.h"
#include "outputs.h"
#include "report.h"
#include "session.h"

#include "thermavist/analysis/memberexport.h"
#include "thermavist/analysis/objectstats.h"
#include "thermavist/analysis/pictureexport.h"
#include "thermavist/core/atomicfile.h"
#include "thermavist/formats/bytewriter.h"
#include "thermavist/formats/dataexport.h"
#include "thermavist/video/irvplayer.h"
#include "thermavist/video/irvtoavi.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace tv::cli {
namespace {

// Each kind is one output file per image. Its name and suffix come from kKinds.
enum class Kind {
    Raw,
    AdText,
    Table,
    Spreadsheet,
    Csv,
    Tiff,
    Bmp,
    BmpBar,
    Jpg,
    JpgBar,
    ObjectAd,
    ObjectTemp,
    ObjectAdSheet,
    ObjectTempSheet
};

struct KindInfo {
    Kind kind;
    const char *name;
    const char *suffix; // appended to the image's base name (and the object's name)
};

// clang-format off
constexpr KindInfo kKinds[] = {
    {Kind::Raw, "raw", ".raw"},
    {Kind::AdText, "adtext", "-ad.txt"},
    {Kind::Table, "table", ".txt"},
    {Kind::Spreadsheet, "xlsx", ".xlsx"},
    {Kind::Csv, "csv", ".csv"},
    {Kind::Tiff, "tiff", ".tif"},
    {Kind::Bmp, "bmp", "-picture.bmp"},
    {Kind::BmpBar, "bmp-bar", "-picture-bar.bmp"},
    {Kind::Jpg, "jpg", "-picture.jpg"},
    {Kind::JpgBar, "jpg-bar", "-picture-bar.jpg"},
    {Kind::ObjectAd, "object-ad", "-ad.txt"},
    {Kind::ObjectTemp, "object-temp", "-temp.txt"},
    {Kind::ObjectAdSheet, "object-ad-xlsx", "-ad.xlsx"},
    {Kind::ObjectTempSheet, "object-temp-xlsx", "-temp.xlsx"},
};
// clang-format on

QString kindNames()
{
    // Joins the accepted --format names for the error message.
    QStringList names;
    for (const KindInfo &info : kKinds)
        names << QLatin1String(info.name);
    return names.join(QStringLiteral(", "));
}

// Empty items are skipped and duplicates are kept: "raw,,csv" gives raw then csv. An unknown name
// or an empty list gives nullopt.
std::optional<std::vector<KindInfo>> parseKinds(const std::string &list)
{
    std::vector<KindInfo> kinds;
    for (const QString &name : QString::fromStdString(list).split(u',', Qt::SkipEmptyParts)) {
        const auto *found = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindInfo &info) {
            return name == QLatin1String(info.name);
        });
        if (found == std::end(kKinds))
            return std::nullopt;
        kinds.push_back(*found);
    }
    if (kinds.empty())
        return std::nullopt;
    return kinds;
}

bool isPicture(Kind kind)
{
    return kind == Kind::Bmp || kind == Kind::BmpBar || kind == Kind::Jpg || kind == Kind::JpgBar;
}

bool isObjectKind(Kind kind)
{
    return kind == Kind::ObjectAd || kind == Kind::ObjectTemp || kind == Kind::ObjectAdSheet ||
           kind == Kind::ObjectTempSheet;
}

// Anything that is not Bmp or BmpBar maps to Jpeg; only picture kinds are passed in.
analysis::PictureEncoding encodingOf(Kind kind)
{
    return kind == Kind::Bmp || kind == Kind::BmpBar ? analysis::PictureEncoding::Bmp
                                                     : analysis::PictureEncoding::Jpeg;
}

// The naming rule a path given with --output gets for this kind.
QString completedPath(Kind kind, const QString &path)
{
    // Each kind applies its own naming rule to an explicit path. Raw, ad text, spreadsheets, CSV,
    // TIFF and the object spreadsheets keep the path as given.
    if (kind == Kind::Table)
        return formats::temperatureTablePath(path);
    if (isPicture(kind))
        return analysis::picturePathFor(path, encodingOf(kind));
    if (kind == Kind::ObjectAd || kind == Kind::ObjectTemp)
        return analysis::memberTextPath(path);
    return path;
}

// The member pixels of the object named by --object.
core::Status exportMembers(Kind kind, core::COrvexMfDoc &doc, const QString &target, const std::string &name)
{
    // Only area objects qualify. A missing name and an object of another type both give the same
    // error.
    const auto *area = dynamic_cast<const analysis::AreaObject *>(doc.findObject(name));
    if (!area)
        return core::Status::failure(
            "the image has no rectangle, circle, line, polygon or combination named '" + name + "'");
    const analysis::FrameContext frame = analysis::frameContextOf(doc);
    // Both AD kinds export raw values; the other two export temperatures.
    const auto value = kind == Kind::ObjectAd || kind == Kind::ObjectAdSheet
                           ? analysis::MemberValue::AD
                           : analysis::MemberValue::Temperature;
    if (kind == Kind::ObjectAd || kind == Kind::ObjectTemp)
        return analysis::exportMembersText(target, *area, frame, value);
    return analysis::exportMembersSpreadsheet(target, *area, frame, value);
}

core::Status exportOne(Kind kind, OpenedImage &image, const QString &target, const Options &options)
{
    core::COrvexMfDoc &doc = *image.document;
    const QString &path = target;
    switch (kind) {
    case Kind::Raw: return formats::exportRawAd(doc, path);
    case Kind::AdText: return formats::exportAdText(doc, path);
    case Kind::Table: return formats::exportTemperatureTable(doc, path);
    case Kind::Spreadsheet: return formats::exportTemperatureSpreadsheet(doc, path);
    case Kind::Csv: return formats::exportTemperatureCsv(doc, path);
    case Kind::Tiff: return formats::exportTemperatureTiff(doc, path);
    case Kind::Bmp:
    case Kind::BmpBar:
    case Kind::Jpg:
    case Kind::JpgBar: {
        // The picture starts from the command's picture options; only the colour bar depends on
        // the kind.
        analysis::PictureOptions picture = pictureOptions(options);
        picture.colourBar = kind == Kind::BmpBar || kind == Kind::JpgBar;
        return analysis::savePicture(doc, target, encodingOf(kind), picture);
    }
    case Kind::ObjectAd:
    case Kind::ObjectTemp:
    case Kind::ObjectAdSheet:
    case Kind::ObjectTempSheet: return exportMembers(kind, doc, target, options.object);
    }
    // Reached only for a value outside the enumeration.
    return core::Status::failure("unknown export");
}

// --frame all: every frame's values of a recording as NAME-fNNNN.raw.
FileResult exportAllFrames(const std::string &file, const Options &options)
{
    // Decided by isRecording before the file is opened.
    if (!isRecording(file))
        return FileResult{false, {}, "--frame all applies to recordings (.irv) only"};
    const QString path = QString::fromStdString(file);
    video::IrvPlayer player(path);
    if (!player.Open()) {
        const std::string prefix = file + ": ";
        const std::string &error = player.error();
        // A leading "FILE: " is removed from the player's error when present.
        return FileResult{false, {}, error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error};
    }
    const std::string model = player.GetModelCode().toStdString();
    // The frame size comes from the recording's model code, and the values buffer is reused for
    // every frame.
    const video::IrvFrameSize size = video::irvAviFrameSize(model);
    std::vector<std::int16_t> values(std::size_t(size.width) * std::size_t(size.height));
    std::string written;
    for (std::int64_t i = 0; i < player.frameCount(); ++i) {
        // Frame 7 of hall.irv becomes hall-f0007.raw; numbers above 9999 simply grow wider.
        const QString name = baseName(file) + QStringLiteral("-f%1.raw").arg(i, 4, 10, QLatin1Char('0'));
        // false: the output never names a single file here, since every frame needs its own.
        auto target = outputTarget(file, options, name, false);
        // On a failure the lines of frames already written are still returned with the error.
        if (!target.ok())
            return FileResult{false, written, target.error()};
        const std::uint8_t *record = player.readRecord(i);
        if (!record)
            return FileResult{false, written, "frame " + std::to_string(i) + " cannot be read"};
        video::irvFrameValues(model, {record, player.recordSize()}, size.width, size.height, values);
        formats::ByteWriter bytes;
        // Each frame is written as little-endian 16-bit values.
        bytes.i16leArray(values);
        if (const core::Status status = core::writeFileAtomically(target.value(), bytes.take()); !status.ok())
            return FileResult{false, written, status.error()};
        // Written files are listed one per line.
        written += (written.empty() ? "" : "\n") + file + " -> " + target.value().toStdString();
    }
    return FileResult{true, written, {}};
}

} // namespace

// Checks run in order: format, files, --object for object kinds, then --frame all with raw only.
// Each failing check exits 2.
int runExport(const Options &options)
{
    const auto kinds = parseKinds(options.format);
    if (!kinds) {
        std::fprintf(stderr, "thermavist-cli export: --format takes one or more of %s, separated by commas\n",
                     kindNames().toLocal8Bit().constData());
        return 2;
    }
    if (options.files.empty()) {
        std::fputs("thermavist-cli export: no files given\n", stderr);
        return 2;
    }
    const bool objectKinds =
        std::any_of(kinds->begin(), kinds->end(), [](const KindInfo &k) { return isObjectKind(k.kind); });
    if (objectKinds && options.object.empty()) {
        std::fputs("thermavist-cli export: the object-* kinds need --object NAME\n", stderr);
        return 2;
    }
    if (options.allFrames && (kinds->size() != 1 || kinds->front().kind != Kind::Raw)) {
        std::fputs("thermavist-cli export: --frame all writes --format raw only; give one frame number for "
                   "the other kinds\n",
                   stderr);
        return 2;
    }
    // Object kinds insert "-NAME" between the base name and the suffix, for example
    // wall-spot1-temp.txt.
    const QString objectPart = QLatin1Char('-') + QString::fromStdString(options.object);
    // An output may name the single file only when there is exactly one image and one kind.
    const bool oneOutputInAll = options.files.size() == 1 && kinds->size() == 1;
    const auto results = runBatch(options.files, options.jobs, [&](const std::string &file) {
        if (options.allFrames)
            return exportAllFrames(file, options);
        // Every target is resolved before the image is opened, so a refused target for any kind
        // means nothing is exported.
        std::vector<QString> targets;
        for (const KindInfo &info : *kinds) {
            const QString name = baseName(file) + (isObjectKind(info.kind) ? objectPart : QString()) +
                                 QLatin1String(info.suffix);
            // The kind's naming rule is applied to paths given with --output.
            auto target = outputTarget(file, options, name, oneOutputInAll,
                                       [&](const QString &path) { return completedPath(info.kind, path); });
            if (!target.ok())
                return FileResult{false, {}, target.error()};
            targets.push_back(target.value());
        }
        auto opened = openImage(file, options);
        if (!opened.ok())
            return FileResult{false, {}, opened.error()};
        std::string written;
        // Kinds are exported in the order given. The first failure stops the later kinds, and the
        // files already written are still reported.
        for (std::size_t i = 0; i < kinds->size(); ++i) {
            const core::Status status = exportOne((*kinds)[i].kind, *opened.value(), targets[i], options);
            if (!status.ok())
                return FileResult{false, written, status.error()};
            written += (written.empty() ? "" : "\n") + file + " -> " + targets[i].toStdString();
        }
        return FileResult{true, written, {}};
    });
    return report(options, results, false);
}

} // namespace tv::cli
