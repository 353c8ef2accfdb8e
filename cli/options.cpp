/*
 * Turns the arguments after a command into an Options value. parseOptions walks them once, left to
 * right. Flags set booleans, and valued options take the next argument and check its form and
 * range. An unknown dash-led word is an error, and anything else is kept as a file in order.
 * Parsing stops at the first problem and returns its text, leaving Options partly filled; an empty
 * text means success. takeReadFormat is a later step for the reading commands, which moves
 * --format into readAs.
 */
#include "options.h"

#include "thermavist/core/numbers.h"

#include <charconv>
#include <cstdlib>

namespace tv::cli {
namespace {

// "95.5" and "95,5" in every locale.
bool parseDouble(const std::string &text, double &out)
{
    // out is written only when the text parses, so a caller's earlier value survives a failed
    // parse.
    const std::optional<double> value = core::parseNumber(text);
    if (value)
        out = *value;
    return value.has_value();
}

bool parseInt(const std::string &text, int &out)
{
    // from_chars accepts no leading '+' or spaces, and end must reach the text's end. "12px" and
    // "" are therefore rejected instead of read as 12 or 0, and a value beyond int's range fails
    // with result_out_of_range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string parseOptions(const std::vector<std::string> &args, Options &options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Takes the following argument as this option's value and advances i past it, so the loop
        // never reads a value as an option or file. At the end of args it returns false and leaves
        // out untouched.
        const auto value = [&](std::string &out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--no-objects") {
            options.objects = false;
        } else if (arg == "--colour-bar" || arg == "--color-bar") {
            options.colourBar = true;
        } else if (arg == "--decimal-comma") {
            options.decimalComma = true;
        } else if (arg == "--unit") {
            if (!value(v) || (v != "C" && v != "F"))
                return "--unit takes C or F";
            options.unit = v == "F" ? core::TempUnit::Fahrenheit : core::TempUnit::Celsius;
        } else if (arg == "--emissivity") {
            double e = 0;
            // A percentage: 0 and below are rejected, 100 is accepted, e.g. 95 for 95 %.
            if (!value(v) || !parseDouble(v, e) || e <= 0 || e > 100)
                return "--emissivity takes a percentage above 0 and at most 100";
            options.emissivity = e;
        } else if (arg == "--palette") {
            int p = 0;
            if (!value(v) || !parseInt(v, p) || p < 1 || p > 9)
                return "--palette takes a number from 1 to 9";
            options.palette = p;
        } else if (arg == "--zoom") {
            // Parsed straight into options.zoom, so an out-of-range value is written there. The
            // error return ends parsing anyway.
            if (!value(v) || !parseDouble(v, options.zoom) || options.zoom < 0.1 || options.zoom > 10)
                return "--zoom takes a factor from 0.1 to 10";
        } else if (arg == "-o" || arg == "--output") {
            // The next argument is taken whatever it is, even an empty string or one that begins
            // with '-'.
            if (!value(options.output))
                return "--output needs a path";
        } else if (arg == "--format") {
            if (!value(options.format))
                return "--format needs a name";
        } else if (arg == "--object") {
            if (!value(options.object) || options.object.empty())
                return "--object needs an object's name";
        } else if (arg == "--bars") {
            if (!value(v) || !parseInt(v, options.bars) || options.bars < 1 || options.bars > 10000)
                return "--bars takes a number from 1 to 10000";
        } else if (arg == "--offset") {
            // value(v) runs first; when no argument follows, comma stays npos and the option
            // fails. Only the first comma splits. "10,-5" gives dx 10 and dy -5, while "1,2,3"
            // fails because "2,3" is not a whole integer.
            const auto comma = value(v) ? v.find(',') : std::string::npos;
            int dx = 0, dy = 0;
            if (comma == std::string::npos || !parseInt(v.substr(0, comma), dx) ||
                !parseInt(v.substr(comma + 1), dy) || std::abs(dx) > 4000 || std::abs(dy) > 4000)
                return "--offset takes DX,DY in pixels (each at most 4000 either way)";
            options.offset = std::pair{dx, dy};
        } else if (arg == "--humidity") {
            int h = 0;
            if (!value(v) || !parseInt(v, h) || h < 1 || h > 100)
                return "--humidity takes a relative humidity from 1 to 100 (percent)";
            options.humidity = h;
        } else if (arg == "--air") {
            double t = 0;
            // Any number is accepted here; its scale is the one --unit names, which may come
            // before or after this option.
            if (!value(v) || !parseDouble(v, t))
                return "--air takes the air temperature";
            options.air = t;
        } else if (arg == "--dewpoint") {
            const auto comma = value(v) ? v.find(',') : std::string::npos;
            int h = 0;
            double t = 0;
            // Humidity and air temperature share one value: "70,21.5" gives 70 % and 21.5 °C. The
            // temperature goes through parseDouble, so "70,21,5" also reads as 70 and 21.5, the
            // second comma being its decimal separator.
            if (comma == std::string::npos || !parseInt(v.substr(0, comma), h) || h < 1 || h > 100 ||
                !parseDouble(v.substr(comma + 1), t))
                return "--dewpoint takes HUMIDITY,AIR: a percentage and the air temperature in °C";
            options.dewPoint = std::pair{h, t};
        } else if (arg == "--blend") {
            int b = 0;
            if (!value(v) || !parseInt(v, b) || b < 0 || b > 255)
                return "--blend takes the infrared weight from 0 to 255";
            options.blend = b;
        } else if (arg == "--angle") {
            int a = 0;
            // Both -360 and 360 pass, as the test is on the absolute value.
            if (!value(v) || !parseInt(v, a) || std::abs(a) > 360)
                return "--angle takes degrees from -360 to 360";
            options.angle = a;
        } else if (arg == "--at") {
            const auto comma = value(v) ? v.find(',') : std::string::npos;
            int x = 0, y = 0;
            if (comma == std::string::npos || !parseInt(v.substr(0, comma), x) ||
                !parseInt(v.substr(comma + 1), y))
                return "--at takes X,Y: where the infrared layer's top-left corner stands";
            options.at = std::pair{x, y};
        } else if (arg == "--low" || arg == "--high") {
            double f = 0;
            // The error text is built from arg, so it names whichever of --low or --high failed.
            // The line after writes the value into the matching field.
            if (!value(v) || !parseDouble(v, f) || f < 0 || f > 1)
                return arg + " takes a fraction from 0 to 1";
            (arg == "--low" ? options.low : options.high) = f;
        } else if (arg == "--style") {
            // The value is stored before it is checked; an invalid one is left in options.style
            // when the error returns.
            if (!value(options.style) || (options.style != "iri" && options.style != "jpg"))
                return "--style takes iri or jpg";
        } else if (arg == "--picture") {
            if (!value(options.picture) || options.picture.empty())
                return "--picture needs a file name";
        } else if (arg == "--frame") {
            // Parsed as long long, which parseInt can't hold, so the integer checks are repeated
            // here by hand.
            long long n = 0;
            // value(v) must run before from_chars; with no value v stays empty and fails the
            // check. "all" fails from_chars but is let through by the all flag.
            const bool all = value(v) && v == "all";
            const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (!all && (v.empty() || error != std::errc() || end != v.data() + v.size() || n < 0))
                return "--frame takes a frame number from 0, or all";
            options.allFrames = all;
            // For "all" frame is set to 0 rather than left empty; allFrames marks that every frame
            // is meant.
            options.frame = all ? 0 : n;
        } else if (arg == "-j" || arg == "--jobs") {
            // 0, one worker per core, is the default when --jobs is absent; it can't be given
            // explicitly.
            if (!value(v) || !parseInt(v, options.jobs) || options.jobs < 1)
                return "--jobs takes a positive number";
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            return "unknown option " + arg;
        } else {
            options.files.push_back(arg);
        }
    }
    return {};
}

std::string takeReadFormat(Options &options)
{
    if (options.format.empty())
        return {};
    // Only ASCII letters are upper-cased, independent of the locale, so "iri", "Iri" and "IRI" all
    // match.
    std::string upper = options.format;
    for (char &c : upper)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (upper != "IRI" && upper != "IMG" && upper != "JPG" && upper != "RAW")
        return "--format takes iri, img, jpg or raw: the format the files are read as";
    // format is cleared on success, so the name is then held only in readAs.
    options.readAs = upper;
    options.format.clear();
    return {};
}

} // namespace tv::cli
