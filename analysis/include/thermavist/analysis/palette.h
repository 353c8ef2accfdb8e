#pragma once

#include <array>
#include <cstdint>
#include <span>

#include <QString>

namespace tv::core {
struct FrameHeader;
}

namespace tv::analysis {

// One colour table entry, laid out blue, green, red, reserved.
struct PaletteEntry {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
    friend bool operator==(const PaletteEntry &, const PaletteEntry &) = default;
};

// The 256-entry colour table of a document: entry 0 is the coldest display
// level, entry 255 the hottest.
struct ThermalPalette {
    std::array<PaletteEntry, 256> entries{};
    friend bool operator==(const ThermalPalette &, const ThermalPalette &) = default;
};

inline constexpr int kPaletteCount = 9;
inline constexpr std::size_t kPaletteFileSize = 768;

// "Palette1.raw" for number 0 … "Palette9.raw" for 8; empty outside 0…8.
QString paletteFileName(int number);
// appDir + "Resource/Palette%d.bmp" with %d = number + 1 (number 0…8): the vertical strip of the gauge and
// palette bar.
QString paletteStripPath(const QString &appDir, int number);
// appDir + "Resource/Palette%d1.bmp": the horizontal strip of the scale-limits window.
QString paletteBarStripPath(const QString &appDir, int number);

// Reads red-green-blue records into `palette`. Only the first 768 bytes count;
// a shorter input is refused whole and leaves `palette` untouched, so a
// truncated file never yields a half-replaced table.
bool readPaletteBytes(std::span<const std::uint8_t> bytes, ThermalPalette &palette);
// The same from a file; false (table untouched) when it cannot be read.
bool readPaletteFile(const QString &path, ThermalPalette &palette);

// An entry as red << 16 | green << 8 | blue (the form the scale-limits window takes).
std::uint32_t packedColour(const PaletteEntry &entry);

// A document's current palette number and table.
class PaletteSelection {
public:
    enum class Outcome {
        Unchanged, // same number as before: nothing done
        Loaded,    // table replaced from the file
        Kept,      // file missing, unreadable or short: previous colours stay
        None,      // number outside 0…8: current number is now -1
    };

    // LoadPalette's rules. The number is stored in `imageParams` (when given)
    // so that it is saved with the image; numbers outside 0…8 are not stored.
    Outcome load(int number, const QString &appDir, core::FrameHeader *imageParams = nullptr);

    int number() const { return m_number; }
    const ThermalPalette &table() const { return m_table; }
    // Replaces the table directly (live documents, tests).
    void setTable(const ThermalPalette &table) { m_table = table; }

private:
    int m_number = -1;
    ThermalPalette m_table{};
};

} // namespace tv::analysis
