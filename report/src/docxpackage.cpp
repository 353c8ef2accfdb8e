/*
 * Holds a word-processing Open XML package in memory as named parts kept in a remembered order. It
 * is built from a zip file or from given parts, and every way in ends in check, which finds the
 * main part, refuses macro-enabled or other types and relabels a template as a document. read
 * tests the zip directory against size and name limits before unpacking anything. setPart and
 * removePart keep the order and the part map in step. serialize writes the parts in that order,
 * with the content-type list first, and save writes the result atomically.
 */
#include "thermavist/report/docxpackage.h"

#include "ooxmlparts.h"

#include "thermavist/core/atomicfile.h"

#include <QCoreApplication>

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <set>

namespace tv::report {

namespace {

using PackageResult = core::Result<DocxPackage>;

QString tr(const char *text)
{
    return QCoreApplication::translate("tv::report::DocxPackage", text);
}

PackageResult refuse(const QString &name, const QString &reason)
{
    return PackageResult::failure(
        tr("%1 cannot be opened as a word-processor document: %2").arg(name, reason).toStdString());
}

std::string lowered(std::string text)
{
    // Casting to unsigned char first keeps std::tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Archive entries keep a fixed time so that saving the same content twice
// gives the same bytes.
constexpr time_t kEntryTime = 946684800; // 2000-01-01

struct ZipCloser {
    // zip_discard closes without writing, which suits a read-only archive, and it also releases
    // the source the archive took over.
    void operator()(zip_t *archive) const { zip_discard(archive); }
};

} // namespace

PackageResult DocxPackage::open(const QString &path, const DocxLimits &limits)
{
    const auto bytes = core::readWholeFile(path);
    if (!bytes.ok())
        return PackageResult::failure(bytes.error());
    return read(bytes.value(), path, limits);
}

PackageResult DocxPackage::read(std::span<const std::uint8_t> bytes, const QString &name,
                                const DocxLimits &limits)
{
    // Only the leading PK is tested here; the zip library performs the full check.
    if (bytes.size() < 4 || bytes[0] != 'P' || bytes[1] != 'K')
        return refuse(name, tr("it is not a zip archive (a .doc or .dot file needs converting first)"));
    zip_error_t error;
    zip_error_init(&error);
    // The buffer source reads the caller's bytes in place (freep 0), so they must stay valid until
    // the archive is discarded at the end of this function.
    zip_source_t *source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return refuse(name, tr("out of memory"));
    }
    std::unique_ptr<zip_t, ZipCloser> archive(
        zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // When opening fails the source is still owned here and must be freed; after a successful
        // open the archive owns it.
        zip_source_free(source);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return refuse(name, tr("the zip archive is damaged (%1)").arg(reason));
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // A negative count means the directory could not be read.
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxParts)
        return refuse(name, tr("it holds more than %1 parts").arg(limits.maxParts));

