/*
 * Converts correction tables between arrays and files, and writes a bad-pixel report. The text
 * form has a header line and then one "0X" plus eight-hex-digit word per line, each word packing
 * two 16-bit values with the low half first. The raw form is little-endian 16-bit values. Loaders
 * read a bounded number of bytes through readBounded and decode into the caller's span, returning
 * how many values were filled. Savers encode and hand the bytes to writeFileAtomically. Values
 * keep only 16 bits, so decoding into int32 spans sign-extends.
 */
#include "thermavist/core/correctiontables.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/textlines.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tv::core {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Fills from the lowest nibble backwards, giving eight upper-case digits with leading zeros: 0x1A
// becomes "0000001A".
void appendHex8(std::string &out, std::uint32_t word)
{
    char digits[8];
    for (int i = 7; i >= 0; --i) {
        digits[i] = kHexDigits[word & 0xFu];
        word >>= 4;
    }
    out.append(digits, sizeof digits);
}

// Keeps the two's-complement low 16 bits, so -1 becomes 0xFFFF.
std::uint32_t halfOf(std::int32_t value)
{
    return static_cast<std::uint32_t>(value) & 0xFFFFu;
}

// What one character adds to a line's value.
std::uint32_t digitValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10u;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10u;
    // Any other byte contributes its own code, so 'G' adds 71.
    return c;
}

// Decodes only whole byte pairs that fit the span, so a trailing odd byte is ignored. Bytes FE FF
// become 0xFFFE, stored as -2 even in int32 spans.
template <typename T> std::size_t decodeRaw(std::span<const std::uint8_t> bytes, std::span<T> values)
{
    const std::size_t count = std::min(bytes.size() / 2, values.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto word = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        values[i] = static_cast<std::int16_t>(word);
    }
    return count;
}

// Reads at most maxBytes of a file; more is never needed for the values asked for.
Result<QByteArray> readBounded(const QString &path, qint64 maxBytes)
{
    using R = Result<QByteArray>;
    const QFileInfo info(path);
    // A path that exists but is not a regular file, such as a folder, is refused. A missing path
    // falls through to open, which reports the error.
    if (info.exists() && !info.isFile())
        return R::failure("Cannot read " + path.toStdString() + ": not a regular file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return R::failure("Cannot open " + path.toStdString() + ": " + file.errorString().toStdString());
    QByteArray bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError)
        return R::failure("Cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    return bytes;
}

std::span<const std::uint8_t> bytesOf(const QByteArray &bytes)
{
    return {reinterpret_cast<const std::uint8_t *>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

template <typename T> Result<std::size_t> loadRaw(const QString &path, std::span<T> values)
{
    // Two bytes per requested value is all decodeRaw can use.
    const auto bytes = readBounded(path, static_cast<qint64>(2 * values.size()));
    if (!bytes)
        return Result<std::size_t>::failure(bytes.error());
    return decodeRaw(bytesOf(*bytes), values);
}

} // namespace

std::string encodeTableText(std::span<const std::int32_t> values)
{
    std::string text = "1 2 3 \n";
    // Each word line takes 11 characters: "0X", eight digits and a newline.
    text.reserve(text.size() + (values.size() + 1) / 2 * 11);
    for (std::size_t i = 0; i < values.size(); i += 2) {
        // With an odd count, the last word's high half is 0. Values {1, -1} give "0XFFFF0001".
        const std::uint32_t high = i + 1 < values.size() ? halfOf(values[i + 1]) : 0;
        text += "0X";
        appendHex8(text, (high << 16) | halfOf(values[i]));
        text += '\n';
    }
    return text;
}

std::uint32_t parseTableLine(std::string_view line)
{
    // A line starting with '0' loses its first two characters, taken as the "0X" prefix.
    if (!line.empty() && line.front() == '0')
        line.remove_prefix(std::min<std::size_t>(2, line.size()));
    std::uint32_t value = 0; // wraps like the 32-bit word it stands for
    for (const char c : line)
        value = value * 16u + digitValue(static_cast<unsigned char>(c));
    return value;
}

std::size_t parseTableText(std::string_view text, std::span<std::int32_t> values)
{
    std::size_t count = 0;
    bool header = true; // the first line carries nothing
    forEachLine(text, [&](std::string_view line) {
        // The first line is skipped whatever it holds. Each call reports whether the span still
        // has room.
        if (std::exchange(header, false) || line.empty())
            return count < values.size();
        const std::uint32_t word = parseTableLine(line);
        // The low half comes first, then the high half if room is left; both are sign-extended
        // from 16 bits.
        values[count++] = static_cast<std::int16_t>(word & 0xFFFFu);
        if (count < values.size())
            values[count++] = static_cast<std::int16_t>(word >> 16);
        return count < values.size();
    });
    return count;
}

std::vector<std::uint8_t> encodeRawTable(std::span<const std::int16_t> values)
{
    std::vector<std::uint8_t> bytes(2 * values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto word = static_cast<std::uint16_t>(values[i]);
        bytes[2 * i] = static_cast<std::uint8_t>(word & 0xFFu);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(word >> 8);
    }
    return bytes;
}

std::size_t decodeRawTable(std::span<const std::uint8_t> bytes, std::span<std::int16_t> values)
{
    return decodeRaw(bytes, values);
}

std::size_t decodeRawTable(std::span<const std::uint8_t> bytes, std::span<std::int32_t> values)
{
    return decodeRaw(bytes, values);
}

std::string badPixelReportText(std::span<const BadPixel> pixels)
{
    std::string text = "Total Num: " + std::to_string(pixels.size()) + "\n";
    text += " X Y Type \n";
    text += "-----------------------------\n";
    char line[64];
    for (const BadPixel &p : pixels) {
        // Integers only: the C library's locale cannot change these.
        const int length = std::snprintf(line, sizeof line, "%4d   %4d    %4d\n", p.col, p.row, p.code);
        text.append(line, static_cast<std::size_t>(std::max(length, 0)));
    }
    return text;
}

Result<std::size_t> loadTableText(const QString &path, std::span<std::int32_t> values)
{
    // A written table takes about six bytes per value; past a generous multiple
    // of that only junk can follow, so a huge file is not read whole.
    const qint64 maxBytes = std::max<qint64>(1 << 20, 32 * static_cast<qint64>(values.size()));
    // For example, 1000 values allow max(1048576, 32000), which is 1 MiB.
    const auto bytes = readBounded(path, maxBytes);
    if (!bytes)
        return Result<std::size_t>::failure(bytes.error());
    return parseTableText(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())),
                          values);
}

Result<std::size_t> loadRawTable(const QString &path, std::span<std::int16_t> values)
{
    return loadRaw(path, values);
}

Result<std::size_t> loadRawTable(const QString &path, std::span<std::int32_t> values)
{
    return loadRaw(path, values);
}

Status saveTableText(const QString &path, std::span<const std::int32_t> values)
{
    const std::string text = encodeTableText(values);
    return writeFileAtomically(path,
                               std::span(reinterpret_cast<const std::uint8_t *>(text.data()), text.size()));
}

Status saveRawTable(const QString &path, std::span<const std::int16_t> values)
{
    return writeFileAtomically(path, encodeRawTable(values));
}

} // namespace tv::core
