// thermavist-cli temp FILE X Y: a pixel's temperature and AD as the readout shows them.

#include "commands.h"
#include "report.h"
#include "session.h"

#include "thermavist/core/numbers.h"
#include "thermavist/core/units.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cstdio>

namespace tv::cli {

// The raw argument list is not used; FILE, X and Y come in as options.files.
int runTemp(const std::vector<std::string> &, const Options &given)
{
    // Copied because takeReadFormat changes the options it is given; a non-empty result from it
    // counts as a usage error.
    Options options = given;
    if (options.files.size() != 3 || !takeReadFormat(options).empty()) {
        std::fputs("usage: thermavist-cli temp FILE X Y [--json] [--unit C|F] [--emissivity E] "
                   "[--format iri|img|jpg|raw]\n",
                   stderr);
        return 2;
    }
    long long x = 0, y = 0;
    // X and Y are parsed as long long and must use their whole text, so "-3" parses and is later
    // reported outside the frame, while "3px" is rejected.
    for (const auto &[text, out] : {std::pair{&options.files[1], &x}, std::pair{&options.files[2], &y}}) {
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), *out);
        if (error != std::errc() || end != text->data() + text->size()) {
            std::fprintf(stderr, "thermavist-cli: temp: '%s' is not a pixel coordinate\n", text->c_str());
            return 2;
        }
    }
    const std::string &file = options.files[0];
    auto opened = openImage(file, options);
    if (!opened.ok()) {
        std::fprintf(stderr, "thermavist-cli: %s: %s\n", file.c_str(), opened.error().c_str());
        return 1;
    }
    const OpenedImage &image = *opened.value();
    const core::COrvexMfDoc &doc = *image.document;
    // The bounds are checked in long long before the coordinates are narrowed to int or size_t. A
    // point outside the frame still exits with 0.
    const bool inside = x >= 0 && y >= 0 && x < doc.width() && y < doc.height();
    // The pixel's own stored value, not the converter's averaged read.
    const int ad = inside ? doc.pixels()[std::size_t(y) * std::size_t(doc.width()) + std::size_t(x)] : 0;
    // -1 and an AD of 0 stand for a point outside the frame; in --json these values are printed as
    // they are.
    const double celsius = inside ? doc.converter()->TempAt(int(x), int(y), image.emissivity()) : -1.0;
    // Converted to the image's display unit and rounded; the text form then shows it with one
    // decimal.
    const double shown = inside ? rounded(image.shown(celsius)) : -1.0;
    const char *unit = image.unit() == core::TempUnit::Fahrenheit ? "F" : "C";
    if (options.json) {
        const QJsonObject result{{"file", QString::fromStdString(file)},
                                 {"x", x},
                                 {"y", y},
                                 {"ad", ad},
                                 {"temperature", shown},
                                 {"unit", unit}};
        std::printf("%s\n", QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
    } else if (inside) {
        std::printf("%s (%lld, %lld): %s °%s, AD %d\n", file.c_str(), x, y,
                    core::formatFixed(shown, 1).c_str(), unit, ad);
    } else {
        std::printf("%s (%lld, %lld): outside the %d x %d frame\n", file.c_str(), x, y, doc.width(),
                    doc.height());
    }
    return 0;
}

} // namespace tv::cli
