// Per-model camera settings files and curve files as a camera opening reads them.

#include "thermavist/core/privateprofile.h"
#include "thermavist/video/cameramodels.h"
#include "thermavist/video/modelsettings.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Every reader below takes this one parsed profile, so all of them see the same sections and
    // keys.
    tv::core::PrivateProfile file = tv::core::PrivateProfile::parse(bytes);
    (void)tv::video::readQA102Settings(file);
    for (int curve = 0; curve < 4; ++curve)
        (void)tv::video::readQA101Settings(file, curve);
    tv::video::QA104Settings settings;
    // The reader gets the profile as a non-const object, so any repair it makes can be written
    // into the file text.
    const bool repaired = tv::video::readQA104Settings(file, settings);
    // A repaired file reads back repaired.
    if (repaired || settings.waitFrameCount <= 0) {
        // The profile goes through serialize and parse, so a repair kept only in `settings` and
        // not in the text fails here with a non-positive waitFrameCount.
        tv::core::PrivateProfile again = tv::core::PrivateProfile::parse(file.serialize());
        tv::video::QA104Settings reread;
        (void)tv::video::readQA104Settings(again, reread);
        if (reread.waitFrameCount <= 0)
            std::abort();
    }
    (void)tv::video::countCurveTableEntries(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    return 0;
}
