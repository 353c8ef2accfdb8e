/*
 * Builds the catalogue of sample-file kinds for the synth command and hands a scene to the writer
 * of each kind. synthKinds holds the still-image kinds, the default IRI first, followed by the IRV
 * kinds. parseSynthKinds turns the --format text into pointers into that table, which
 * synthFileName and synthesize then use to name and write files. Helpers shared by the writers
 * turn scene temperatures into counts for the header a reader builds, and stretch a calibration
 * curve to more entries.
 */
#include "synth_formats.h"

#include "thermavist/formats/bytewriter.h"

#include <algorithm>
#include <cmath>

namespace tv::cli {
namespace {

using formats::CameraLayout;

// The enum value is what camera JPEG kinds store as their variant, and what synthFileName compares
// against.
int layout(CameraLayout l)
{
    return static_cast<int>(l);
}

} // namespace

const std::vector<SynthKind> &synthKinds()
{
    using F = SynthFamily;
    // Built once and never changed afterwards, so the pointers parseSynthKinds returns stay valid
    // for the whole run.
    static const std::vector<SynthKind> kinds = [] {
        // IRI variants are major × 10 + minor: 13 is version 1.3, 20 is version 2.0.
        std::vector<SynthKind> all{
            {"iri", "IRI", "IRI version 1.3, as the program saves", F::Iri, 13},
            {"iri-0.1", "IRI", "IRI version 0.1: legacy header, 16-bit values", F::Iri, 1},
            {"iri-0.2", "IRI", "IRI version 0.2: legacy header, 14-bit values", F::Iri, 2},
            {"iri-1.0", "IRI", "IRI version 1.0: legacy header with filler, 16-bit values, no objects",
             F::Iri, 10},
            {"iri-1.1", "IRI", "IRI version 1.1: legacy header, 16-bit values", F::Iri, 11},
            {"iri-1.2", "IRI", "IRI version 1.2: legacy header, 14-bit values", F::Iri, 12},
            {"iri-2.0", "IRI", "IRI version 2.0: variable header", F::Iri, 20},
            {"img-qb201", "IMG", "QB201 IMG with voice", F::Img, int(ImgVariant::QB201)},
            {"img-qb202", "IMG", "QB202 IMG with voice", F::Img, int(ImgVariant::QB202)},
            {"img-qb202n", "IMG", "QB202-N IMG: 10 extra rows", F::Img, int(ImgVariant::QB202N)},
            {"img-qb202plus", "IMG", "QB202 Plus IMG with visible picture", F::Img,
             int(ImgVariant::QB202Plus)},
            {"jpg-r8-1", "JPG", "R8 camera JPEG, variant 1 (4096-entry curve)", F::CameraJpeg,
             layout(CameraLayout::R8v1)},
            {"jpg-r8-2", "JPG", "R8 camera JPEG, variant 2", F::CameraJpeg, layout(CameraLayout::R8v2)},
            {"jpg-r8-3", "JPG", "R8 camera JPEG, variant 3", F::CameraJpeg, layout(CameraLayout::R8v3)},
            {"jpg-s3", "JPG", "S3 camera JPEG", F::CameraJpeg, layout(CameraLayout::S3)},
            {"jpg-d9-1", "JPG", "D9 camera JPEG, variant 1", F::CameraJpeg, layout(CameraLayout::D9v1)},
            {"jpg-d9-2", "JPG", "D9 camera JPEG, variant 2", F::CameraJpeg, layout(CameraLayout::D9v2)},
            {"jpg-rv9", "JPG", "RV9 camera JPEG with voice and visible companion picture", F::CameraJpeg,
             layout(CameraLayout::RV9)},
            {"jpg-rv8-a", "JPG", "RV8 camera JPEG, layout A, with voice", F::CameraJpeg,
             layout(CameraLayout::RV8A)},
            {"jpg-rv8-b", "JPG", "RV8 camera JPEG, layout B, with voice", F::CameraJpeg,
             layout(CameraLayout::RV8B)},
            {"raw", "RAW", "bare AD values, 320 x 240 (no calibration)", F::Raw, 0},
        };
        // Appended after the still-image kinds, so the default "iri" stays first.
        const std::vector<SynthKind> irv = irvSynthKinds();
        all.insert(all.end(), irv.begin(), irv.end());
        return all;
    }();
    return kinds;
}

core::Result<std::vector<const SynthKind *>> parseSynthKinds(std::string_view list)
{
    using R = core::Result<std::vector<const SynthKind *>>;
    std::vector<const SynthKind *> chosen;
    // Recordings are not images: "all" keeps meaning every still-image kind.
    if (list == "all" || list == "irv-all") {
        const bool recordings = list == "irv-all";
        for (const SynthKind &kind : synthKinds()) {
            // "all" keeps every non-IRV kind and "irv-all" only IRV kinds, both in table order.
            if ((kind.family == SynthFamily::Irv) == recordings)
                chosen.push_back(&kind);
        }
        return chosen;
    }
    std::size_t start = 0;
    // Running while start equals the size lets a trailing comma or an empty list yield an empty
    // name, which matches no kind and fails. For "iri,raw": "iri" ends at 3, start becomes 4, find
    // gives npos so end is 7, "raw" is read, start becomes 8 and the loop stops.
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string_view name = list.substr(start, end - start);
        const auto &kinds = synthKinds();
        const auto it =
            std::find_if(kinds.begin(), kinds.end(), [&](const SynthKind &k) { return name == k.name; });
        if (it == kinds.end())
            return R::failure("unknown format '" + std::string(name) + "' (synth --format list shows them)");
        // A kind named twice is kept once, at its first place.
        if (std::find(chosen.begin(), chosen.end(), &*it) == chosen.end())
            chosen.push_back(&*it);
        start = end + 1;
    }
    return chosen;
}

