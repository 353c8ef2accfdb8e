/*
 * Maps palette numbers to resource file names and loads 256-entry RGB palettes, either from a byte
 * span or from a file read into one. PaletteSelection::load ties these together: it remembers the
 * current palette number and keeps the previous colour table when a read fails.
 */
#include "thermavist/analysis/palette.h"

#include "thermavist/core/frameheader.h"

#include <QFile>

namespace tv::analysis {

QString paletteFileName(int number)
{
    // Only numbers from 0 to kPaletteCount - 1 get a name; the name is one-based, so 0 gives
    // "Palette1.raw".
    if (number < 0 || number >= kPaletteCount)
        return {};
    return QStringLiteral("Palette%1.raw").arg(number + 1);
}

QString paletteStripPath(const QString &appDir, int number)
{
    return appDir + QStringLiteral("Resource/Palette%1.bmp").arg(number + 1);
}

QString paletteBarStripPath(const QString &appDir, int number)
{
    // A literal 1 follows the one-based number, so number 0 gives "Resource/Palette11.bmp".
    return appDir + QStringLiteral("Resource/Palette") + QString::number(number + 1) +
           QStringLiteral("1.bmp");
}

bool readPaletteBytes(std::span<const std::uint8_t> bytes, ThermalPalette &palette)
{
    // Bytes past kPaletteFileSize are ignored. A short input returns false before any entry is
    // written, so the table keeps its old colours.
    if (bytes.size() < kPaletteFileSize)
        return false;
    for (std::size_t i = 0; i < 256; ++i) {
        PaletteEntry &e = palette.entries[i];
        e.red = bytes[3 * i];
        e.green = bytes[3 * i + 1];
        e.blue = bytes[3 * i + 2];
    }
    return true;
}

bool readPaletteFile(const QString &path, ThermalPalette &palette)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.read(static_cast<qint64>(kPaletteFileSize));
    return readPaletteBytes(std::span(reinterpret_cast<const std::uint8_t *>(data.constData()),
                                      static_cast<std::size_t>(data.size())),
                            palette);
}

std::uint32_t packedColour(const PaletteEntry &entry)
{
    return (std::uint32_t{entry.red} << 16) | (std::uint32_t{entry.green} << 8) | entry.blue;
}

PaletteSelection::Outcome PaletteSelection::load(int number, const QString &appDir,
                                                 core::FrameHeader *imageParams)
{
    if (number == m_number)
        return Outcome::Unchanged;
    if (number < 0 || number >= kPaletteCount) {
        m_number = -1;
        return Outcome::None;
    }
    if (imageParams)
        imageParams->paletteIndex = static_cast<std::uint16_t>(number);
    // The number is stored before the read, so a failed read reports Kept: the new number with the
    // previous table.
    m_number = number;
    return readPaletteFile(appDir + paletteFileName(number), m_table) ? Outcome::Loaded : Outcome::Kept;
}

} // namespace tv::analysis
