// The image commands of the still-image document: rotation, mirroring,
// temperature unit, filters, parameter texts and rendering.

#include "thermavist/core/document.h"

#include "thermavist/core/paramtext.h"
#include "thermavist/core/settings.h"

#include <utility>

namespace tv::core {

namespace {

template <typename T> std::vector<T> turned(const std::vector<T> &src, int w, int h, bool clockwise)
{
    return clockwise ? rotatedCW<T>(src, w, h) : rotatedCCW<T>(src, w, h);
}

bool matches(std::size_t n, int w, int h)
{
    return w > 0 && h > 0 && static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) == n;
}

} // namespace

bool COrvexMfDoc::turn(bool clockwise)
{
    if (!hasFrame())
        return false;
    const int oldW = m_header.width, oldH = m_header.height;
    // Every rotation uses the old dimensions.
    std::vector<std::int16_t> pixels = turned(m_converter->takePixels(), oldW, oldH, clockwise);
    std::vector<std::int16_t> second = m_converter->secondPixels();
    // A second buffer whose size does not match the old frame is dropped rather than rotated.
    second = matches(second.size(), oldW, oldH) ? turned(second, oldW, oldH, clockwise)
                                                : std::vector<std::int16_t>{};
    // The swap must come before Prepare, so that the converter sees the new width and height.
    std::swap(m_header.width, m_header.height);
    // Read before Prepare and restored after it, so the maximum temperature survives the rotation.
    const float maxTemp = m_converter->maxTemp();
    m_converter->setPixels(std::move(pixels));
    m_converter->setSecondPixels(std::move(second));
    m_converter->Prepare(m_header);
    m_converter->setMaxAD(m_stats.maxAD);
    m_converter->setMinAD(m_stats.minAD);
    m_converter->setMaxTemp(maxTemp);

    auto move = [&](PixelPoint p) {
        return clockwise ? rotatePointCW(p, oldW, oldH) : rotatePointCCW(p, oldW, oldH);
    };
    m_stats.hottest = move(m_stats.hottest);
    m_stats.coldest = move(m_stats.coldest);
    const PixelPoint stored = move({m_header.maxPos[0], m_header.maxPos[1]});
    m_header.maxPos = {stored.x, stored.y};
    for (auto &object : m_objects)
        object->rotate(clockwise ? 90 : 270, oldW, oldH);

    if (m_hasPicture) {
        VisiblePicture &v = m_visible;
        // Raw visible pixels turn only when their size is consistent; the image is turned
        // separately.
        if (!v.rawPixels.empty() && matches(v.rawPixels.size(), v.width, v.height)) {
            v.rawPixels = turned(v.rawPixels, v.width, v.height, clockwise);
            std::swap(v.width, v.height);
        }
        if (!v.picture.isNull())
            v.picture = clockwise ? rotatedCW(v.picture) : rotatedCCW(v.picture);
    }
    m_modified = true;
    // Resized goes out before render because the width and height have swapped.
    notify(DocumentChange::Resized);
    render();
    notify(DocumentChange::Values);
    return true;
}

bool COrvexMfDoc::RotateCW()
{
    return turn(true);
}

bool COrvexMfDoc::RotateCCW()
{
    return turn(false);
}

bool COrvexMfDoc::mirror(MirrorAxis axis)
{
    if (!hasFrame())
        return false;
    const int w = m_header.width, h = m_header.height;
    auto flip = [&](std::span<std::int16_t> data) {
        if (axis == MirrorAxis::Horizontal)
            mirrorHorizontal(data, w, h);
        else
            mirrorVertical(data, w, h);
    };
    // The flip works in place on the converter's buffer. The size is unchanged, so only Values is
    // notified, not Resized.
    flip(m_converter->pixels());
    std::vector<std::int16_t> second = m_converter->secondPixels();
    if (matches(second.size(), w, h)) {
        flip(second);
        m_converter->setSecondPixels(std::move(second));
    }
    // The pixels were changed in place: forget cached values derived from them.
    const float maxTemp = m_converter->maxTemp();
    // The stored maximum temperature is kept across Prepare, as in turn.
    m_converter->Prepare(m_header);
    m_converter->setMaxAD(m_stats.maxAD);
    m_converter->setMinAD(m_stats.minAD);
    m_converter->setMaxTemp(maxTemp);

    m_stats.hottest = mirrorPoint(m_stats.hottest, axis, w, h);
    m_stats.coldest = mirrorPoint(m_stats.coldest, axis, w, h);
    const PixelPoint stored = mirrorPoint({m_header.maxPos[0], m_header.maxPos[1]}, axis, w, h);
    m_header.maxPos = {stored.x, stored.y};
    for (auto &object : m_objects)
        object->mirror(axis, w, h);

    if (m_hasPicture) {
        VisiblePicture &v = m_visible;
        if (axis == MirrorAxis::Horizontal)
            mirrorHorizontal<std::uint16_t>(v.rawPixels, v.width, v.height);
        else
            mirrorVertical<std::uint16_t>(v.rawPixels, v.width, v.height);
        if (!v.picture.isNull())
            v.picture = mirrored(v.picture, axis);
    }
    m_modified = true;
    render();
    notify(DocumentChange::Values);
    return true;
}

