/*
 * Keeps the images and measured objects of an image chart, derives its series and values, and
 * converts images and objects to and from fixed-size little-endian records. Each image gets an id
 * built from a checksum of its path, and each object points to its image by that id; removal,
 * merging and refreshing all go through this link. Text is cut at whole UTF-8 characters both when
 * it is added and when it is encoded, so the text held in memory equals what a record reads back.
 */
#include "thermavist/report/imagechart.h"

#include "thermavist/formats/irichecksum.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace tv::report {

namespace {

void put32(std::uint8_t *at, std::uint32_t v)
{
    // Values are stored little-endian regardless of the host, so 0x01020304 is written as 04 03 02
    // 01.
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t get32(const std::uint8_t *at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

void putText(std::uint8_t *at, const std::string &text, std::size_t limit)
{
    const std::string fitted = fittedUtf8(text, limit);
    // No terminator is written; the record starts zero-filled, so the bytes after the text stay 0.
    std::memcpy(at, fitted.data(), fitted.size());
}

std::string getText(const std::uint8_t *at, std::size_t field)
{
    // Reading stops at the first zero byte or at the end of the field, whichever comes first.
    const auto *end = std::find(at, at + field, std::uint8_t(0));
    return std::string(reinterpret_cast<const char *>(at), static_cast<std::size_t>(end - at));
}

QString getQText(const std::uint8_t *at, std::size_t field)
{
    const std::string text = getText(at, field);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

std::string fittedUtf8(const std::string &text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    // For example, "é" is C3 A9; with a limit of 1, text[1] is a continuation byte, so end backs
    // off to 0 and the result is empty. text[end] is always in range because the text is longer
    // than limit.
    std::size_t end = limit;
    // Back off continuation bytes so no character is split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

ImageRecordBytes encodeImageRecord(const ChartImage &image)
{
    // The record is value-initialised, so unused bytes and text padding are zero.
    ImageRecordBytes bytes{};
    putText(bytes.data(), image.label.toStdString(), kLabelBytes);
    putText(bytes.data() + 256, image.path.toStdString(), kPathBytes);
    // At most 19 bytes go into a field that decodes as 20 bytes, so the field always ends in a
    // zero byte.
    putText(bytes.data() + 512, image.captureTime.toStdString(), 19);
    put32(bytes.data() + 544, image.id);
    bytes[548] = image.checked ? 1 : 0;
    return bytes;
}

ChartImage decodeImageRecord(std::span<const std::uint8_t, kImageRecordSize> bytes)
{
    ChartImage image;
    image.label = getQText(bytes.data(), 256);
    image.path = getQText(bytes.data() + 256, 256);
    image.captureTime = getQText(bytes.data() + 512, 20);
    image.id = get32(bytes.data() + 544);
    image.checked = bytes[548] != 0;
    return image;
}

ObjectRecordBytes encodeObjectRecord(const ChartObject &object)
{
    ObjectRecordBytes bytes{};
    put32(bytes.data(), object.imageId);
    putText(bytes.data() + 4, object.name, kObjectNameBytes);
    put32(bytes.data() + 16, static_cast<std::uint32_t>(object.kind));
    bytes[20] = object.checked ? 1 : 0;
    bytes[21] = object.measured ? 1 : 0;
    // Floats are stored by their bit pattern, so every value, NaN included, comes back exactly.
    put32(bytes.data() + 28, std::bit_cast<std::uint32_t>(object.value));
    put32(bytes.data() + 32, std::bit_cast<std::uint32_t>(object.maximum));
    put32(bytes.data() + 36, std::bit_cast<std::uint32_t>(object.minimum));
    return bytes;
}

ChartObject decodeObjectRecord(std::span<const std::uint8_t, kObjectRecordSize> bytes)
{
    ChartObject object;
    object.imageId = get32(bytes.data());
    object.name = getText(bytes.data() + 4, 12);
    object.kind = static_cast<std::int32_t>(get32(bytes.data() + 16));
    object.checked = bytes[20] != 0;
    object.measured = bytes[21] != 0;
    object.value = std::bit_cast<float>(get32(bytes.data() + 28));
    object.maximum = std::bit_cast<float>(get32(bytes.data() + 32));
    object.minimum = std::bit_cast<float>(get32(bytes.data() + 36));
    return object;
}

std::string ChartSeries::name() const
{
    // For example, area object Ar1 with the Maximum part gives "DataAr1-Max", and spot object Sp1
    // gives "DataSp1".
    std::string text = "Data" + objectName;
    switch (part) {
    case SeriesPart::Value: break;
    case SeriesPart::Average: text += "-Avg"; break;
    case SeriesPart::Minimum: text += "-Min"; break;
    case SeriesPart::Maximum: text += "-Max"; break;
    }
    return text;
}

float seriesValue(const ChartObject &object, SeriesPart part)
{
    switch (part) {
    case SeriesPart::Minimum: return object.minimum;
    case SeriesPart::Maximum: return object.maximum;
    // Value and Average share the value field, which holds the average for an area.
    case SeriesPart::Value:
    case SeriesPart::Average: break;
    }
    return object.value;
}

core::Result<std::uint32_t> ImageChartCollection::addImage(ChartImage image, std::vector<ChartObject> objects)
{
    using R = core::Result<std::uint32_t>;
    const QByteArray path = image.path.toUtf8();
    if (path.isEmpty())
        return R::failure("an image of the chart needs a file path");
    // The length is measured in UTF-8 bytes, the form a record stores.
    if (static_cast<std::size_t>(path.size()) > kPathBytes)
        return R::failure(image.path.toStdString() + ": the path is longer than the " +
                          std::to_string(kPathBytes) + " bytes a chart database keeps");
    for (const ChartImage &listed : m_images)
        if (listed.path == image.path)
            return R::failure(image.path.toStdString() + ": the image is listed already");

    // Ids start from the path checksum and count up past 0 and past any id in use, so two paths
    // with the same checksum get neighbouring ids; 0 is never assigned.
    std::uint32_t id = formats::IriChecksum::of(
        {reinterpret_cast<const std::uint8_t *>(path.constData()), static_cast<std::size_t>(path.size())});
    while (id == 0 || findImage(id))
        ++id;
    image.id = id;
    // Labels and object names are cut now so the stored text equals what a record would read back,
    // and so updateValues can match names cut the same way.
    image.label = QString::fromStdString(fittedUtf8(image.label.toStdString(), kLabelBytes));
    m_images.push_back(std::move(image));
    for (ChartObject &object : objects) {
        object.imageId = id;
        object.name = fittedUtf8(object.name, kObjectNameBytes);
        m_objects.push_back(std::move(object));
    }
    return id;
}

bool ImageChartCollection::moveUp(std::size_t index)
{
    if (index == 0 || index >= m_images.size())
        return false;
    // Only neighbours are swapped; objects are unaffected because they refer to images by id.
    std::swap(m_images[index - 1], m_images[index]);
    return true;
}

bool ImageChartCollection::moveDown(std::size_t index)
{
    if (index + 1 >= m_images.size())
        return false;
    std::swap(m_images[index], m_images[index + 1]);
    return true;
}

bool ImageChartCollection::removeImage(std::size_t index)
{
    if (index >= m_images.size())
        return false;
    const std::uint32_t id = m_images[index].id;
    m_images.erase(m_images.begin() + static_cast<std::ptrdiff_t>(index));
    // The removed image's objects are removed with it; marks are left as they are.
    std::erase_if(m_objects, [id](const ChartObject &object) { return object.imageId == id; });
    return true;
}

void ImageChartCollection::clear()
{
    m_images.clear();
    m_objects.clear();
    m_marks.clear();
}

bool ImageChartCollection::setImageChecked(std::size_t index, bool checked)
{
    if (index >= m_images.size())
        return false;
    m_images[index].checked = checked;
    return true;
}

bool ImageChartCollection::setObjectChecked(std::size_t index, bool checked)
{
    if (index >= m_objects.size())
        return false;
    m_objects[index].checked = checked;
    return true;
}

void ImageChartCollection::checkOnlyObjects(const std::vector<std::string> &names)
{
    // This applies to the objects of every image, and a name matches only when it is exactly the
    // stored one.
    for (ChartObject &object : m_objects)
        object.checked = std::find(names.begin(), names.end(), object.name) != names.end();
}

void ImageChartCollection::updateValues(std::uint32_t imageId, const std::vector<ChartObject> &measured)
{
    for (ChartObject &object : m_objects) {
        if (object.imageId != imageId)
            continue;
        const auto found = std::find_if(measured.begin(), measured.end(), [&](const ChartObject &m) {
            // Fresh names are cut the same way addImage cut the stored ones before they are
            // compared.
            return fittedUtf8(m.name, kObjectNameBytes) == object.name;
        });
        if (found == measured.end()) {
            // An object that is no longer found keeps its old numbers but stops counting as
            // measured, so value() skips it.
            object.measured = false;
            continue;
        }
        // The checked flag is kept; only the measurement fields are replaced.
        object.kind = found->kind;
        object.measured = found->measured;
        object.value = found->value;
        object.maximum = found->maximum;
        object.minimum = found->minimum;
    }
}

const ChartImage *ImageChartCollection::findImage(std::uint32_t id) const
{
    const auto it = std::find_if(m_images.begin(), m_images.end(),
                                 [id](const ChartImage &image) { return image.id == id; });
    return it == m_images.end() ? nullptr : &*it;
}

const ChartObject *ImageChartCollection::findObject(std::uint32_t imageId, const ChartSeries &series) const
{
    // Parts other than Value belong to area objects, so a spot and an area with the same name feed
    // different series.
    const bool area = series.part != SeriesPart::Value;
    for (const ChartObject &object : m_objects)
        if (object.imageId == imageId && object.name == series.objectName && object.isArea() == area)
            return &object;
    return nullptr;
}

std::vector<ChartSeries> ImageChartCollection::series() const
{
    std::vector<ChartSeries> list;
    // The list follows image order, then object order within each image, with duplicates dropped;
    // an area adds Average, Minimum and Maximum in that order.
    const auto add = [&list](const std::string &name, SeriesPart part) {
        ChartSeries s{name, part};
        if (std::find(list.begin(), list.end(), s) == list.end())
            list.push_back(std::move(s));
    };
    for (const ChartImage &image : m_images) {
        if (!image.checked)
            continue;
        for (const ChartObject &object : m_objects) {
            if (object.imageId != image.id || !object.checked)
                continue;
            if (object.isArea()) {
                add(object.name, SeriesPart::Average);
                add(object.name, SeriesPart::Minimum);
                add(object.name, SeriesPart::Maximum);
            } else {
                add(object.name, SeriesPart::Value);
            }
        }
    }
    return list;
}

std::vector<const ChartImage *> ImageChartCollection::checkedImages() const
{
    std::vector<const ChartImage *> list;
    for (const ChartImage &image : m_images)
        if (image.checked)
            list.push_back(&image);
    return list;
}

std::optional<float> ImageChartCollection::value(const ChartImage &image, const ChartSeries &series) const
{
    const ChartObject *object = findObject(image.id, series);
    // A value exists only for a checked, measured object; otherwise the cell stays blank.
    if (!object || !object->checked || !object->measured)
        return std::nullopt;
    return seriesValue(*object, series.part);
}

void ImageChartCollection::merge(ImageChartCollection loaded, ClearAnswer answer)
{
    // Replacing takes over the loaded images, objects, marks and text. Merging adds only the
    // images whose id is not yet present, together with their objects, and leaves out the loaded
    // marks and text.
    if (empty() || answer == ClearAnswer::Yes) {
        *this = std::move(loaded);
        return;
    }
    for (ChartImage &image : loaded.m_images) {
        if (findImage(image.id))
            continue;
        for (const ChartObject &object : loaded.m_objects)
            if (object.imageId == image.id)
                m_objects.push_back(object);
        m_images.push_back(std::move(image));
    }
}

ImageChartCollection ImageChartCollection::fromRecords(std::vector<ChartImage> images,
                                                       std::vector<ChartObject> objects,
                                                       std::vector<ChartMark> marks, std::string text)
{
    // The records are taken as they are, with no check of ids or lengths.
    ImageChartCollection collection;
    collection.m_images = std::move(images);
    collection.m_objects = std::move(objects);
    collection.m_marks = std::move(marks);
    collection.setText(std::move(text));
    return collection;
}

} // namespace tv::report
