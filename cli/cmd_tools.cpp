// thermavist-cli dewpoint and fuse: the dew-point check of an image and the
// fusion of its infrared picture with its visible one.

#include "commands.h"
#include "outputs.h"
#include "report.h"
#include "session.h"

#include "thermavist/analysis/dewpoint.h"
#include "thermavist/analysis/fusion.h"
#include "thermavist/core/document.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/settings.h"
#include "thermavist/core/units.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace tv::cli {

// Air temperature is passed in with TempUnit::Celsius, so the caller must already have converted
// it to Celsius. A document without a converter yields no threshold.
std::optional<int> dewRiskThreshold(core::COrvexMfDoc &doc, int humidity, double airCelsius)
{
    analysis::DewPointSettings dew;
    dew.enabled = true;
    dew.humidity = humidity;
    dew.atmosphereTemp10 = analysis::atmosphereTemp10FromEntry(airCelsius, core::TempUnit::Celsius);
    return doc.converter() ? analysis::dewPointThresholdAD(*doc.converter(), dew) : std::nullopt;
}

// --air is read in the image's display unit and converted to Celsius; the dew point is printed
// back in that same unit.
int runDewPoint(const Options &options)
{
    const char *usage = "usage: thermavist-cli dewpoint FILE --humidity H --air T [--unit C|F] [--json]\n";
    if (!options.humidity || !options.air) {
        std::fputs(usage, stderr);
        return 2;
    }
    const auto image = openSingleImage(options, usage);
    if (!image)
        return options.files.size() != 1 ? 2 : 1;
    core::COrvexMfDoc &doc = *image->document;
    const core::TempUnit unit = doc.unit();
    const double airCelsius = core::fromDisplayUnit(*options.air, unit);
    const double dewPoint = analysis::DewPoint(airCelsius, *options.humidity, false);
    const std::optional<int> threshold = dewRiskThreshold(doc, *options.humidity, airCelsius);
    // With no threshold, the pixel count is 0, the JSON thresholdAD is null and the text shows
    // "none".
    const std::size_t atRisk = threshold ? analysis::countDewRisk(doc.pixels(), *threshold) : 0;
    const char *unitName = unit == core::TempUnit::Fahrenheit ? "F" : "C";
    if (options.json) {
        std::printf(
            "%s\n",
            QJsonDocument(QJsonObject{{"file", QString::fromStdString(options.files[0])},
                                      {"unit", unitName},
                                      {"dewPoint", rounded(core::toDisplayUnit(dewPoint, unit))},
                                      {"thresholdAD", threshold ? QJsonValue(*threshold) : QJsonValue()},
                                      {"atRisk", static_cast<qint64>(atRisk)}})
                .toJson(QJsonDocument::Compact)
                .constData());
    } else {
        std::printf("%s: dew point %s °%s; %zu pixels at risk (at or below AD %s)\n",
                    options.files[0].c_str(),
                    core::formatFixed(core::toDisplayUnit(dewPoint, unit), 1).c_str(), unitName, atRisk,
                    threshold ? std::to_string(*threshold).c_str() : "none");
    }
    return 0;
}

// The -o output is required and checked before the image is opened.
int runFuse(const Options &options)
{
    const char *usage =
        "usage: thermavist-cli fuse FILE [--blend B --zoom Z --angle A --at X,Y --low P --high P] "
        "-o OUT.png\n";
    if (options.output.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    const auto image = openSingleImage(options, usage);
    if (!image)
        return options.files.size() != 1 ? 2 : 1;
    core::COrvexMfDoc &doc = *image->document;
    // Fusion needs the visible picture, so an image without one exits with 1.
    if (!doc.hasPicture()) {
        std::fprintf(stderr, "thermavist-cli: %s: the image carries no visible picture\n",
                     options.files[0].c_str());
        return 1;
    }
    // The defaults of the fusion settings (the command line keeps no settings file), as the options change
    // them.
    core::MemorySettings none;
    // readFusionSettings reads from an empty MemorySettings, so the document's section yields only
    // defaults.
    analysis::FusionSettings fusion = analysis::readFusionSettings(none, analysis::fusionSection(doc));
    // Blending is always on; without --blend the default blendValue applies.
    fusion.imageBlend = true;
    fusion.blendValue = options.blend.value_or(fusion.blendValue);
    fusion.angle = options.angle.value_or(fusion.angle);
    // zoom is copied from the options unconditionally, unlike the optional values around it.
    fusion.zoom = options.zoom;
    if (options.at) {
        fusion.left = options.at->first;
        fusion.top = options.at->second;
    }
    fusion.minPer = options.low.value_or(fusion.minPer);
    fusion.maxPer = options.high.value_or(fusion.maxPer);
    // Checked after the defaults are merged, so --low alone fails too when it exceeds the default
    // maxPer.
    if (fusion.minPer > fusion.maxPer) {
        std::fputs("thermavist-cli fuse: --low must not be above --high\n", stderr);
        return 2;
    }
    const core::Status written =
        writePictureFile(analysis::fusedVisible(doc, fusion), QString::fromStdString(options.output));
    if (!written.ok()) {
        std::fprintf(stderr, "thermavist-cli: %s: %s\n", options.output.c_str(), written.error().c_str());
        return 1;
    }
    std::printf("%s -> %s\n", options.files[0].c_str(), options.output.c_str());
    return 0;
}

} // namespace tv::cli
