#pragma once

// The sample files `thermavist-cli synth` writes: one scene in every file
// format and camera layout the readers accept. Each writer turns the scene's
// temperatures into counts through the converter the reader will pick for the
// file, so that reading the file back gives the scene again.

#include "scenes.h"

#include "thermavist/core/modeltype.h"
#include "thermavist/core/result.h"
#include "thermavist/formats/camerajpeg.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::cli {

enum class SynthFamily { Iri, Img, CameraJpeg, Raw, Irv };

// IMG variants by camera.
enum class ImgVariant { QB201, QB202, QB202N, QB202Plus };

struct SynthKind {
    const char *name;
    const char *extension; // what the reader is chosen by
    const char *description;
    SynthFamily family;
    int variant; // IRI: major × 10 + minor; IMG: ImgVariant; camera JPEG: CameraLayout
};

// Every kind, the default ("iri", the current IRI version) first.
const std::vector<SynthKind> &synthKinds();
// The IRV recordings, one kind per model code (and its variants).
std::vector<SynthKind> irvSynthKinds();

// The kinds of a comma-separated list, all still-image kinds for "all", all
// recordings for "irv-all". Fails with a text naming the first unknown kind;
// an empty list is an error too.
core::Result<std::vector<const SynthKind *>> parseSynthKinds(std::string_view list);

// "<scene>.IRI" for the default kind, "<scene>-<kind>.<EXT>" otherwise; RV9
// files end their name in "-IRI" so that the companion picture's name
// ("IRI" → "VIS") differs from it on any file system.
std::string synthFileName(const std::string &scene, const SynthKind &kind);

// One file to write: a name inside the output folder and its bytes.
struct SynthFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// The files of one scene in one kind: the image, then any companion.
core::Result<std::vector<SynthFile>> synthesize(const Scene &scene, const SynthKind &kind,
                                                const QString &programFolder);

// ----- shared by the writers --------------------------------------------------

// The cabinet carries the voice note and the visible picture.
bool carriesNotes(const Scene &scene);

// The scene's counts for a header as the reader fills it: the converter kind
// given, else the one the document chooses for the model and version.
std::vector<std::int16_t> countsFor(const Scene &scene, const core::FrameHeader &readHeader,
                                    std::optional<core::ConverterKind> kind, core::FileVersion version);

// The curve stretched to `entries` entries by linear interpolation, for
// cameras whose curves are finer than the shipped 4096-entry files.
std::vector<std::int16_t> stretchedCurve(const std::vector<std::int16_t> &curve, std::size_t entries);

core::Result<std::vector<std::uint8_t>> synthIri(const Scene &scene, int versionMajor, int versionMinor);
core::Result<std::vector<std::uint8_t>> synthImg(const Scene &scene, ImgVariant variant,
                                                 const QString &programFolder);
core::Result<std::vector<SynthFile>> synthCameraJpeg(const Scene &scene, formats::CameraLayout layout,
                                                     const std::string &fileName);
std::vector<std::uint8_t> synthRaw(const Scene &scene);
// An IRV recording of a few frames; RV9 adds its AVI film with the recording appended.
core::Result<std::vector<SynthFile>> synthIrv(const Scene &scene, int variant, const std::string &fileName);

} // namespace tv::cli