std::string synthFileName(const std::string &scene, const SynthKind &kind)
{
    // Compared by address, so only the table's first entry gets the bare name, e.g. "cabinet.IRI";
    // others give "cabinet-iri-0.1.IRI" or, for RV9, "cabinet-jpg-rv9-IRI.JPG".
    if (&kind == &synthKinds().front())
        return scene + "." + kind.extension;
    const bool rv9 = kind.family == SynthFamily::CameraJpeg && kind.variant == layout(CameraLayout::RV9);
    return scene + "-" + kind.name + (rv9 ? "-IRI." : ".") + kind.extension;
}

bool carriesNotes(const Scene &scene)
{
    return scene.name == "cabinet";
}

std::vector<std::int16_t> countsFor(const Scene &scene, const core::FrameHeader &readHeader,
                                    std::optional<core::ConverterKind> kind, core::FileVersion version)
{
    const core::FrameHeader header = readHeader; // the converter keeps a pointer to it
    // A given kind wins; otherwise the kind is chosen from the model, file version, range index
    // and lens code of the header.
    const core::ConverterKind chosen = kind.value_or(
        core::chooseConverterKind(header.model(), version, true, header.rangeIndex, header.lensCode));
    auto converter = core::createConverter(chosen);
    // The converter is prepared before sceneCounts, which needs a prepared converter.
    converter->Prepare(header);
    return sceneCounts(scene, *converter, header.emissivity);
}

std::vector<std::int16_t> stretchedCurve(const std::vector<std::int16_t> &curve, std::size_t entries)
{
    // Every entry starts as the curve's first value, or 0 for an empty curve; with fewer than two
    // source or target entries this fill is the result.
    std::vector<std::int16_t> out(entries, curve.empty() ? 0 : curve.front());
    if (curve.size() < 2 || entries < 2)
        return out;
    // Maps an output index onto the source: stretching 4096 to 12288 entries gives step 4095 /
    // 12287, about 0.3333.
    const double step = double(curve.size() - 1) / double(entries - 1);
    for (std::size_t i = 0; i < entries; ++i) {
        const double at = double(i) * step;
        // Capping low at size − 2 keeps low + 1 inside the curve: for the last entry, at 4095
        // gives low 4094 and f 1, so the value is curve[4095].
        const auto low = std::min(static_cast<std::size_t>(at), curve.size() - 2);
        const double f = at - double(low);
        out[i] = static_cast<std::int16_t>(std::lround(curve[low] * (1 - f) + curve[low + 1] * f));
    }
    return out;
}

std::vector<std::uint8_t> synthRaw(const Scene &scene)
{
    formats::ByteWriter bytes;
    // The file is only the pixels as little-endian 16-bit values, with no header.
    bytes.i16leArray(scene.pixels);
    return bytes.take();
}

core::Result<std::vector<SynthFile>> synthesize(const Scene &scene, const SynthKind &kind,
                                                const QString &programFolder)
{
    using R = core::Result<std::vector<SynthFile>>;
    const std::string name = synthFileName(scene.name, kind);
    // Wraps a single-buffer writer's result as a one-file list under the kind's name; a failure
    // passes its text through.
    const auto single = [&](core::Result<std::vector<std::uint8_t>> bytes) -> R {
        if (!bytes.ok())
            return R::failure(bytes.error());
        return std::vector<SynthFile>{{name, std::move(bytes.value())}};
    };
    switch (kind.family) {
    // Splits the variant back into version parts: 12 gives major 1, minor 2.
    case SynthFamily::Iri: return single(synthIri(scene, kind.variant / 10, kind.variant % 10));
    case SynthFamily::Img: return single(synthImg(scene, ImgVariant(kind.variant), programFolder));
    // Camera JPEG and IRV writers build their own file lists, since they may add companion files.
    case SynthFamily::CameraJpeg: return synthCameraJpeg(scene, CameraLayout(kind.variant), name);
    case SynthFamily::Raw: return single(synthRaw(scene));
    case SynthFamily::Irv: return synthIrv(scene, kind.variant, name);
    }
    return R::failure("unknown format");
}

} // namespace tv::cli