    // Every size is checked before anything is unpacked.
    std::vector<zip_stat_t> entries;
    std::uint64_t total = 0;
    std::set<std::string> seen;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
            return refuse(name, tr("the zip directory is damaged"));
        const std::string entry = stat.name;
        // Zero-length names ending in "/" are folders and are neither checked nor kept.
        if (!entry.empty() && entry.back() == '/' && stat.size == 0)
            continue; // a folder entry
        if (!ooxml::isSafePartName(entry))
            return refuse(name,
                          tr("it holds a part with an unsafe name (%1)").arg(QString::fromUtf8(stat.name)));
        // Names are compared lower-cased, so Word/Document.xml and word/document.xml count as two
        // parts with the same name.
        if (!seen.insert(lowered(entry)).second)
            return refuse(name, tr("it holds two parts named %1").arg(QString::fromStdString(entry)));
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return refuse(name, tr("part %1 is encrypted").arg(QString::fromStdString(entry)));
        if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0))
            return refuse(
                name, tr("part %1 is compressed with an unknown method").arg(QString::fromStdString(entry)));
        total += stat.size;
        // These are the sizes stated in the directory; the running total stops a zip with many
        // medium parts as well as one with a single huge part.
        if (stat.size > limits.maxTotalBytes || total > limits.maxTotalBytes)
            return refuse(name, tr("it would unpack to more than %1 MB").arg(limits.maxTotalBytes >> 20));
        entries.push_back(stat);
    }

    DocxPackage package;
    // Parts are stored in directory order, which serialize keeps later.
    for (const zip_stat_t &stat : entries) {
        zip_file_t *file = zip_fopen_index(archive.get(), stat.index, 0);
        if (!file)
            return refuse(name, tr("part %1 cannot be read").arg(QString::fromUtf8(stat.name)));
        std::string data;
        char buffer[65536];
        bool good = true;
        // One byte past the stated size tells a lying directory from a true one.
        while (data.size() <= stat.size) {
            // For example, a stated size of 10 asks for at most 11 bytes in total; receiving an
            // 11th byte means the entry holds more than stated, and it is refused.
            const zip_uint64_t want = std::min<zip_uint64_t>(sizeof buffer, stat.size + 1 - data.size());
            const zip_int64_t n = zip_fread(file, buffer, want);
            // A read error ends the loop and marks the part damaged. A zero-byte read only ends
            // the loop, and a part that came up short then fails the size test.
            if (n < 0)
                good = false;
            if (n <= 0)
                break;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        zip_fclose(file);
        if (!good || data.size() != stat.size)
            return refuse(name, tr("part %1 is damaged").arg(QString::fromUtf8(stat.name)));
        package.m_order.emplace_back(stat.name);
        package.m_parts.emplace(stat.name, std::move(data));
    }
    return check(std::move(package), name);
}

PackageResult DocxPackage::fromParts(const std::vector<std::pair<std::string, std::string>> &parts,
                                     const QString &name)
{
    DocxPackage package;
    for (const auto &[partName, bytes] : parts) {
        if (!ooxml::isSafePartName(partName))
            return refuse(
                name, tr("it holds a part with an unsafe name (%1)").arg(QString::fromStdString(partName)));
        package.setPart(partName, bytes);
    }
    return check(std::move(package), name);
}

PackageResult DocxPackage::check(DocxPackage package, const QString &name)
{
    const std::string *typesXml = package.part(ooxml::kContentTypesPart);
    ooxml::ContentTypes types;
    // A content-type list that is both present and parseable is required before anything else is
    // looked at.
    if (!typesXml || !types.load(*typesXml))
        return refuse(name, tr("it has no readable content-type list, so it is no Open XML document"));

    // This default is used when the package relationships are missing or name no internal office
    // document.
    std::string main = "word/document.xml";
    if (const std::string *rootRels = package.part(ooxml::kPackageRelsPart)) {
        ooxml::Relationships relationships;
        relationships.load(*rootRels);
        // Only an internal relationship counts, and its target is resolved from the package root.
        if (const auto office = relationships.firstOfType(ooxml::kRelOfficeDocument);
            office && !office->external)
            if (const auto target = ooxml::resolveTarget({}, office->target))
                main = *target;
    }
    if (!package.contains(main))
        return refuse(name, tr("its main document part (%1) is missing").arg(QString::fromStdString(main)));
    package.m_mainPart = main;

    const std::string type = types.typeOf(main);
    // A template's main part is relabelled as an ordinary document and the package is marked as
    // converted, so saving yields a document; a main part with no type is given the document type
    // as well.
    if (type == ooxml::kTypeTemplate) {
        types.setOverride(main, ooxml::kTypeDocument);
        package.setPart(ooxml::kContentTypesPart, types.serialize());
        package.m_convertedFromTemplate = true;
    } else if (type.empty()) {
        types.setOverride(main, ooxml::kTypeDocument);
        package.setPart(ooxml::kContentTypesPart, types.serialize());
    } else if (type.find("macroEnabled") != std::string::npos) {
        return refuse(name, tr("documents and templates with macros are not supported"));
    } else if (type != ooxml::kTypeDocument) {
        return refuse(
            name,
            tr("its main part is not a word-processor document (%1)").arg(QString::fromStdString(type)));
    }
    return package;
}

