#pragma once

#include "thermavist/core/units.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tv::cli {

// Options shared by the subcommands; each uses those that apply to it.
struct Options {
    std::vector<std::string> files;
    bool json = false;
    std::optional<core::TempUnit> unit;
    std::optional<double> emissivity;               // percent
    std::optional<int> palette;                     // 1…9
    std::string output;                             // file or folder
    std::string format;                             // output format by name
    std::string object;                             // analysis object whose pixels export writes
    std::string readAs;                             // "IRI", "IMG", "JPG", "RAW": read whatever the extension
    int bars = 0;                                   // histogram: the bar count whose shares are printed
    std::string picture;                            // profile, histogram: the graph as a picture file
    std::optional<std::pair<int, int>> offset;      // mosaic: where the second image stands
    std::string style;                              // mosaic: "iri" or "jpg"
    std::optional<int> humidity;                    // dewpoint: relative humidity, percent
    std::optional<double> air;                      // dewpoint: air temperature in --unit
    std::optional<std::pair<int, double>> dewPoint; // render: mark dew risk at H % and T (°C)
    std::optional<int> blend;                       // fuse: infrared weight 0…255
    std::optional<int> angle;                       // fuse: degrees
    std::optional<std::pair<int, int>> at;          // fuse: the layer's top-left on the visible picture
    std::optional<double> low, high;                // fuse: the AD band as fractions of the span
    double zoom = 1.0;
    bool objects = true;
    bool colourBar = false;
    bool decimalComma = false; // spreadsheet temperatures with "," instead of "."
    int jobs = 0;              // 0: one per core
    // Recordings (IRV): the frame read as an image, from 0; allFrames: every frame (export raw).
    std::optional<long long> frame;
    bool allFrames = false;
};

// Parses the arguments after the subcommand. Returns an error text, or an
// empty string on success.
std::string parseOptions(const std::vector<std::string> &args, Options &options);

// For the commands that only read (info, temp): --format names the format
// files are read as. Returns an error text, or an empty string.
std::string takeReadFormat(Options &options);

} // namespace tv::cli
