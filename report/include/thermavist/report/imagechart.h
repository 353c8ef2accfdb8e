#pragma once

// The image chart: the values of analysis objects gathered across many
// images, as lists of fixed-size records that the chart database stores whole.
//
// Image record, 556 bytes (texts UTF-8, zero-terminated, zero-filled):
//   0    label shown in the list (at most 255 bytes)
//   256  the image's file path (at most 255 bytes)
//   512  capture time as the image header holds it, "YYYY-MM-DD hh:mm:ss" (20 bytes)
//   532  zero
//   544  identity, u32 (never 0)
//   548  check state, one byte (0 or 1)
//   549  zero
// Object record, 52 bytes:
//   0    identity of its image, u32
//   4    object name (at most 11 bytes)
//   16   kind, i32: 1 spot, 6 two-point, other values areas
//   20   check state, one byte
//   21   1 when the values below were measured, else 0
//   22   zero
//   28   value (spot temperature, two-point difference) or area average, f32
//   32   maximum, f32 (areas)
//   36   minimum, f32 (areas)
//   40   zero
// Temperatures are in °C, whatever unit the image was shown in.
// Mark record, 15 bytes: carried whole for the chart window, which defines it;
// the collection itself creates none.

#include "thermavist/core/result.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tv::report {

inline constexpr std::size_t kImageRecordSize = 556;
inline constexpr std::size_t kObjectRecordSize = 52;
inline constexpr std::size_t kMarkRecordSize = 15;
inline constexpr std::size_t kLabelBytes = 255;
inline constexpr std::size_t kPathBytes = 255;
inline constexpr std::size_t kObjectNameBytes = 11;

struct ChartImage {
    QString label;
    QString path;
    QString captureTime; // empty when the image has none
    std::uint32_t id = 0;
    bool checked = true;
};

struct ChartObject {
    std::uint32_t imageId = 0;
    std::string name;
    int kind = 1;
    bool checked = true;
    bool measured = false;
    float value = 0.0f; // the average of an area
    float maximum = 0.0f;
    float minimum = 0.0f;

    // Spots (1) and two-point objects (6) carry one value, every other kind three.
    bool isArea() const { return kind != 1 && kind != 6; }
};

using ChartMark = std::array<std::uint8_t, kMarkRecordSize>;

using ImageRecordBytes = std::array<std::uint8_t, kImageRecordSize>;
using ObjectRecordBytes = std::array<std::uint8_t, kObjectRecordSize>;

// Texts longer than their field are cut at a character boundary.
ImageRecordBytes encodeImageRecord(const ChartImage &image);
ObjectRecordBytes encodeObjectRecord(const ChartObject &object);
// Texts end at their first zero byte or at the end of their field.
ChartImage decodeImageRecord(std::span<const std::uint8_t, kImageRecordSize> bytes);
ChartObject decodeObjectRecord(std::span<const std::uint8_t, kObjectRecordSize> bytes);

// The first bytes of text that fit in `limit` bytes without splitting a character.
std::string fittedUtf8(const std::string &text, std::size_t limit);

// Which of an object's values a series follows.
enum class SeriesPart { Value, Average, Minimum, Maximum };

struct ChartSeries {
    std::string objectName;
    SeriesPart part = SeriesPart::Value;

    // "Data%s", or "Data%s-Avg", "Data%s-Min", "Data%s-Max" for an area.
    std::string name() const;
    friend bool operator==(const ChartSeries &, const ChartSeries &) = default;
};

// The value of a series in an object record.
float seriesValue(const ChartObject &object, SeriesPart part);

// The answer to "clear the existing list?" when a database is opened into a
// collection that is not empty.
enum class ClearAnswer { Yes, No };

// The lists of the image chart: images in list order, the object records of
// every listed image, the mark records and the dialog's text.
class ImageChartCollection {
public:
    const std::vector<ChartImage> &images() const { return m_images; }
    const std::vector<ChartObject> &objects() const { return m_objects; }
    const std::vector<ChartMark> &marks() const { return m_marks; }
    const std::string &text() const { return m_text; }
    void setText(std::string text) { m_text = fittedUtf8(text, 257); }
    void setMarks(std::vector<ChartMark> marks) { m_marks = std::move(marks); }

    // No image and no object listed.
    bool empty() const { return m_images.empty() && m_objects.empty(); }
    // Whether opening a database must ask question 61241 first.
    bool needsClearQuestion() const { return !empty(); }

    // Lists an image at the end with its objects (their image identity is
    // set). The identity is derived from the path, so the same image keeps it
    // from one collection to the next; a path listed already, or one too long
    // for its field, is refused.
    core::Result<std::uint32_t> addImage(ChartImage image, std::vector<ChartObject> objects);
    // False when there is nothing to move.
    bool moveUp(std::size_t index);
    bool moveDown(std::size_t index);
    // Removes the image and its object records.
    bool removeImage(std::size_t index);
    void clear();

    bool setImageChecked(std::size_t index, bool checked);
    bool setObjectChecked(std::size_t index, bool checked);
    // Checks the objects of these names and unchecks the others.
    void checkOnlyObjects(const std::vector<std::string> &names);
    // Replaces the values of the image's records by name; records of names
    // not in `measured` lose their values.
    void updateValues(std::uint32_t imageId, const std::vector<ChartObject> &measured);

    const ChartImage *findImage(std::uint32_t id) const;
    // The image's record of the object that gives a series (checked or not).
    const ChartObject *findObject(std::uint32_t imageId, const ChartSeries &series) const;

    // The series of the checked objects of the checked images, in list order;
    // an area gives "-Avg", "-Min" and "-Max".
    std::vector<ChartSeries> series() const;
    // The checked images, in list order.
    std::vector<const ChartImage *> checkedImages() const;
    // A series' value in an image: nothing when the object is not there, not
    // checked or was not measured.
    std::optional<float> value(const ChartImage &image, const ChartSeries &series) const;

    // Takes in an opened database: everything when this collection is empty
    // or the answer is Yes; with No the entries stay and the file's images
    // whose identity is not listed yet are added with their objects.
    void merge(ImageChartCollection loaded, ClearAnswer answer);

    // The lists as a database file holds them (the reader has checked that
    // every object names a listed image and that identities are unique).
    static ImageChartCollection fromRecords(std::vector<ChartImage> images, std::vector<ChartObject> objects,
                                            std::vector<ChartMark> marks, std::string text);

private:
    std::vector<ChartImage> m_images;
    std::vector<ChartObject> m_objects;
    std::vector<ChartMark> m_marks;
    std::string m_text;
};

} // namespace tv::report