bool DocxPackage::contains(const std::string &name) const
{
    return m_parts.count(name) != 0;
}

const std::string *DocxPackage::part(const std::string &name) const
{
    const auto it = m_parts.find(name);
    return it == m_parts.end() ? nullptr : &it->second;
}

void DocxPackage::setPart(const std::string &name, std::string bytes)
{
    // Replacing an existing part keeps its position; only new names are appended to the order.
    const auto [it, added] = m_parts.insert_or_assign(name, std::move(bytes));
    (void)it;
    if (added)
        m_order.push_back(name);
}

void DocxPackage::removePart(const std::string &name)
{
    // m_order is searched only for a name that was actually stored, and it lists each stored name.
    if (m_parts.erase(name) != 0)
        m_order.erase(std::find(m_order.begin(), m_order.end(), name));
}

core::Result<std::vector<std::uint8_t>> DocxPackage::serialize() const
{
    using R = core::Result<std::vector<std::uint8_t>>;
    const auto failed = [](const char *what) {
        return R::failure(tr("The document cannot be packed: %1").arg(QString::fromUtf8(what)).toStdString());
    };
    zip_error_t error;
    zip_error_init(&error);
    // The archive is written into an empty, growable memory buffer.
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) {
        zip_error_fini(&error);
        return failed("out of memory");
    }
    zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        const R result = failed(zip_error_strerror(&error));
        zip_error_fini(&error);
        return result;
    }
    zip_error_fini(&error);
    // The extra reference keeps the buffer alive after zip_close frees the archive, so the written
    // bytes can still be read back.
    zip_source_keep(buffer);

    // Readers look for the content-type list first.
    std::vector<std::string> order = m_order;
    // Moving only the content-type list to the front keeps every other part in its stored order.
    std::stable_partition(order.begin(), order.end(),
                          [](const std::string &n) { return n == ooxml::kContentTypesPart; });
    for (const std::string &name : order) {
        const std::string &data = m_parts.at(name);
        // The entry points at the stored bytes without copying them; they stay valid until
        // zip_close because a const package does not change during this call.
        zip_source_t *source = zip_source_buffer(archive, data.data(), data.size(), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            // On failure the archive is discarded and the kept buffer reference is released.
            const R result = failed(zip_strerror(archive));
            zip_discard(archive);
            zip_source_free(buffer);
            return result;
        }
        // Deflate level 6 and the entry time are settings that take effect when zip_close writes
        // the archive.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime, 0);
    }
    // zip_close is where the entries are compressed and written into the buffer; when it fails the
    // archive is still open and must be discarded.
    if (zip_close(archive) != 0) {
        const R result = failed(zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(buffer);
        return result;
    }

    std::vector<std::uint8_t> bytes;
    // The read-back seeks to the end to learn the size, rewinds, then reads everything in one
    // call; any step that fails makes the whole call fail.
    bool good = zip_source_open(buffer) == 0;
    if (good) {
        good = zip_source_seek(buffer, 0, SEEK_END) == 0;
        const zip_int64_t size = good ? zip_source_tell(buffer) : -1;
        good = good && size >= 0 && zip_source_seek(buffer, 0, SEEK_SET) == 0;
        if (good) {
            bytes.resize(static_cast<std::size_t>(size));
            good = zip_source_read(buffer, bytes.data(), bytes.size()) == size;
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    if (!good)
        return failed("the packed bytes cannot be read back");
    return bytes;
}

core::Status DocxPackage::save(const QString &path) const
{
    const auto bytes = serialize();
    if (!bytes.ok())
        return core::Status::failure(bytes.error());
    // Nothing is written to disk unless packing succeeded.
    return core::writeFileAtomically(path, std::span<const std::uint8_t>(bytes.value()));
}

} // namespace tv::report
