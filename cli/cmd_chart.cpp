// thermavist-cli chart: the image chart without its window. Images (or a chart
// database) become the chart's lists, which are exported as a text table or a
// spreadsheet, saved as a chart database, or drawn as the chart window's picture.

#include "commands.h"
#include "session.h"

#include "thermavist/core/settings.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/report/chartdatabase.h"
#include "thermavist/report/chartexport.h"
#include "thermavist/report/chartimages.h"
#include "thermavist/report/charttrend.h"
#include "thermavist/report/ui/trendchart.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tv::cli {

namespace {

// The usage text is printed for -h and after every argument error.
constexpr const char *kUsage =
    R"(Usage: thermavist-cli chart IMAGE... [--objects A,B,...] [--export OUT | --save OUT.IRD]
                            [--picture OUT.png]
       thermavist-cli chart --open IN.IRD [IMAGE...] [--objects A,B,...] [--export OUT | --save OUT.IRD]
                            [--picture OUT.png]

Images without --open need at least one of --export, --save and --picture.

The image chart: the values of the images' analysis objects, one series per
spot or two-point object ("DataS1") and three per area ("DataR1-Avg",
"DataR1-Min", "DataR1-Max"), one row per image.

  --objects A,B,...   chart only the objects of these names (default: all)
  --export OUT        a text table (".txt" is appended unless the name ends
                      in it), or a spreadsheet for a name ending in .xlsx or .xls
  --save OUT.IRD      the chart database
  --picture OUT.png   the chart as the desktop program's chart window draws
                      it, 800 x 545, as PNG (or JPEG for a name ending in .jpg):
                      every series' trend over the images' capture times
  --open IN.IRD       start from a chart database (its stored values); images
                      given as well are added to it
  --decimal-comma     write "," as the decimal separator in the text table
  --json              print {"images":n,"series":[...],"written":path,"picture":path}
)";

// objects is optional so that an omitted --objects, which charts all objects, differs from a given
// list.
struct ChartOptions {
    std::vector<std::string> images;
    std::optional<std::vector<std::string>> objects;
    std::string exportName;
    std::string saveName;
    std::string openName;
    std::string pictureName;
    bool decimalComma = false;
    bool json = false;
};

// Splits on commas and drops empty pieces. For example, "S1,,R1" becomes {"S1", "R1"}: the empty
// piece has comma == start, and npos is clamped to the size, which ends the last piece.
std::vector<std::string> splitNames(const std::string &list)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // Using <= lets the text after the last comma be read; start then passes the size and the loop
    // stops.
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (comma > start)
            names.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

// An empty text when the arguments are usable, else why not.
std::string parseChartOptions(const std::vector<std::string> &args, ChartOptions &options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Consumes the next argument by moving i forward, and reports false when the option is the
        // last argument.
        const auto value = [&](std::string &into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        if (arg == "--objects") {
            std::string list;
            if (!value(list))
                return "--objects needs a list of object names";
            options.objects = splitNames(list);
            if (options.objects->empty())
                return "--objects needs at least one object name";
        } else if (arg == "--export") {
            if (!value(options.exportName) || options.exportName.empty())
                return "--export needs a file name";
        } else if (arg == "--save") {
            if (!value(options.saveName) || options.saveName.empty())
                return "--save needs a file name";
        } else if (arg == "--picture") {
            if (!value(options.pictureName) || options.pictureName.empty())
                return "--picture needs a file name";
            if (!report::ui::isChartPictureName(QString::fromStdString(options.pictureName)))
                return "--picture needs a name ending in .png or .jpg";
        } else if (arg == "--open") {
            if (!value(options.openName) || options.openName.empty())
                return "--open needs a chart database";
        } else if (arg == "--decimal-comma") {
            options.decimalComma = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option '" + arg + "'";
        } else {
            options.images.push_back(arg);
        }
    }
    // --export and --save exclude each other, while --picture may be given with either one.
    if (!options.exportName.empty() && !options.saveName.empty())
        return "give --export or --save, not both";
    // With --open neither images nor an output are needed, so the database can just be read and
    // summarised.
    if (options.openName.empty()) {
        if (options.images.empty())
            return "no image given";
        if (options.exportName.empty() && options.saveName.empty() && options.pictureName.empty())
            return "give --export OUT, --save OUT.IRD or --picture OUT.png";
    }
    return {};
}

int fail(const std::string &message)
{
    std::fprintf(stderr, "thermavist-cli chart: %s\n", message.c_str());
    // Returns 1 for a failed step, unlike the 2 that runChart returns for bad arguments.
    return 1;
}

