// thermavist-cli irv: IRV recordings. `irv info` tells what a recording holds;
// the other subcommands live in files of their own (cmd_irvavi.cpp).

#include "commands.h"

#include "thermavist/core/numbers.h"
#include "thermavist/formats/irv.h"
#include "thermavist/video/rv9recording.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <string>

namespace tv::cli {
namespace {

// Handles the irv command: runIrv picks a subcommand, and runIrvInfo reads the fixed-size IRV
// header of each file, at the start or behind the AVI part of an RV9 film, to report what the
// recording holds. irvInfo derives the record layout from the header's model and extras, reads the
// optional table block, and compares the header's frame count with the whole records the file
// really contains. The result is a JSON object that infoText turns into indented text; a file that
// fails is reported on stderr and the other files still go on.
constexpr const char *kUsage = R"(Usage: thermavist-cli irv SUBCOMMAND ...

  irv info FILE... [--json]   what IRV recordings (or RV9 AVI films with their
                              IRV part) hold: model, frame size and count,
                              duration, rate, times, layout, extras, table
  irv avi FILE... [options]   recordings as AVI films (irv avi --help)
)";

QString latin1(std::string_view s)
{
    // Header text fields are single-byte, so they are read as Latin-1 with their exact length.
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

template <std::size_t N> QString fieldText(const std::array<char, N> &field)
{
    // A fixed-width field ends at its first NUL, or fills the whole array when it holds none.
    const auto end = std::find(field.begin(), field.end(), '\0');
    return QString::fromLatin1(field.data(), qsizetype(end - field.begin()));
}

core::Result<QJsonObject> irvInfo(const QString &path)
{
    using R = core::Result<QJsonObject>;
    const std::string name = path.toStdString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return R::failure(name + ": " + file.errorString().toStdString());
    // RV9 films carry the recording behind the AVI.
    std::uint64_t part = 0;
    // Only a file with the .avi suffix, in any case, is searched for an IRV part; for other files
    // part stays 0, so every offset counts from the file start.
    if (QFileInfo(path).suffix().compare(QLatin1String("avi"), Qt::CaseInsensitive) == 0) {
        const auto found = video::findIrvPartInAvi(path);
        if (!found)
            return R::failure(name + ": no RV9 recording follows the AVI");
        part = *found;
    }
    const std::uint64_t total = std::uint64_t(file.size());
    // The header must fit between the part offset and the end: with part 1000 the file needs at
    // least 1000 + kIrvHeaderSize bytes; a failed seek gives the same error.
    if (total < part + formats::kIrvHeaderSize || !file.seek(qint64(part)))
        return R::failure(name + ": too short for an IRV header (" + std::to_string(total) + " bytes)");
    const QByteArray headerBytes = file.read(qint64(formats::kIrvHeaderSize));
    const auto header = formats::parseIrvHeader(
        {reinterpret_cast<const std::uint8_t *>(headerBytes.constData()), std::size_t(headerBytes.size())});
    if (!header)
        return R::failure(name + ": the IRV header cannot be read");
    // size is the length of the IRV part alone, matching the layout offsets, which count from the
    // part start.
    const std::uint64_t size = total - part;
    const formats::IrvLayout layout = formats::irvLayoutFor(header->model(), header->extras);

    // Models without a block, and files that end before it, hold no table.
    std::size_t tableValues = 0;
    // A tableOffset of 0 means the model has no table; the block is read only when the part
    // reaches past its start, and a short read passes the fewer bytes on.
    if (layout.tableOffset != 0 && size > layout.tableOffset &&
        file.seek(qint64(part + layout.tableOffset))) {
        const QByteArray block = file.read(qint64(layout.tableBytes));
        tableValues = formats::irvTableValues(
            header->model(),
            {reinterpret_cast<const std::uint8_t *>(block.constData()), std::size_t(block.size())});
    }

    const std::int64_t frames = formats::irvFrameCount(*header, layout, size);
    // Counts complete records after the first frame: size 10000, firstFrame 1000 and stride 900
    // give (10000 - 1000) / 900 = 10.
    const std::int64_t whole =
        size > layout.firstFrame ? std::int64_t((size - layout.firstFrame) / layout.recordStride) : 0;
    // The visible and inverted-data flags are honoured only for these two header models; for any
    // other they go out as false.
    const bool visibleCapable = header->model() == "QA104" || header->model() == "QA105";
    const auto curve = header->curveIndex();

    // rate10 is in tenths, so 250 gives 25.0 frames/s; truncated is the header's frame count minus
    // the whole records, never below 0, e.g. 12 counted with 10 present gives 2.
    QJsonObject info{
        {"file", path},
        {"model", latin1(layout.camera)},
        {"headerModel", latin1(header->model())},
        {"width", layout.width},
        {"height", layout.height},
        {"frames", qint64(frames)},
        {"durationMs", qint64(header->durationMs)},
        {"rate", double(header->rate10) / 10.0},
        {"start", fieldText(header->startTime)},
        {"end", fieldText(header->endTime)},
        {"recordSize", qint64(layout.recordSize)},
        {"recordStride", qint64(layout.recordStride)},
        {"firstFrame", qint64(layout.firstFrame)},
        {"visible", visibleCapable && header->hasVisible()},
        {"invertedData", visibleCapable && header->invertedData()},
        {"curveIndex", curve ? QJsonValue(*curve) : QJsonValue()},
        {"tableValues", qint64(tableValues)},
        {"truncated", qint64(std::max<std::int64_t>(0, std::int64_t(header->frameCount) - whole))}};
    if (part != 0)
        info["irvOffset"] = qint64(part);
    return info;
}

std::string infoText(const QJsonObject &o)
{
    // Null shows as "-", booleans as yes or no, strings as they are and anything else as an
    // integer, which is why the fractional rate is formatted separately.
    const auto value = [&](const char *key) {
        const QJsonValue v = o[QLatin1String(key)];
        if (v.isNull())
            return QStringLiteral("-");
        if (v.isBool())
            return v.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
        if (v.isString())
            return v.toString();
        return QString::number(v.toInteger());
    };
    QString text = o["file"].toString() + QLatin1Char('\n');
    text += QStringLiteral("  model        %1 (stored as %2), %3 x %4\n")
                .arg(value("model"), value("headerModel"), value("width"), value("height"));
    text += QStringLiteral("  frames       %1, %2 ms, %3 frames/s\n")
                .arg(value("frames"), value("durationMs"), core::formatFixedText(o["rate"].toDouble(), 1));
    text += QStringLiteral("  recorded     %1 to %2\n").arg(value("start"), value("end"));
    text += QStringLiteral("  layout       records of %1 bytes from %2 on\n")
                .arg(value("recordSize"), value("firstFrame"));
    text += QStringLiteral("  visible      %1, inverted data %2, curve index %3\n")
                .arg(value("visible"), value("invertedData"), value("curveIndex"));
    text += QStringLiteral("  table        %1 values\n").arg(value("tableValues"));
    if (o.contains("irvOffset"))
        text += QStringLiteral("  IRV part     at byte %1 of the AVI\n").arg(value("irvOffset"));
    // The warning appears only when the header counts more frames than the file holds.
    if (o["truncated"].toInteger() > 0)
        text += QStringLiteral("  warning      %1 frames the header counts are missing from the file\n")
                    .arg(value("truncated"));
    return text.toStdString();
}

} // namespace

int runIrvInfo(const std::vector<std::string> &args)
{
    bool json = false;
    std::vector<std::string> files;
    for (const std::string &arg : args) {
        // --json may stand anywhere; any other argument starting with '-' and longer than one
        // character is an error, so a lone "-" is taken as a file name.
        if (arg == "--json")
            json = true;
        else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "thermavist-cli irv info: unknown option '%s'\n", arg.c_str());
            return 2;
        } else
            files.push_back(arg);
    }
    if (files.empty()) {
        std::fputs("thermavist-cli irv info: no files given\n", stderr);
        return 2;
    }
    // A failed file sets status 1, while the files that opened are still printed.
    int status = 0;
    QJsonArray all;
    for (const std::string &file : files) {
        auto info = irvInfo(QString::fromStdString(file));
        if (!info.ok()) {
            std::fprintf(stderr, "thermavist-cli irv info: %s\n", info.error().c_str());
            status = 1;
            continue;
        }
        if (json)
            all.append(info.value());
        else
            std::fputs(infoText(info.value()).c_str(), stdout);
    }
    if (json) {
        // Exactly one file that succeeded gives a bare object; otherwise an array is printed,
        // empty when every file failed.
        const QJsonDocument doc =
            files.size() == 1 && all.size() == 1 ? QJsonDocument(all.first().toObject()) : QJsonDocument(all);
        std::printf("%s\n", doc.toJson(QJsonDocument::Compact).constData());
    }
    return status;
}

int runIrv(const std::vector<std::string> &args)
{
    // No arguments is a usage error, printed to stderr with exit 2; -h or --help prints to stdout
    // with exit 0.
    if (args.empty() || args[0] == "-h" || args[0] == "--help") {
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    // Subcommands receive only the arguments after their own name.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "info")
        return runIrvInfo(rest);
    if (args[0] == "avi")
        return runIrvAvi(rest);
    std::fprintf(stderr, "thermavist-cli irv: unknown subcommand '%s'\n\n%s", args[0].c_str(), kUsage);
    return 2;
}

} // namespace tv::cli