bool COrvexMfDoc::MirrorHorizontal()
{
    return mirror(MirrorAxis::Horizontal);
}

bool COrvexMfDoc::MirrorVertical()
{
    return mirror(MirrorAxis::Vertical);
}

bool COrvexMfDoc::SetUnit(TempUnit unit)
{
    // Choosing the current unit returns false and notifies nobody.
    if (unit == m_unit)
        return false;
    m_unit = unit;
    if (m_converter)
        m_converter->setUnit(unit);
    // The unit is also written to the profile as an integer, so it persists.
    m_settings->writeInt(Store::Profile, "Setting", "TempUnit", static_cast<int>(unit));
    for (auto &object : m_objects)
        object->invalidate();
    notify(DocumentChange::Values);
    return true;
}

bool COrvexMfDoc::SetUnitCommand(std::string_view command)
{
    // Only these exact command names are accepted; anything else returns false.
    if (command == "Celsius")
        return SetUnit(TempUnit::Celsius);
    if (command == "Fahrenheit")
        return SetUnit(TempUnit::Fahrenheit);
    return false;
}

void COrvexMfDoc::SetFilter(PictureFilter filter)
{
    // Selecting the active filter again switches filtering off. The picture is always rebuilt from
    // the unfiltered one, so filters never stack.
    m_filter = filter == m_filter ? PictureFilter::None : filter;
    m_picture = m_filter == PictureFilter::None ? m_unfiltered : applyPictureFilter(m_unfiltered, m_filter);
    notify(DocumentChange::Rendered);
}

bool COrvexMfDoc::SetFilterCommand(std::string_view command)
{
    const auto filter = pictureFilterFromName(command);
    if (!filter)
        return false;
    SetFilter(*filter);
    return true;
}

void COrvexMfDoc::render()
{
    // Without a renderer or a frame, the filter is reapplied to the picture already held.
    if (m_renderer && hasFrame())
        m_unfiltered = m_renderer(*this);
    m_picture = m_filter == PictureFilter::None ? m_unfiltered : applyPictureFilter(m_unfiltered, m_filter);
    notify(DocumentChange::Rendered);
}

void COrvexMfDoc::setRenderedPicture(Picture picture)
{
    // A picture rendered elsewhere replaces the unfiltered one and is filtered the same way as in
    // render.
    m_unfiltered = std::move(picture);
    m_picture = m_filter == PictureFilter::None ? m_unfiltered : applyPictureFilter(m_unfiltered, m_filter);
    notify(DocumentChange::Rendered);
}

QString COrvexMfDoc::ParamText(int index) const
{
    ParamValues v;
    v.rangeIndex = m_header.rangeIndex;
    v.distance = m_header.distance;
    v.referenceTemp = m_header.ReferenceTemp;
    v.humidity = m_header.humidity;
    v.emissivityStored = m_header.emissivityStored;
    v.emissivity = m_header.emissivity;
    const std::string_view time = fixedText(m_header.captureTime);
    // The capture time is decoded as Latin-1 and the remark in the local 8-bit encoding.
    v.captureTime = QString::fromLatin1(time.data(), static_cast<qsizetype>(time.size()));
    const std::string_view remark = fixedText(m_header.remark);
    v.remark = QString::fromLocal8Bit(remark.data(), static_cast<qsizetype>(remark.size()));
    v.ambient = m_header.ambient;
    v.unit = m_unit;
    if (hasFrame()) {
        v.maxTemp = m_converter->maxTemp();
        // The minimum is converted at the coldest pixel with the stored emissivity; the maximum is
        // the converter's kept value.
        v.minTemp = m_converter->TempAt(m_stats.coldest.x, m_stats.coldest.y, m_header.emissivityStored);
    }
    return paramText(index, v, m_decimalPoint, m_locale);
}

} // namespace tv::core
