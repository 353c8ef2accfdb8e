#pragma once

#include "thermavist/core/document.h"
#include "thermavist/core/documentio.h"
#include "thermavist/formats/objectrecord.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace tv::formats {

// Turns a record read from a file into the document's object. The default
// keeps records as RecordObject; analysis/ supplies measuring objects.
using ObjectFactory = std::function<std::unique_ptr<core::DocumentObject>(const ObjectRecord &record,
                                                                          const core::COrvexMfDoc &document)>;

std::unique_ptr<core::DocumentObject> keepAsRecord(const ObjectRecord &record,
                                                   const core::COrvexMfDoc &document);

// Registers every image format of this library with the document I/O table:
// IRI, IMG (whose calibration curves are read from programFolder, which ends
// with '/'; empty means the folder of the running executable) and the camera
// JPEG layouts.
void registerDocumentFormats(core::DocumentIo &io, ObjectFactory objects = keepAsRecord,
                             const QString &programFolder = {});

// Fills the document from an IRI file's bytes (header, AD data, directory,
// visible picture, voice, objects, checksum state); the document runs the
// steps after a read itself.
core::Status ReadIri(std::span<const std::uint8_t> bytes, core::COrvexMfDoc &document,
                     const ObjectFactory &objects = keepAsRecord);

// Writes the document as an IRI file (atomically, with the checksum).
core::Status WriteIri(const QString &path, core::COrvexMfDoc &document);

} // namespace tv::formats
