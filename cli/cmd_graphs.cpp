// thermavist-cli profile and histogram: the numbers behind the profile and
// histogram windows, and their pictures at the sizes reports use.

#include "commands.h"
#include "outputs.h"
#include "report.h"
#include "session.h"

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/histogramplot.h"
#include "thermavist/analysis/profile.h"
#include "thermavist/core/document.h"
#include "thermavist/core/numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>

namespace tv::cli {
namespace {

// Prints the temperature profile of line objects and the histogram of the whole image or of one
// area object, as text or compact JSON, and can save the matching graph as a picture. runProfile
// and runHistogram each open exactly one image through openSingleImage, compute their data from
// the document, print it, and end with writePicture, which does nothing unless --picture was
// given. These fixed sizes are those of the saved pictures; the histogram's bar layout uses its
// own width derived from --bars. Exit codes are 0 on success, 1 when the single file fails, and 2
// for a usage error.
constexpr QSize kProfilePicture{400, 250};
constexpr QSize kHistogramPicture{300, 300};

// The usage line of a graph command.
std::string graphUsage(const char *command)
{
    // The "[--bars N]" part is added only for the histogram command, since profile takes no bar
    // count.
    return std::string("usage: thermavist-cli ") + command +
           " FILE [--object NAME] [--json] [--picture OUT.png] [--unit C|F]" +
           (std::string_view(command) == "histogram" ? " [--bars N]" : "") + "\n";
}

bool writePicture(const QImage &picture, const Options &options)
{
    // Without --picture there is nothing to write, and that counts as success.
    if (options.picture.empty())
        return true;
    const core::Status written = writePictureFile(picture, QString::fromStdString(options.picture));
    // The error is printed here, so callers only turn a false result into exit code 1.
    if (!written.ok())
        std::fprintf(stderr, "thermavist-cli: %s: %s\n", options.picture.c_str(), written.error().c_str());
    return written.ok();
}

void printJson(const QJsonObject &object)
{
    // Compact JSON keeps the whole result on a single line of stdout.
    std::printf("%s\n", QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
}

const char *unitName(core::TempUnit unit)
{
    return unit == core::TempUnit::Fahrenheit ? "F" : "C";
}

} // namespace

int runProfile(const Options &options)
{
    // openSingleImage gets the usage text to print; a null result with other than one file is a
    // usage error (2), otherwise the single file could not be opened (1).
    const auto image = openSingleImage(options, graphUsage("profile"));
    if (!image)
        return options.files.size() != 1 ? 2 : 1;
    core::COrvexMfDoc &doc = *image->document;
    analysis::ProfileData data = analysis::profileData(doc);
    // --object keeps only curves whose name matches exactly, case included; erase_if removes all
    // others.
    if (!options.object.empty()) {
        std::erase_if(data.curves, [&](const analysis::ProfileCurve &c) {
            return c.name.toStdString() != options.object;
        });
        // When no curve matches, nothing is printed and no picture is written.
        if (data.curves.empty()) {
            std::fprintf(stderr, "thermavist-cli: %s: the image has no line or polygon line named '%s'\n",
                         options.files[0].c_str(), options.object.c_str());
            return 1;
        }
    }
    const core::TempUnit unit = doc.unit();
    if (options.json) {
        QJsonArray lines;
        for (const analysis::ProfileCurve &curve : data.curves) {
            QJsonArray points;
            for (const analysis::ProfileSample &s : curve.samples)
                points.append(QJsonObject{
                    {"x", s.x}, {"y", s.y}, {"temperature", rounded(core::toDisplayUnit(s.celsius, unit))}});
            // Curve min and max go out as the curve holds them, without the unit conversion
            // applied to the samples.
            lines.append(QJsonObject{{"name", curve.name},
                                     {"min", rounded(curve.minTemp)},
                                     {"max", rounded(curve.maxTemp)},
                                     {"points", points}});
        }
        // upper10 and lower10 go out raw, in tenths of a degree, not in the document unit.
        printJson({{"file", QString::fromStdString(options.files[0])},
                   {"unit", unitName(unit)},
                   {"upper10", data.range.upper10},
                   {"lower10", data.range.lower10},
                   {"lines", lines}});
    } else {
        // The range is held in tenths, so 0.1 scales it: lower10 = 215 prints as 21.5; the label
        // here is always °C.
        std::printf("%s: profile range %s to %s °C\n", options.files[0].c_str(),
                    core::formatFixed(data.range.lower10 * 0.1, 1).c_str(),
                    core::formatFixed(data.range.upper10 * 0.1, 1).c_str());
        for (const analysis::ProfileCurve &curve : data.curves) {
            std::printf("%s: %zu points, %s to %s °%s\n", curve.name.toUtf8().constData(),
                        curve.samples.size(), core::formatFixed(curve.minTemp, 1).c_str(),
                        core::formatFixed(curve.maxTemp, 1).c_str(), unitName(unit));
            for (const analysis::ProfileSample &s : curve.samples)
                std::printf("  %d %d %s\n", s.x, s.y,
                            core::formatFixed(core::toDisplayUnit(s.celsius, unit), 1).c_str());
        }
    }
    // The picture is drawn from data after the --object filter, so it shows only the kept curves;
    // a failed write gives exit 1 even though the numbers were already printed.
    return writePicture(analysis::profilePicture(data, kProfilePicture, {}), options) ? 0 : 1;
}

int runHistogram(const Options &options)
{
    const auto image = openSingleImage(options, graphUsage("histogram"));
    if (!image)
        return options.files.size() != 1 ? 2 : 1;
    core::COrvexMfDoc &doc = *image->document;
    analysis::ObjectHistogram imageHistogram;
    // The pointer stays on the local whole-image histogram unless an object is named, then it is
    // moved to that object's own histogram.
    const analysis::ObjectHistogram *histogram = &imageHistogram;
    if (options.object.empty()) {
        // Without --object the whole image is counted; false means there is no temperature range
        // to count.
        if (!analysis::buildImageHistogram(doc, imageHistogram)) {
            std::fprintf(stderr, "thermavist-cli: %s: the image has no temperature range to count\n",
                         options.files[0].c_str());
            return 1;
        }
    } else {
        auto *area = dynamic_cast<analysis::AreaObject *>(doc.findObject(options.object));
        // The cast fails for objects that are not areas, and an area without stats has no pixels;
        // both cases give the same error.
        if (!area || !area->stats()) {
            std::fprintf(stderr,
                         "thermavist-cli: %s: the image has no rectangle, circle, line, polygon or "
                         "combination named '%s' with pixels\n",
                         options.files[0].c_str(), options.object.c_str());
            return 1;
        }
        // As "Show Histogram" does: the object's range now, then a statistics run fills it.
        area->histogram().Reset(static_cast<int>(std::trunc(area->stats()->maxTemp * 10.0)),
                                static_cast<int>(std::trunc(area->stats()->minTemp * 10.0)));
        // The unit is set before the recount so bins and labels follow the document; the Reset
        // bounds above are tenths truncated toward zero, e.g. a max of 36.57 gives 365.
        area->histogram().setUnit(doc.unit());
        // Marking the area stale lets the following recomputeAll fill its freshly reset histogram.
        area->invalidate();
        analysis::recomputeAll(doc);
        histogram = &area->histogram();
    }
    // --bars N: the shares of N bars of a plot 8 × N units wide.
    const analysis::HistogramLayout layout =
        analysis::histogramLayout(*histogram, QSize(8 * std::max(options.bars, 1) + 70, 300));
    if (options.json) {
        QJsonArray bins;
        // Every raw bin count goes out, whatever --bars says.
        for (const std::int64_t n : histogram->bins())
            bins.append(static_cast<qint64>(n));
        QJsonObject result{
            {"file", QString::fromStdString(options.files[0])},
            {"object", options.object.empty() ? QJsonValue() : QString::fromStdString(options.object)},
            {"unit", unitName(histogram->unit())},
            {"lower", histogram->lower()},
            {"upper", histogram->upper()},
            {"count", static_cast<qint64>(histogram->count())},
            {"bins", bins}};
        // Bars are listed only for a positive --bars; each bar's window comes from the layout and
        // Fraction gives the share of counted values inside it.
        if (options.bars > 0) {
            QJsonArray bars;
            for (int i = 0; i < layout.barCount; ++i) {
                const auto [a, b] = analysis::barWindow(layout, i);
                bars.append(QJsonObject{{"lower", a}, {"upper", b}, {"fraction", histogram->Fraction(a, b)}});
            }
            result.insert("bars", bars);
        }
        printJson(result);
    } else {
        // lower and upper are held in tenths, so 365 prints as 36.5.
        std::printf("%s: %lld values from %s to %s °%s\n", options.files[0].c_str(),
                    static_cast<long long>(histogram->count()),
                    core::formatFixed(histogram->lower() * 0.1, 1).c_str(),
                    core::formatFixed(histogram->upper() * 0.1, 1).c_str(), unitName(histogram->unit()));
        for (int i = 0; options.bars > 0 && i < layout.barCount; ++i) {
            const auto [a, b] = analysis::barWindow(layout, i);
            // Fraction is scaled by 100 and printed with two decimals, so 0.1234 prints as 12.34%.
            std::printf("  %s .. %s: %s%%\n", core::formatFixed(a * 0.1, 1).c_str(),
                        core::formatFixed(b * 0.1, 1).c_str(),
                        core::formatFixed(histogram->Fraction(a, b) * 100.0, 2).c_str());
        }
    }
    analysis::HistogramStyle style;
    // The decimal-comma choice only reaches the saved picture; the printed numbers keep
    // formatFixed's form.
    style.decimalComma = options.decimalComma;
    return writePicture(analysis::histogramPicture(*histogram, kHistogramPicture, style), options) ? 0 : 1;
}

} // namespace tv::cli
