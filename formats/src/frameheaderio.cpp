/*
 * Serializes the frame header to and from the little-endian IRI header layouts. WriteFrameHeader
 * and ReadFrameHeader handle the variable layout, which opens with its own length word and carries
 * a calibration curve whose entry count is stored inside the header. ReadLegacyFrameHeader decodes
 * the fixed-size legacy body, which always has a 4096-entry curve. Both readers share
 * readCommonFields, so the fields from the device code to the ambient temperature come in one
 * order, and the writer must emit them in that same order. ReadFrameHeader also replaces the
 * identifier text with the hex form from identifierAsHex.
 */
#include "thermavist/formats/frameheaderio.h"

#include <cstdio>
#include <cstring>

namespace tv::formats {
namespace {

// These bytes are written as zeros after the reflected value and skipped on read; writer and
// reader must use the same count or every later field shifts.
constexpr std::size_t kReservedBytes = 192;
// Legacy bodies carry a curve of exactly this many entries; their header stores no count.
constexpr std::size_t kLegacyCurveCount = 4096;

template <std::size_t N> void writeField(ByteWriter &out, const std::array<char, N> &field)
{
    out.bytes({reinterpret_cast<const std::uint8_t *>(field.data()), N});
}

template <std::size_t N> void readField(ByteReader &in, std::array<char, N> &field)
{
    // If the reader cannot supply all N bytes, the field keeps whatever it held before.
    const auto bytes = in.bytes(N);
    if (bytes.size() == N)
        std::memcpy(field.data(), bytes.data(), N);
}

// The fields both header layouts start with, from the device code to the ambient temperature.
void readCommonFields(ByteReader &in, core::FrameHeader &h)
{
    h.deviceCode = in.i16le();
    h.headerKind = in.i16le();
    h.width = in.u16le();
    h.height = in.u16le();
    h.agcGain = in.i16le();
    h.agcLevel = in.i16le();
    h.rangeIndex = in.u16le();
    h.emissivityStored = in.i16le();
    h.humidity = in.i16le();
    h.distance = in.i16le();
    h.ReferenceTemp = in.i16le();
    h.paletteIndex = in.u16le();
    h.maxAD = in.i16le();
    h.minAD = in.i16le();
    h.GainConstant = in.i16le();
    h.correction1 = in.i32le();
    h.correction2 = in.i32le();
    readField(in, h.captureTime);
    readField(in, h.deviceText);
    readField(in, h.modelName);
    readField(in, h.identifierRaw);
    readField(in, h.remark);
    h.ambient = in.i16le();
}

} // namespace

bool WriteFrameHeader(ByteWriter &out, const core::FrameHeader &h)
{
    // Only the usable entries are written, and this count rather than h.curveCount goes into the
    // header, so a later read allocates exactly what was stored.
    const std::size_t n = h.usableCurveCount();
    const std::size_t length = variableHeaderLength(n);
    // The length word is 16 bits wide; a header that would not fit is refused before anything is
    // written, so out stays untouched.
    if (length > 0xFFFF)
        return false;
    out.u16le(static_cast<std::uint16_t>(length));
    out.i16le(h.deviceCode);
    out.i16le(h.headerKind);
    out.u16le(h.width);
    out.u16le(h.height);
    out.i16le(h.agcGain);
    out.i16le(h.agcLevel);
    out.u16le(h.rangeIndex);
    out.i16le(h.emissivityStored);
    out.i16le(h.humidity);
    out.i16le(h.distance);
    out.i16le(h.ReferenceTemp);
    out.u16le(h.paletteIndex);
    out.i16le(h.maxAD);
    out.i16le(h.minAD);
    out.i16le(h.GainConstant);
    out.i32le(h.correction1);
    out.i32le(h.correction2);
    writeField(out, h.captureTime);
    writeField(out, h.deviceText);
    writeField(out, h.modelName);
    writeField(out, h.identifierRaw);
    writeField(out, h.remark);
    out.i16le(h.ambient);
    out.u16le(static_cast<std::uint16_t>(n));
    out.i16le(h.extra0);
    for (const std::int32_t v : {h.extra1, h.extra2, h.extra3, h.extra4})
        out.i32le(v);
    for (const std::int16_t v : h.rangeData)
        out.i16le(v);
    out.i16le(h.displayUpper);
    out.i16le(h.displayLower);
    out.i16le(h.Coefficient);
    out.i16le(h.extra5);
    out.i16le(h.reflected);
    out.zeros(kReservedBytes);
    for (std::size_t i = 0; i < n; ++i)
        out.i16le(h.CalibrationCurve[i]);
    out.i16le(h.scaleLimitUpper);
    out.i16le(h.scaleLimitLower);
    out.i16le(h.extra6);
    return true;
}

std::size_t ReadFrameHeader(ByteReader &in, core::FrameHeader &h)
{
    // Returned unchanged on success; the caller adds it to the header offset to find where the AD
    // data begins.
    const std::uint16_t length = in.u16le();
    readCommonFields(in, h);
    h.curveCount = in.u16le();
    h.extra0 = in.i16le();
    h.extra1 = in.i32le();
    h.extra2 = in.i32le();
    h.extra3 = in.i32le();
    h.extra4 = in.i32le();
    for (auto &v : h.rangeData)
        v = in.i16le();
    h.displayUpper = in.i16le();
    h.displayLower = in.i16le();
    h.Coefficient = in.i16le();
    h.extra5 = in.i16le();
    h.reflected = in.i16le();
    in.skip(kReservedBytes);
    // The count is checked against the bytes present before anything is allocated.
    if (!in.ok() || in.remaining() < 2 * std::size_t(h.curveCount) + 6)
        return 0;
    // For example, curveCount 4096 needs at least 8198 remaining bytes: 8192 for the curve plus
    // the three trailing words.
    h.CalibrationCurve.resize(h.curveCount);
    for (auto &v : h.CalibrationCurve)
        v = in.i16le();
    h.scaleLimitUpper = in.i16le();
    h.scaleLimitLower = in.i16le();
    h.extra6 = in.i16le();
    if (!in.ok())
        return 0;
    // The stored identifier text is discarded and rebuilt from bytes 1 to 5 of the raw identifier.
    const std::string hex = identifierAsHex(h.identifierRaw);
    core::setFixedText(h.identifierText, hex);
    return length;
}

bool ReadLegacyFrameHeader(std::span<const std::uint8_t> body, core::FrameHeader &h)
{
    if (body.size() < kLegacyHeaderSize)
        return false;
    // Only the first kLegacyHeaderSize bytes are read; any bytes after them are ignored.
    ByteReader in(body.first(kLegacyHeaderSize));
    readCommonFields(in, h);
    h.identifierText = h.identifierRaw; // shown as stored in these files
    // The 254 bytes between the ambient temperature and the curve are not decoded.
    in.skip(254);
    h.curveCount = kLegacyCurveCount;
    h.CalibrationCurve.resize(kLegacyCurveCount);
    for (auto &v : h.CalibrationCurve)
        v = in.i16le();
    h.scaleLimitUpper = in.i16le();
    h.scaleLimitLower = in.i16le();
    // False if any read above ran past the body, which leaves later fields holding partial values.
    return in.ok();
}

std::string identifierAsHex(const std::array<char, 15> &raw)
{
    std::string out;
    // Bytes 1 to 5 become two uppercase hex digits each, e.g. 0x01 0xAB 0x00 0x10 0xFF gives
    // "01AB0010FF"; bytes 0 and 6 to 14 are ignored, and the 3-byte buffer holds two digits plus
    // the terminator.
    for (std::size_t i = 1; i <= 5; ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(raw[i]));
        out += digits;
    }
    return out;
}

} // namespace tv::formats
