/*
 * Keeps the extension-keyed tables that opening and saving consult: readers, where several may
 * share one extension and are tried in the order they were added; writers, with at most one per
 * extension; and content signatures with display names. Every key is uppercased on the way in and
 * on lookup, so "iri" and "IRI" match. documentExtension derives the key from a path. AutoAnswers
 * replies to the document's questions without a user, with fixed answers, and records the
 * questions, messages and status lines it was given.
 */
#include "thermavist/core/documentio.h"

namespace tv::core {

void DocumentIo::addReader(const QString &extension, DocumentReader reader)
{
    // Duplicates are kept rather than replaced, so one extension can have several readers, and
    // readers() returns them in the order they were added.
    m_readers.emplace_back(extension.toUpper(), std::move(reader));
}

// A second call with the same key, in any case, replaces the stored writer in place, so there is
// at most one entry per key.
void DocumentIo::setWriter(const QString &extension, DocumentWriter writer)
{
    const QString key = extension.toUpper();
    for (auto &entry : m_writers) {
        if (entry.first == key) {
            entry.second = std::move(writer);
            return;
        }
    }
    m_writers.emplace_back(key, std::move(writer));
}

std::vector<DocumentReader> DocumentIo::readers(const QString &extension) const
{
    const QString key = extension.toUpper();
    std::vector<DocumentReader> out;
    for (const auto &entry : m_readers) {
        // Entries holding an empty function object are skipped, so an empty result means no
        // callable reader.
        if (entry.first == key && entry.second)
            out.push_back(entry.second);
    }
    return out;
}

void DocumentIo::setSignature(const QString &extension, QString name, SignatureTest test)
{
    m_signatures.push_back({extension.toUpper(), std::move(name), std::move(test)});
}

// The first signature whose test accepts the bytes wins, so when two tests overlap, the order of
// setSignature calls decides. An empty string means nothing was recognised.
QString DocumentIo::recognise(std::span<const std::uint8_t> bytes) const
{
    for (const Signature &signature : m_signatures) {
        if (signature.test && signature.test(bytes))
            return signature.extension;
    }
    return {};
}

QString DocumentIo::formatName(const QString &extension) const
{
    const QString key = extension.toUpper();
    for (const Signature &signature : m_signatures) {
        if (signature.extension == key && !signature.name.isEmpty())
            return signature.name;
    }
    // With no named signature for the key, the uppercased extension itself is shown, e.g. "jpg"
    // gives "JPG".
    return key;
}

const DocumentWriter *DocumentIo::writer(const QString &extension) const
{
    const QString key = extension.toUpper();
    for (const auto &entry : m_writers) {
        if (entry.first == key && entry.second)
            return &entry.second;
    }
    return nullptr;
}

QString documentExtension(const QString &path)
{
    // Only the last three characters are taken, with no check for a dot: "a.jpeg" gives "PEG" and
    // "a.tif" gives "TIF".
    return path.right(3).toUpper();
}

bool AutoAnswers::yesNo(const QString &text)
{
    m_questions.append(text);
    return m_yes;
}

std::optional<RawSize> AutoAnswers::askRawSize(std::uint64_t /*fileSize*/)
{
    // The count lets a caller see whether a size was asked for; the file size is ignored and the
    // same preset answer is always returned.
    ++m_rawRequests;
    return m_rawSize;
}

QString AutoAnswers::askSavePath(const QString & /*suggested*/)
{
    return m_savePath;
}

void AutoAnswers::message(const QString &text)
{
    m_messages.append(text);
}

void AutoAnswers::status(const QString &text)
{
    m_status.append(text);
}

} // namespace tv::core
