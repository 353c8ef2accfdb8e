/*
 * Joins two thermal images into one larger image, with the second placed at an offset from the
 * master's top-left corner. buildMosaic remaps each AD level of the second image to the master's
 * calibration, so the joined frame reads the same temperatures. It fills uncovered pixels with the
 * coldest level and lets the master win where the images overlap. mosaicPicture composes the two
 * rendered pictures the same way. saveMosaic picks an unused timestamped file name and writes
 * either that picture as JPEG or the joined frame as IRI.
 */
#include "thermavist/analysis/mosaic.h"

#include "thermavist/analysis/documentrender.h"
#include "thermavist/analysis/pictureexport.h"
#include "thermavist/core/atomicfile.h"
#include "thermavist/core/document.h"
#include "thermavist/core/tempconverter.h"
#include "thermavist/formats/documentformats.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tv::analysis {

namespace {

constexpr double kSameReading = 0.05; // °C: a level read alike by both calibrations keeps its value

// The master sits at the origin, so a negative offset makes the union's top-left negative.
QRect unionOf(const core::COrvexMfDoc &master, const core::COrvexMfDoc &second, QPoint offset)
{
    return QRect(0, 0, master.width(), master.height()) |
           QRect(offset, QSize(second.width(), second.height()));
}

// The master's AD for each level of the second image.
std::unordered_map<int, int> levelsInMaster(core::COrvexMfDoc &master, core::COrvexMfDoc &second)
{
    core::TempConverter &from = *second.converter();
    core::TempConverter &to = *master.converter();
    const double fromE = from.currentEmissivity(), toE = to.currentEmissivity();
    std::unordered_map<int, int> levels;
    // Each distinct level is converted only once.
    for (const std::int16_t ad : second.pixels()) {
        if (levels.contains(ad))
            continue;
        const double celsius = from.CachedTemp(ad, fromE);
        int mapped = ad;
        // If the master reads a level within kSameReading of the second image's temperature, the
        // level keeps its value. Otherwise the master's curve is inverted; a level with no inverse
        // keeps its own value. Results are clamped to -8192..8191.
        if (std::abs(to.CachedTemp(ad, toE) - celsius) >= kSameReading) {
            const double back = to.ToAD(celsius, core::InverseDirection::LowerBound, toE);
            if (back != core::TempConverter::kNoAD)
                mapped = static_cast<int>(std::clamp(std::lround(back), -8192L, 8191L));
        }
        levels.emplace(ad, mapped);
    }
    return levels;
}

} // namespace

// Returns nullptr when either image lacks a frame or a converter, when the union exceeds the
// 16-bit header size, or when the pixels are rejected.
std::unique_ptr<core::COrvexMfDoc> buildMosaic(core::COrvexMfDoc &master, core::COrvexMfDoc &second,
                                               QPoint offset)
{
    if (!master.hasFrame() || !second.hasFrame() || !master.converter() || !second.converter())
        return nullptr;
    const QRect whole = unionOf(master, second, offset);
    const int w = whole.width(), h = whole.height();
    if (w > 65535 || h > 65535)
        return nullptr;
    const std::unordered_map<int, int> levels = levelsInMaster(master, second);
    const auto masterPixels = master.pixels();
    const auto secondPixels = second.pixels();
    // The filler is the lowest level already present, so it never extends the joined frame's range
    // downward.
    int coldest = *std::min_element(masterPixels.begin(), masterPixels.end());
    for (const auto &[ad, mapped] : levels)
        coldest = std::min(coldest, mapped);

    std::vector<std::int16_t> joined(static_cast<std::size_t>(w) * h, static_cast<std::int16_t>(coldest));
    const auto put = [&](int x, int y, int value) {
        joined[static_cast<std::size_t>(y - whole.top()) * w + (x - whole.left())] =
            static_cast<std::int16_t>(value);
    };
    for (int y = 0; y < second.height(); ++y)
        for (int x = 0; x < second.width(); ++x)
            put(x + offset.x(), y + offset.y(),
                levels.at(secondPixels[static_cast<std::size_t>(y) * second.width() + x]));
    // The master is written second, so its pixels win where the images overlap.
    for (int y = 0; y < master.height(); ++y)
        for (int x = 0; x < master.width(); ++x)
            put(x, y, masterPixels[static_cast<std::size_t>(y) * master.width() + x]);

    auto result = std::make_unique<core::COrvexMfDoc>(master.settings());
    result->setIo(master.io());
    core::FrameHeader header = master.header();
    header.width = static_cast<std::uint16_t>(w);
    header.height = static_cast<std::uint16_t>(h);
    header.displayUpper = header.displayLower = 0; // the automatic window of the new frame
    result->setHeader(header);
    result->resetIriDirectory(1, 3);
    if (!result->setPixels(std::move(joined)))
        return nullptr;
    result->finishLoad();
    return result;
}

// Areas that neither picture covers stay black; the master is drawn last, on top.
QImage mosaicPicture(const core::COrvexMfDoc &master, const core::COrvexMfDoc &second, QPoint offset)
{
    const QRect whole = unionOf(master, second, offset);
    QImage picture(whole.size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.drawImage(offset - whole.topLeft(), second.renderedPicture().toQImage());
    painter.drawImage(-whole.topLeft(), master.renderedPicture().toQImage());
    return picture;
}

// Fails when the folder does not exist. A JPG first tries the bare timestamp, stem.JPG, then
// stem-1.JPG, stem-2.JPG and so on. An IRI always gets a number, starting with stem-1.IRI. On
// success the result carries the path written.
core::Result<QString> saveMosaic(core::COrvexMfDoc &master, core::COrvexMfDoc &second, QPoint offset,
                                 MosaicStyle style, const QString &folder, const QDateTime &now)
{
    using R = core::Result<QString>;
    if (!QFileInfo(folder).isDir())
        return R::failure("the folder " + QDir::toNativeSeparators(folder).toStdString() + " does not exist");
    const QString stem = QDir(folder).filePath(now.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")));
    const QString extension = style == MosaicStyle::Jpg ? QStringLiteral(".JPG") : QStringLiteral(".IRI");
    QString path = style == MosaicStyle::Jpg ? stem + extension : QString();
    for (int n = 1; path.isEmpty() || QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral("-%1").arg(n) + extension;

    if (style == MosaicStyle::Jpg) {
        const auto bytes = encodePicture(mosaicPicture(master, second, offset), PictureEncoding::Jpeg);
        if (!bytes.ok())
            return R::failure(bytes.error());
        const core::Status written = core::writeFileAtomically(path, bytes.value());
        return written.ok() ? R(path) : R::failure(written.error());
    }
    const auto joined = buildMosaic(master, second, offset);
    if (!joined)
        return R::failure("the two images cannot be joined");
    const core::Status written = formats::WriteIri(path, *joined);
    return written.ok() ? R(path) : R::failure(written.error());
}

} // namespace tv::analysis
