// Embedded pictures and voice notes.
//
// A voice note is kept as a part of the package (word/media/voiceN.wav,
// content type audio/wav) that the main part relates to with a relationship
// type of our own, next to a visible note in the text. Sound objects of the kind
// the report format once embedded need a player program that no current
// system has; a plain part opens cleanly in every word processor, travels
// with the file and can be taken out of it with any zip tool.

#include "worddocumentimpl.h"

#include "thermavist/core/atomicfile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>

namespace tv::report {

using word::tr;

namespace {

using RangeResult = core::Result<TextRange>;

// The resolution assumed when a picture states none (or a silly one).
constexpr int kDefaultDpi = 96;

// A decoded picture ready to store. bytes are the original file or a PNG re-encoding; natural is
// its size at its own resolution.
struct PreparedPicture {
    QByteArray bytes;
    std::string extension;
    std::string contentType;
    PictureSize natural;
};

// Word processors count resolutions in whole dots per inch.
std::int64_t naturalLength(int pixels, int dotsPerMetre)
{
    // Dots per metre become whole dots per inch, at 0.0254 metres per inch. 3780 dots per metre
    // give 96. A missing resolution (0) or one outside 10 to 10000 falls back to 96. 1000 pixels
    // at 96 dpi are 1000 × kEmuPerInch / 96.
    int dpi = qRound(dotsPerMetre * 0.0254);
    if (dpi < 10 || dpi > 10000)
        dpi = kDefaultDpi;
    return static_cast<std::int64_t>(pixels) * kEmuPerInch / dpi;
}

core::Result<PreparedPicture> preparePicture(const QByteArray &encoded, const QString &name)
{
    using R = core::Result<PreparedPicture>;
    QBuffer buffer;
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is read before decoding, while the reader still knows what it detected.
    const QByteArray format = reader.format().toLower();
    const QImage image = reader.read();
    if (image.isNull())
        return R::failure(
            tr("%1 is not a picture that can be read (%2)").arg(name, reader.errorString()).toStdString());
    PreparedPicture prepared;
    prepared.natural = {naturalLength(image.width(), image.dotsPerMeterX()),
                        naturalLength(image.height(), image.dotsPerMeterY())};
    // PNG, JPEG and GIF keep their original bytes. "jpg" becomes "jpeg" so that the extension and
    // the content type image/jpeg agree.
    if (format == "png" || format == "jpeg" || format == "jpg" || format == "gif") {
        prepared.bytes = encoded;
        prepared.extension = format == "jpg" ? "jpeg" : format.toStdString();
    } else {
        // Word processors read PNG everywhere; BMP and the rest are not certain.
        QBuffer png(&prepared.bytes);
        png.open(QIODevice::WriteOnly);
        if (!image.save(&png, "PNG"))
            return R::failure(tr("%1 cannot be stored as a picture").arg(name).toStdString());
        prepared.extension = "png";
    }
    // The content type follows the stored extension, for instance image/png after re-encoding.
    prepared.contentType = "image/" + prepared.extension;
    return prepared;
}

// The declaration an element needs unless the document's root has it.
void declareUnlessRooted(pugi::xml_node documentRoot, pugi::xml_node element, const char *prefix,
                         const char *uri)
{
    // Declares the prefix on the element only when the document root does not already bind it to
    // that namespace.
    if (ooxml::namespaceOf(documentRoot, prefix) != uri)
        element.append_attribute((std::string("xmlns:") + prefix).c_str()) = uri;
}

void appendDrawing(pugi::xml_node run, pugi::xml_node documentRoot, const std::string &relationship, int id,
                   PictureSize size, const std::string &name)
{
    // An inline drawing whose extent and transform both take the shown size. docPr needs an id
    // unique among the document's drawings, which the caller passes in. The blip's r:embed names
    // the relationship to the media part. The a and pic namespaces are always declared on their
    // own elements.
    pugi::xml_node inl = run.append_child("w:drawing").append_child("wp:inline");
    declareUnlessRooted(documentRoot, inl, "wp", ooxml::kNsWordDrawing);
    for (const char *distance : {"distT", "distB", "distL", "distR"})
        inl.append_attribute(distance) = 0;
    pugi::xml_node extent = inl.append_child("wp:extent");
    extent.append_attribute("cx") = static_cast<long long>(size.width);
    extent.append_attribute("cy") = static_cast<long long>(size.height);
    pugi::xml_node effect = inl.append_child("wp:effectExtent");
    for (const char *side : {"l", "t", "r", "b"})
        effect.append_attribute(side) = 0;
    pugi::xml_node docPr = inl.append_child("wp:docPr");
    docPr.append_attribute("id") = id;
    docPr.append_attribute("name") = ("Picture " + std::to_string(id)).c_str();
    pugi::xml_node locks = inl.append_child("wp:cNvGraphicFramePr").append_child("a:graphicFrameLocks");
    locks.append_attribute("xmlns:a") = ooxml::kNsDrawing;
    locks.append_attribute("noChangeAspect") = 1;

    pugi::xml_node graphic = inl.append_child("a:graphic");
    graphic.append_attribute("xmlns:a") = ooxml::kNsDrawing;
    pugi::xml_node data = graphic.append_child("a:graphicData");
    data.append_attribute("uri") = ooxml::kNsPicture;
    pugi::xml_node pic = data.append_child("pic:pic");
    pic.append_attribute("xmlns:pic") = ooxml::kNsPicture;
    pugi::xml_node nv = pic.append_child("pic:nvPicPr");
    pugi::xml_node cNvPr = nv.append_child("pic:cNvPr");
    cNvPr.append_attribute("id") = 0;
    cNvPr.append_attribute("name") = name.c_str();
    nv.append_child("pic:cNvPicPr");
    pugi::xml_node fill = pic.append_child("pic:blipFill");
    pugi::xml_node blip = fill.append_child("a:blip");
    declareUnlessRooted(documentRoot, blip, "r", ooxml::kNsRelationships);
    blip.append_attribute("r:embed") = relationship.c_str();
    fill.append_child("a:stretch").append_child("a:fillRect");
    pugi::xml_node spPr = pic.append_child("pic:spPr");
    pugi::xml_node xfrm = spPr.append_child("a:xfrm");
    pugi::xml_node off = xfrm.append_child("a:off");
    off.append_attribute("x") = 0;
    off.append_attribute("y") = 0;
    pugi::xml_node ext = xfrm.append_child("a:ext");
    ext.append_attribute("cx") = static_cast<long long>(size.width);
    ext.append_attribute("cy") = static_cast<long long>(size.height);
    pugi::xml_node geometry = spPr.append_child("a:prstGeom");
    geometry.append_attribute("prst") = "rect";
    geometry.append_child("a:avLst");
}

QByteArray toByteArray(const std::vector<std::uint8_t> &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

} // namespace

// Decodes the whole picture, as insertPicture does, so a file that could not be inserted gives an
// error here too.
core::Result<PictureSize> WordDocument::naturalPictureSize(const QString &path)
{
    using R = core::Result<PictureSize>;
    const auto bytes = core::readWholeFile(path);
    if (!bytes.ok())
        return R::failure(bytes.error());
    const auto prepared = preparePicture(toByteArray(bytes.value()), path);
    if (!prepared.ok())
        return R::failure(prepared.error());
    return prepared->natural;
}

RangeResult WordDocument::insertPicture(TextRange range, const QString &path, std::optional<PictureSize> size)
{
    // The path doubles as the name shown in error messages.
    const auto bytes = core::readWholeFile(path);
    if (!bytes.ok())
        return RangeResult::failure(bytes.error());
    return insertPicture(range, toByteArray(bytes.value()), path, size);
}

RangeResult WordDocument::insertPicture(TextRange range, const QByteArray &encoded, const QString &name,
                                        std::optional<PictureSize> size)
{
    // The range and the picture are checked before the package is touched, so those failures leave
    // it unchanged.
    if (const core::Status valid = m->checkRange(range); !valid)
        return RangeResult::failure(valid.error());
    const auto prepared = preparePicture(encoded, name);
    if (!prepared.ok())
        return RangeResult::failure(prepared.error());
    // Without a size, the picture is shown at its natural size; zero or negative sizes are
    // refused.
    const PictureSize shown = size.value_or(prepared->natural);
    if (shown.width <= 0 || shown.height <= 0)
        return RangeResult::failure(
            tr("%1: a picture needs a width and a height above zero").arg(name).toStdString());

    // The media part is stored, its extension is given a default content type, and the main part
    // gets a relationship to it, with a target relative to the main part. Only then is the drawing
    // written into the text.
    const std::string part = m->newMediaPart("image", prepared->extension);
    m->package.setPart(part, prepared->bytes.toStdString());
    m->contentTypes.ensureDefault(prepared->extension, prepared->contentType);
    const std::string relationship =
        m->addRelationship(ooxml::kRelImage, ooxml::relativeTarget(m->package.mainPart(), part));
    const int id = m->nextDrawingId();
    // The picture's name is the part's file name, such as image3.png.
    const std::string pictureName = part.substr(part.rfind('/') + 1);
    return m->replaceWithRuns(range, [&](pugi::xml_node run) {
        appendDrawing(run, m->root(), relationship, id, shown, pictureName);
    });
}

RangeResult WordDocument::embedSound(TextRange range, const QString &wavPath)
{
    if (const core::Status valid = m->checkRange(range); !valid)
        return RangeResult::failure(valid.error());
    const auto bytes = core::readWholeFile(wavPath);
    if (!bytes.ok())
        return RangeResult::failure(bytes.error());
    const std::vector<std::uint8_t> &wav = bytes.value();
    // Checks four bytes at an offset, refusing files too short to hold them. A WAV file begins
    // with "RIFF" and has "WAVE" at byte 8, so anything shorter than 12 bytes fails.
    const auto tagged = [&](std::size_t at, const char *tag) {
        return wav.size() >= at + 4 &&
               std::equal(tag, tag + 4, wav.begin() + static_cast<std::ptrdiff_t>(at));
    };
    if (!tagged(0, "RIFF") || !tagged(8, "WAVE"))
        return RangeResult::failure(tr("%1 is not a WAV sound file").arg(wavPath).toStdString());

    // The sound goes into a new voiceN.wav part, related from the main part with the voice-note
    // type. Only a visible note with the file's name goes into the text.
    const std::string part = m->newMediaPart("voice", "wav");
    m->package.setPart(part, std::string(wav.begin(), wav.end()));
    m->contentTypes.ensureDefault("wav", "audio/wav");
    m->addRelationship(ooxml::kRelVoiceNote, ooxml::relativeTarget(m->package.mainPart(), part));
    const QString note = tr("[Voice note: %1]").arg(QFileInfo(wavPath).fileName());
    return m->replaceWithRuns(range, [&](pugi::xml_node run) { word::appendTextContent(run, note); });
}

std::vector<std::string> WordDocument::soundParts() const
{
    std::vector<std::string> parts;
    // Lists the internal voice-note relationships of the main part in relationship order. Targets
    // are resolved against the main part and kept only when the package holds that part.
    for (const ooxml::Relationship &r : m->relationships.all())
        if (r.type == ooxml::kRelVoiceNote && !r.external)
            if (const auto part = ooxml::resolveTarget(m->package.mainPart(), r.target);
                part && m->package.contains(*part))
                parts.push_back(*part);
    return parts;
}

} // namespace tv::report
