// Parses arbitrary bytes as a private-profile file and checks the promises the
// settings stores rely on: unchanged files serialize byte for byte, every key
// found can be read, and a value written reads back after a round trip.
#include "thermavist/core/privateprofile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    tv::core::PrivateProfile profile = tv::core::PrivateProfile::parse(bytes);
    if (profile.serialize() != bytes)
        std::abort();

    const QStringList sections = profile.sections();
    for (const QString &section : sections)
        for (const QString &key : profile.keys(section))
            (void)profile.readInt(section, key, 0);

    const QString section = sections.isEmpty() ? QStringLiteral("Setting") : sections.front();
    const QString value = QStringLiteral("v%1").arg(size);
    if (profile.setValue(section, QStringLiteral("FuzzKey"), value)) {
        const auto again = tv::core::PrivateProfile::parse(profile.serialize());
        if (again.readString(section, QStringLiteral("FuzzKey"), {}) != value)
            std::abort();
    }
    if (!sections.isEmpty()) {
        profile.removeSection(sections.back());
        (void)tv::core::PrivateProfile::parse(profile.serialize()).sections();
    }
    return 0;
}
