#pragma once

// A word-processor file (.docx, or a .dotx template) as the zip of parts it
// is: every part is read into memory on open and written back on save, so
// that parts this program does not understand (styles, numbering, themes,
// headers) travel through unchanged.
//
// A package is refused when it is not a zip, when it lists more parts or
// would unpack to more bytes than the limits allow (a zip bomb), when a part
// name could point outside a folder it were unpacked into, when a part is
// encrypted or damaged, and when it has no main document part. Opening a
// template yields a new document: the main part's content type becomes the
// document type, so the saved file is an ordinary .docx.

#include "thermavist/core/result.h"

#include <QString>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace tv::report {

struct DocxLimits {
    std::uint64_t maxTotalBytes = 512ull * 1024 * 1024;
    std::size_t maxParts = 10000;
};

class DocxPackage {
public:
    // Reads a file; failures name the file and the reason.
    static core::Result<DocxPackage> open(const QString &path, const DocxLimits &limits = {});
    // Reads a package from bytes; `name` is what messages call it.
    static core::Result<DocxPackage> read(std::span<const std::uint8_t> bytes, const QString &name,
                                          const DocxLimits &limits = {});
    // A package from parts given in order (name, bytes), checked like a read one.
    static core::Result<DocxPackage> fromParts(const std::vector<std::pair<std::string, std::string>> &parts,
                                               const QString &name = QStringLiteral("document"));

    // The main document part, normally "word/document.xml".
    const std::string &mainPart() const { return m_mainPart; }
    // Whether the package was a template whose main part became a document.
    bool convertedFromTemplate() const { return m_convertedFromTemplate; }

    bool contains(const std::string &name) const;
    // The bytes of a part; nullptr when there is none of that name.
    const std::string *part(const std::string &name) const;
    // Replaces or adds a part (added parts go after the existing ones).
    void setPart(const std::string &name, std::string bytes);
    void removePart(const std::string &name);
    // The part names in the order they are written.
    const std::vector<std::string> &partNames() const { return m_order; }

    // The zip, content types first.
    core::Result<std::vector<std::uint8_t>> serialize() const;
    // Writes the zip so that a failure leaves an existing file as it was and
    // no half-written file under the name.
    core::Status save(const QString &path) const;

private:
    static core::Result<DocxPackage> check(DocxPackage package, const QString &name);

    std::map<std::string, std::string> m_parts;
    std::vector<std::string> m_order;
    std::string m_mainPart;
    bool m_convertedFromTemplate = false;
};

} // namespace tv::report