// The picture of the chart window: the data file's content read back as the
// window reads it, over the images' capture times.
core::Status writeChartPicture(const report::ImageChartCollection &chart, const QString &path)
{
    // A parse failure is passed back as this function's failure.
    const auto data = report::parseChartData(report::chartDataBytes(chart, true));
    if (!data.ok())
        return core::Status::failure(data.error());
    const report::TrendChart trend = report::buildTrendChart(data.value(), report::chartTimeline(chart));
    // An empty trend is reported as a failure instead of saving an empty picture.
    if (trend.empty())
        return core::Status::failure("the chart has no value to draw: no checked object of a checked image "
                                     "was measured");
    return report::ui::saveChartPicture(report::ui::renderTrendPicture(trend), path);
}

} // namespace

int runChart(const std::vector<std::string> &args)
{
    // Help anywhere in the arguments wins, before any other argument is checked.
    if (std::find_if(args.begin(), args.end(),
                     [](const std::string &a) { return a == "-h" || a == "--help"; }) != args.end()) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    ChartOptions options;
    if (const std::string error = parseChartOptions(args, options); !error.empty()) {
        std::fprintf(stderr, "thermavist-cli chart: %s\n\n%s", error.c_str(), kUsage);
        return 2;
    }

    report::ImageChartCollection chart;
    // The database is opened before images are added, so the images join its lists.
    if (!options.openName.empty()) {
        // A new chart is empty, so the file's lists are taken whole.
        if (const core::Status opened = report::openChartDatabase(QString::fromStdString(options.openName),
                                                                  chart, report::ClearAnswer::Yes);
            !opened.ok())
            return fail(opened.error());
    }
    core::MemorySettings settings;
    // The first image that cannot be added ends the command; nothing has been written yet, since
    // every output comes later.
    for (const std::string &image : options.images) {
        const auto added = report::addImageFile(chart, QString::fromStdString(image), documentIo(), settings);
        if (!added.ok())
            return fail(added.error());
    }
    // Each requested name must match an object in the chart before the selection is applied; an
    // unknown name fails the command.
    if (options.objects) {
        for (const std::string &name : *options.objects)
            if (std::none_of(chart.objects().begin(), chart.objects().end(),
                             [&](const report::ChartObject &object) { return object.name == name; }))
                return fail("no image of the chart has an object named '" + name + "'");
        chart.checkOnlyObjects(*options.objects);
    }

    std::optional<QString> picture;
    // The picture is drawn before the export or save, so a drawing failure stops the command
    // before either is written.
    if (!options.pictureName.empty()) {
        const QString path = QString::fromStdString(options.pictureName);
        if (const core::Status drawn = writeChartPicture(chart, path); !drawn.ok())
            return fail(drawn.error());
        picture = path;
    }

    std::optional<QString> written;
    if (!options.exportName.empty()) {
        const QString name = QString::fromStdString(options.exportName);
        // The file name picks spreadsheet or text output. For text, the third argument is the
        // negation of --decimal-comma.
        const auto exported = report::isSpreadsheetName(name)
                                  ? report::exportChartSpreadsheet(name, chart)
                                  : report::exportChartText(name, chart, !options.decimalComma);
        if (!exported.ok())
            return fail(exported.error());
        // The path the export returns is what gets reported, not the name given on the command
        // line.
        written = exported.value();
    } else if (!options.saveName.empty()) {
        const QString path = QString::fromStdString(options.saveName);
        if (const core::Status saved = report::saveChartDatabase(path, chart); !saved.ok())
            return fail(saved.error());
        written = path;
    }

    const std::vector<report::ChartSeries> series = chart.series();
    if (options.json) {
        QJsonArray names;
        for (const report::ChartSeries &s : series)
            names.append(QString::fromStdString(s.name()));
        // An output that was not produced appears as JSON null.
        const QJsonObject root{{"images", qint64(chart.images().size())},
                               {"series", names},
                               {"written", written ? QJsonValue(*written) : QJsonValue()},
                               {"picture", picture ? QJsonValue(*picture) : QJsonValue()}};
        std::fputs(QJsonDocument(root).toJson(QJsonDocument::Compact).constData(), stdout);
        std::fputc('\n', stdout);
    } else {
        std::printf("%zu images, %zu series\n", chart.images().size(), series.size());
        for (const report::ChartSeries &s : series)
            std::printf("  %s\n", s.name().c_str());
        // One saved-file message is printed for each file that was written.
        if (written)
            std::printf("%s\n", core::savedFileMessage(*written).toLocal8Bit().constData());
        if (picture)
            std::printf("%s\n", core::savedFileMessage(*picture).toLocal8Bit().constData());
    }
    return 0;
}

} // namespace tv::cli
