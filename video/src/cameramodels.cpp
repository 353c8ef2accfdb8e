/*
 * Holds the fixed table of supported camera models and the helpers that look models up and
 * describe them. Its helpers map user-facing device choices to model codes, pack and unpack
 * fixed-width code arrays, and pick link-dependent values. They also decide whether emulated
 * cameras are offered and count entries in curve-table text. The table is the single source that
 * lookups search by code.
 */
#include "thermavist/video/cameramodels.h"

#include "thermavist/core/settings.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/core/textlines.h"

#include <QCoreApplication>

#include <algorithm>

namespace tv::video {

namespace {

using enum CameraLinkKind;

// code, kind, link, iso, link name, width, height, folder, table, from camera,
// contrast, read size, serial
constexpr CameraModel kModels[] = {
    {"QB201", 0, Ieee1394, 242, "", 320, 240, "QB201", 4096, false, 0.0, 0, false},
    {"QA103", 5, Ieee1394, 242, "", 320, 240, "QA103", 4096, false, 0.0, 0, false},
    {"QA102", 6, Ieee1394, 257, "", 320, 256, "QA102", 16384, false, 0.0, 0, true},
    {"RV8", 7, Usb, 0, "Ezusb-0", 384, 288, "RV8", 8192, false, 0.0, 55808, false},
    {"QA101", 8, Ieee1394, 242, "", 320, 240, "QA101", 4096, false, 0.0, 0, false},
    {"QA104", 9, Usb, 0, "Ezusb-0", 320, 240, "QA104", 0, false, 0.0, 131072, false},
    {"QA105", 9, Usb, 0, "Ezusb-1 or Ezusb-2", 384, 288, "QA105", 0, false, 0.0, 131072, false},
    {"R8", 10, Usb, 0, "r8_usb", 160, 120, "", 20480, true, 3.0, 40960, false},
    {"S3", 11, Usb, 0, "r8_usb", 160, 120, "", 61440, true, 3.0, 40960, false},
    {"D9", 12, Usb, 0, "r8_usb", 384, 288, "", 61440, true, 1.0, 112640, false},
    {"RV9", 13, Network, 0, "", 640, 480, "", 32768, true, 1.0, 0, false},
};

} // namespace

std::span<const CameraModel> cameraModels()
{
    return kModels;
}

const CameraModel *findCameraModel(std::string_view code)
{
    const auto it = std::find_if(std::begin(kModels), std::end(kModels),
                                 [&](const CameraModel &m) { return m.code == code; });
    // Returns a pointer into the static table, valid for the program's life, or nullptr when no
    // code matches exactly.
    return it != std::end(kModels) ? it : nullptr;
}

ModelCode modelCodeBytes(std::string_view code)
{
    ModelCode bytes{};
    // Codes shorter than the array are zero-padded. Longer ones are cut to the array size and then
    // carry no terminating zero.
    std::copy_n(code.begin(), std::min(code.size(), bytes.size()), bytes.begin());
    return bytes;
}

std::string_view modelCodeText(const ModelCode &code)
{
    // Stops at the first zero byte or at the array's end, whichever comes first.
    const auto end = std::find(code.begin(), code.end(), '\0');
    return {code.data(), std::size_t(end - code.begin())};
}

int sourceTypeOf(const CameraModel &model)
{
    // 0 for Ieee1394 models and 1 for both Usb and Network models.
    return model.link == Ieee1394 ? 0 : 1;
}

std::string_view deviceInterfaceClassOf(const CameraModel &model)
{
    // One class string for Ieee1394 models and another for every other link kind.
    return model.link == Ieee1394 ? "{65C9EA1C-B39E-11D3-A276-0080C8945707}"
                                  : "{36FC9E60-C465-11CF-8056-444553540000}";
}

namespace {

QString emulatedLabel()
{
    return QCoreApplication::translate("CameraModels", " (emulated)");
}

} // namespace

QStringList deviceChoices(bool emulated)
{
    QStringList names = {QStringLiteral("RV8"),   QStringLiteral("QA106"),        QStringLiteral("QA103"),
                         QStringLiteral("QB201"), QStringLiteral("QA101"),        QStringLiteral("QA104"),
                         QStringLiteral("R8"),    QStringLiteral("Radiometex V9")};
    // Appends a suffixed copy of every name, so 8 choices become 16. Looping over the count taken
    // before appending stops the copies being copied again.
    if (emulated) {
        const qsizetype cameras = names.size();
        for (qsizetype i = 0; i < cameras; ++i)
            names.append(names[i] + emulatedLabel());
    }
    return names;
}

bool isEmulatedChoice(const QString &chosen)
{
    return chosen.endsWith(emulatedLabel());
}

bool emulatedCamerasOffered(const core::Settings &settings)
{
    // Either the environment variable being exactly "1" or a nonzero file setting enables
    // emulation.
    return qEnvironmentVariable("THERMAVIST_EMULATE") == QLatin1String("1") ||
           settings.readInt(core::Store::File, QStringLiteral("Setting"), QStringLiteral("EmulatedCameras"),
                            0) != 0;
}

QString modelCodeForChoice(const QString &choice)
{
    // The emulated suffix is removed before mapping, so an emulated choice maps to the same model
    // as the real one.
    const QString chosen = isEmulatedChoice(choice) ? choice.chopped(emulatedLabel().size()) : choice;
    // Each rule applies once, in this order, to what the earlier ones left.
    static const std::pair<const char *, const char *> kRules[] = {
        {"KL Radiometex 5100", "RV8"},
        {"KL Radiometex 5200", "QA103"},
        {"KL Radiometex 5300", "QA102"},
        {"KL Radiometex 5400", "QA101"},
        {"KL Radiometex 5500", "QA105"},
        {"Radiometex V9", "S3"},
        {"QA106", "QA102"},
    };
    QString code = chosen;
    // Rules run in order, and each later rule sees the earlier result. "Radiometex V9" becomes
    // "S3" and "QA106" becomes "QA102", while unmatched names pass through unchanged for
    // findCameraModel.
    for (const auto &[name, model] : kRules) {
        if (code == QLatin1String(name))
            code = QLatin1String(model);
    }
    return code;
}

QString keyHelpFor(std::string_view code)
{
    // QA102 gets help string 61233, and every other model gets 61229.
    return core::appString(code == "QA102" ? 61233 : 61229);
}

std::size_t countCurveTableEntries(std::string_view text)
{
    std::size_t entries = 0;
    core::forEachLine(text, [&](std::string_view line) {
        // Empty lines and lines starting with '#' count nothing. Others count one entry per comma,
        // so "1,2,3" adds 2.
        if (!line.empty() && line.front() != '#')
            entries += std::size_t(std::count(line.begin(), line.end(), ','));
        return true;
    });
    return entries;
}

} // namespace tv::video
