/*
 * Connects the IRI parser and writer and the camera JPEG and IMG readers to the document. ReadIri
 * copies a parsed IRI image into the document, and WriteIri rebuilds an IRI image from it,
 * recomputing the scale limits and, for some models, the AD extremes. Two helpers convert visible
 * pictures between the IRI and document forms. registerDocumentFormats installs these under the
 * IRI, IMG and JPG keys, and the object factory decides how each stored object record becomes a
 * document object.
 */
#include "thermavist/formats/documentformats.h"

#include "thermavist/formats/cameradocuments.h"
#include "thermavist/formats/camerajpeg.h"
#include "thermavist/formats/iri.h"
#include "thermavist/formats/recordobject.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tv::formats {
namespace {

bool isQb202Family(core::ModelType type)
{
    return type == core::ModelType::QB202 || type == core::ModelType::QB202Plus ||
           type == core::ModelType::QB202N;
}

// Stored words are 16 bits; a saturated or missing inverse must not wrap.
std::int16_t toWord(double value)
{
    // Truncates toward zero, then clamps: 40000.7 gives 32767, -12.9 gives -12, and NaN or
    // infinity gives 0.
    if (!std::isfinite(value))
        return 0;
    const double limited = std::clamp(std::trunc(value), double(std::numeric_limits<std::int16_t>::min()),
                                      double(std::numeric_limits<std::int16_t>::max()));
    return static_cast<std::int16_t>(limited);
}

// A compressed picture takes its size from the decoded picture. A raw one becomes 16-bit
// little-endian values, and an odd last byte is dropped.
core::VisiblePicture toDocument(const IriVisible &v)
{
    core::VisiblePicture out;
    out.width = v.width;
    out.height = v.height;
    out.thirdWord = v.thirdWord;
    out.kind = v.kind;
    if (v.compressed()) {
        out.picture = v.picture;
        out.width = static_cast<std::uint16_t>(v.picture.width());
        out.height = static_cast<std::uint16_t>(v.picture.height());
    } else {
        out.rawPixels.resize(v.raw.size() / 2);
        for (std::size_t i = 0; i < out.rawPixels.size(); ++i)
            out.rawPixels[i] = static_cast<std::uint16_t>(v.raw[2 * i] | (v.raw[2 * i + 1] << 8));
    }
    return out;
}

// A kind of 0 is written as 2. A decoded picture, when present, is used instead of the raw values.
IriVisible fromDocument(const core::VisiblePicture &v)
{
    IriVisible out;
    out.width = v.width;
    out.height = v.height;
    out.thirdWord = v.thirdWord;
    out.kind = v.kind == 0 ? 2 : v.kind;
    if (!v.picture.isNull()) {
        out.picture = v.picture;
        return out;
    }
    out.raw.reserve(2 * v.rawPixels.size());
    for (const std::uint16_t p : v.rawPixels) {
        out.raw.push_back(static_cast<std::uint8_t>(p));
        out.raw.push_back(static_cast<std::uint8_t>(p >> 8));
    }
    return out;
}

} // namespace

// The default object factory keeps each record unchanged and ignores the document.
std::unique_ptr<core::DocumentObject> keepAsRecord(const ObjectRecord &record, const core::COrvexMfDoc &)
{
    return std::make_unique<RecordObject>(record);
}

// Steps run in order and a failure stops them. A frame that does not match its size leaves the
// checksum, directory, file version and header already set on the document.
core::Status ReadIri(std::span<const std::uint8_t> bytes, core::COrvexMfDoc &document,
                     const ObjectFactory &objects)
{
    auto read = parseIri(bytes);
    if (!read.ok())
        return core::Status::failure(read.error());
    IriImage &image = read.value();
    document.setChecksumState(image.checksum);

    // The directory is stored as bytes so WriteIri can decode it again.
    ByteWriter directory;
    image.directory.encode(directory);
    document.setIriDirectory(directory.data());
    document.setFileVersion({image.directory.versionMajor, image.directory.versionMinor});
    document.setHeader(image.header);
    if (!document.setPixels(std::move(image.pixels)))
        return core::Status::failure("The IRI image data does not match its size.");
    if (image.visible)
        document.setVisiblePicture(toDocument(*image.visible));
    if (image.voice) {
        core::VoiceComment voice;
        std::vector<std::uint8_t> format;
        image.voice->format.encode(format);
        std::copy(format.begin(), format.end(), voice.format.begin());
        voice.samples = std::move(image.voice->samples);
        document.setVoice(std::move(voice));
    }
    for (const ObjectRecord &record : image.objects) {
        // The factory may return null to drop a record.
        if (auto object = objects(record, document))
            document.addObject(std::move(object));
    }
    document.isotherms() = std::move(image.isotherms);
    return {};
}

