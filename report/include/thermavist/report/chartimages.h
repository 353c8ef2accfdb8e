#pragma once

// The images of the image chart as documents: each file is opened as a
// still-image document and its analysis objects give the object records.

#include "thermavist/core/result.h"
#include "thermavist/report/imagechart.h"

#include <QString>

#include <vector>

namespace tv::core {
class COrvexMfDoc;
class DocumentIo;
class Settings;
} // namespace tv::core

namespace tv::report {

// An image record (without identity) and its object records as read from a document.
struct CollectedImage {
    ChartImage image;
    std::vector<ChartObject> objects;
};

// The records of an open document, whose objects have been recomputed: the
// label is the file name, the values are in °C (a spot's temperature, a
// two-point object's difference, an area's average, maximum and minimum);
// an object without a value is recorded unmeasured.
CollectedImage collectDocument(const core::COrvexMfDoc &document);

// Opens the file with the readers of `io` and the settings given (the
// analysis steps after a read included) and collects it. The failure names
// the file and the reason.
core::Result<CollectedImage> collectImageFile(const QString &path, const core::DocumentIo &io,
                                              core::Settings &settings);

// Add Image: opens the file and lists it with its objects.
core::Result<std::uint32_t> addImageFile(ImageChartCollection &collection, const QString &path,
                                         const core::DocumentIo &io, core::Settings &settings);

// Opens every checked image again and takes in the values of its objects by
// name; returns the messages of the images that could not be read (their
// values stay as they were).
std::vector<std::string> refreshValues(ImageChartCollection &collection, const core::DocumentIo &io,
                                       core::Settings &settings);

} // namespace tv::report
