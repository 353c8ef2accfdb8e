/*
 * Builds WAV files. WaveFormat holds the fmt-chunk fields and decodes or encodes them as six
 * little-endian fields; pcm fills in a format with its derived block alignment and byte rate.
 * buildWav wraps the sample bytes in a RIFF header, a fmt chunk and a data chunk.
 * writeTemporaryWav stores that result in a new temporary file that is kept after the object
 * closes, and returns its name.
 */
#include "thermavist/formats/wav.h"

#include "thermavist/formats/bytereader.h"
#include "thermavist/formats/bytewriter.h"

#include <QDir>
#include <QTemporaryFile>

namespace tv::formats {

WaveFormat WaveFormat::pcm(std::uint16_t channels, std::uint32_t sampleRate, std::uint16_t bitsPerSample)
{
    WaveFormat f;
    f.channels = channels;
    f.sampleRate = sampleRate;
    f.bitsPerSample = bitsPerSample;
    // Bits are rounded up to whole bytes per channel: 2 channels at 12 bits give blockAlign 2 * 2
    // = 4, and at 8000 Hz a byteRate of 32000. formatTag keeps its default value.
    f.blockAlign = static_cast<std::uint16_t>(channels * ((bitsPerSample + 7) / 8));
    f.byteRate = sampleRate * f.blockAlign;
    return f;
}

std::optional<WaveFormat> WaveFormat::decode(std::span<const std::uint8_t> record)
{
    ByteReader r(record);
    WaveFormat f;
    f.formatTag = r.u16le();
    f.channels = r.u16le();
    f.sampleRate = r.u32le();
    f.byteRate = r.u32le();
    f.blockAlign = r.u16le();
    f.bitsPerSample = r.u16le();
    // The reader tracks short reads itself, so one check after all six fields rejects any
    // truncated record.
    if (!r.ok())
        return std::nullopt;
    return f;
}

void WaveFormat::encode(std::vector<std::uint8_t> &out) const
{
    ByteWriter w;
    w.u16le(formatTag);
    w.u16le(channels);
    w.u32le(sampleRate);
    w.u32le(byteRate);
    w.u16le(blockAlign);
    w.u16le(bitsPerSample);
    out.insert(out.end(), w.data().begin(), w.data().end());
}

std::vector<std::uint8_t> buildWav(const WaveFormat &format, std::span<const std::uint8_t> data)
{
    const auto tag = [](ByteWriter &w, const char(&text)[5]) {
        w.bytes({reinterpret_cast<const std::uint8_t *>(text), 4});
    };
    const std::uint32_t dataLength = static_cast<std::uint32_t>(data.size());
    // RIFF chunks must have even length; odd data gets one zero byte, counted in the RIFF size but
    // not in the data size.
    const std::uint32_t pad = dataLength & 1u;
    ByteWriter w;
    tag(w, "RIFF");
    // 36 covers "WAVE" (4), the fmt chunk header (8), its 16-byte body and the data chunk header
    // (8); 1001 data bytes give pad 1 and a size of 1038.
    w.u32le(dataLength + pad + 36);
    tag(w, "WAVE");
    tag(w, "fmt ");
    w.u32le(WaveFormat::kSize);
    // The header bytes are taken out so that encode can append the fmt body straight after them.
    auto out = w.take();
    format.encode(out);
    ByteWriter tail;
    tag(tail, "data");
    tail.u32le(dataLength);
    tail.bytes(data);
    tail.zeros(pad);
    out.insert(out.end(), tail.data().begin(), tail.data().end());
    return out;
}

core::Result<QString> writeTemporaryWav(const WaveFormat &format, std::span<const std::uint8_t> data)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/OX-XXXXXX.wav"));
    // Auto-removal is off so the file outlives this object; the caller owns deleting it.
    file.setAutoRemove(false);
    if (!file.open())
        return core::Result<QString>::failure("Cannot create a temporary sound file: " +
                                              file.errorString().toStdString());
    const auto wav = buildWav(format, data);
    const auto written = file.write(reinterpret_cast<const char *>(wav.data()), qint64(wav.size()));
    // A short write or failed flush removes the partial file; the error text is read first so that
    // the removal cannot overwrite it.
    if (written != qint64(wav.size()) || !file.flush()) {
        const std::string error = file.errorString().toStdString();
        file.remove();
        return core::Result<QString>::failure("Cannot write the temporary sound file: " + error);
    }
    return file.fileName();
}

} // namespace tv::formats