core::Status WriteIri(const QString &path, core::COrvexMfDoc &document)
{
    if (!document.hasFrame())
        return core::Status::failure("The image has no frame to save.");
    IriImage image;
    image.directory = IriDirectory::decode(document.iriDirectory());
    image.header = document.header();
    core::FrameHeader &h = image.header;

    const core::FrameStatistics &stats = document.statistics();
    // Only R-series files with major version 1 take the frame's AD extremes into the header.
    if (core::isRSeriesModel(h.model()) && image.directory.versionMajor == 1) {
        h.maxAD = static_cast<std::int16_t>(stats.maxAD);
        h.minAD = static_cast<std::int16_t>(stats.minAD);
    }
    // The scale limits go through the inverse conversion with the range's
    // temperatures in 0.1 degC passed as they are, as files have always held them.
    const core::DisplayRange &range = document.displayRange();
    const core::TempConverter *converter = document.converter();
    const double e = converter->currentEmissivity();
    // The QB202 family stores the inverse result as it is; other models multiply it by 10 before
    // it is stored.
    const double factor = isQb202Family(document.modelType()) ? 1.0 : 10.0;
    h.scaleLimitUpper =
        toWord(converter->ToAD(range.upperTemp10, core::InverseDirection::UpperBound, e) * factor);
    h.scaleLimitLower =
        toWord(converter->ToAD(range.lowerTemp10, core::InverseDirection::LowerBound, e) * factor);
    h.displayUpper = toWord(range.upperAD);
    h.displayLower = toWord(range.lowerAD);

    const auto pixels = document.pixels();
    image.pixels.assign(pixels.begin(), pixels.end());
    if (document.hasPicture())
        image.visible = fromDocument(document.visiblePicture());
    if (document.hasVoice()) {
        const core::VoiceComment &voice = document.voice();
        if (auto format = WaveFormat::decode(voice.format))
            image.voice = IriVoice{*format, voice.samples};
    }
    for (const auto &object : document.objects()) {
        const auto bytes = object->record();
        // Each object's record starts with a head of kRecordHeadSize bytes, holding the type at
        // bytes 0 and 1 and the version at bytes 4 and 5, both little-endian. Short records and
        // records that do not decode are left out of the file.
        if (bytes.size() < kRecordHeadSize)
            continue;
        const std::uint16_t type = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
        const std::uint16_t version = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
        if (auto record = decodeObjectRecord(type, version,
                                             std::span<const std::uint8_t>(bytes).subspan(kRecordHeadSize)))
            image.objects.push_back(std::move(*record));
    }
    image.isotherms = document.isotherms();
    const core::Status status = writeIriFile(path, image);
    // Only after a successful write does the document take the directory and version as written,
    // so they match the file on disk.
    if (status.ok()) {
        ByteWriter written;
        directoryForWriting(image.directory).encode(written);
        document.setIriDirectory(written.data());
        const IriDirectory d = directoryForWriting(image.directory);
        document.setFileVersion({d.versionMajor, d.versionMinor});
    }
    return status;
}

void registerDocumentFormats(core::DocumentIo &io, ObjectFactory objects, const QString &programFolder)
{
    QString folder = programFolder;
    // Without a given folder, the program's own folder is used, ending in a slash, but only when
    // an application object exists.
    if (folder.isEmpty() && QCoreApplication::instance())
        folder = QCoreApplication::applicationDirPath() + u'/';
    using Bytes = std::span<const std::uint8_t>;
    io.addReader(QStringLiteral("IRI"), [objects](const QString &, Bytes bytes, core::COrvexMfDoc &document) {
        return ReadIri(bytes, document, objects);
    });
    io.setWriter(QStringLiteral("IRI"), WriteIri);
    io.setSignature(QStringLiteral("IRI"), QStringLiteral("an IRI image"), looksLikeIri);
    io.addReader(QStringLiteral("IMG"),
                 [folder](const QString &path, Bytes bytes, core::COrvexMfDoc &document) {
                     return ReadImg(path, bytes, document, folder);
                 });
    // IMG has a reader only, and its signature test is empty.
    io.setSignature(QStringLiteral("IMG"), QStringLiteral("an IMG image"), {});
    io.addReader(QStringLiteral("JPG"),
                 [objects](const QString &path, Bytes bytes, core::COrvexMfDoc &document) {
                     return ReadCameraJpeg(path, bytes, document, objects);
                 });
    io.setWriter(QStringLiteral("JPG"), WriteCameraJpeg);
    io.setSignature(QStringLiteral("JPG"), QStringLiteral("a JPEG picture"), looksLikeJpeg);
}

} // namespace tv::formats
