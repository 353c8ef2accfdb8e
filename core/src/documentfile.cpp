// Opening and saving the still-image document: dispatch by extension to the
// registered readers and writers, RAW files, and the save questions.

#include "thermavist/core/document.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/stringtable.h"

#include <QFile>
#include <QFileInfo>

namespace tv::core {

namespace {

const char kUnknownFormat[] = "Cannot to open unkown format file!";
const char kImgQuestion[] = "The IMG file cannot be saved because the Image format is cannot save more "
                            "information.\n Do you want to save it as IRI file?";
const char kOverwriteQuestion[] = "The %1 is exist.\nDo you want to overwrited?";

} // namespace

bool COrvexMfDoc::OnOpenDocument(const QString &path, const QString &format)
{
    clear();
    if (path.size() < 5)
        return false;
    QString ext = format.isEmpty() ? documentExtension(path) : format.toUpper();
    if (ext == QLatin1String("RAW")) {
        if (!openRaw(path)) {
            clear();
            return false;
        }
    } else {
        const Result<std::vector<std::uint8_t>> bytes = readWholeFile(path);
        if (!bytes.ok()) {
            m_questions->message(QString::fromStdString(bytes.error()));
            return false;
        }
        if (format.isEmpty() && m_io) {
            const QString found = m_io->recognise(bytes.value());
            if (m_io->readers(ext).empty() && !found.isEmpty()) {
                ext = found;
            } else if (!found.isEmpty() && found != ext) {
                m_questions->message(QStringLiteral("The file holds %1, not %2.")
                                         .arg(m_io->formatName(found), m_io->formatName(ext)));
                return false;
            }
        }
        const std::vector<DocumentReader> readers = m_io ? m_io->readers(ext) : std::vector<DocumentReader>{};
        if (readers.empty()) {
            m_questions->message(QString::fromLatin1(kUnknownFormat));
            return false;
        }
        bool opened = false;
        QString lastError;
        for (const DocumentReader &reader : readers) {
            clear();
            const Status status = reader(path, bytes.value(), *this);
            if (status.ok() && finishLoad()) {
                opened = true;
                break;
            }
            if (!status.ok())
                lastError = QString::fromStdString(status.error());
        }
        if (!opened) {
            if (!lastError.isEmpty())
                m_questions->message(lastError);
            clear();
            return false;
        }
    }
    m_fileFormat = ext;
    m_path = path;
    m_title = QFileInfo(path).fileName();
    notify(DocumentChange::Title);
    return true;
}

bool COrvexMfDoc::openRaw(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_questions->message(file.errorString());
        return false;
    }
    const auto fileSize = static_cast<std::uint64_t>(file.size());
    std::optional<RawSize> size = knownRawSize(fileSize);
    if (!size) {
        size = m_questions->askRawSize(fileSize);
        if (!size || !rawSizeAccepted(fileSize, *size))
            return false;
    }
    const QByteArray bytes = file.readAll();
    const auto data = std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                static_cast<std::size_t>(bytes.size()));
    auto pixels = decodeRawPixels(data, *size);
    if (!pixels) {
        m_questions->message(QString::fromStdString(pixels.error()));
        return false;
    }
    setHeader(rawFrameHeader(*size));
    if (!setPixels(std::move(pixels).value(), ConverterKind::StandardSingle))
        return false;
    m_rawFile = true;
    return finishLoad();
}

bool COrvexMfDoc::SaveDocument(const QString &requested)
{
    QString path = requested;
    if (path.isEmpty()) {
        path = m_questions->askSavePath(m_path);
        if (path.isEmpty())
            return false;
    }
    if (path.size() < 5)
        return false;

    QString ext = documentExtension(path);
    bool renamed = false;
    if (ext == QLatin1String("IMG")) {
        if (!m_questions->yesNo(QString::fromLatin1(kImgQuestion)))
            return false;
        path = path.left(path.size() - 3) + QLatin1String("IRI");
        if (QFileInfo::exists(path) && !m_questions->yesNo(QString::fromLatin1(kOverwriteQuestion).arg(path)))
            return false;
        ext = QStringLiteral("IRI");
        renamed = true;
    }
    if (ext == QLatin1String("RAW"))
        return false;

    const bool jpeg = ext == QLatin1String("JPG");
    const DocumentWriter *writer =
        m_io ? m_io->writer(jpeg ? QStringLiteral("JPG") : QStringLiteral("IRI")) : nullptr;
    if (!writer) {
        m_questions->message(QStringLiteral("No writer for %1 files.").arg(jpeg ? "JPG" : "IRI"));
        return false;
    }

    // The QB202 family is always written as version 1.3; restore the old
    // directory if the save does not happen.
    const auto oldDirectory = m_directory;
    const FileVersion oldVersion = m_version;
    if (!jpeg && (m_modelType == ModelType::QB202 || m_modelType == ModelType::QB202Plus ||
                  m_modelType == ModelType::QB202N))
        resetIriDirectory(1, 3);

    const Status status = (*writer)(path, *this);
    if (!status.ok()) {
        m_directory = oldDirectory;
        m_version = oldVersion;
        m_modified = true;
        if (!status.error().empty())
            m_questions->message(QString::fromStdString(status.error()));
        return false;
    }
    m_modified = false;
    m_fileFormat = jpeg ? QStringLiteral("JPG") : QStringLiteral("IRI");
    m_checksum = jpeg ? ChecksumState::Absent : ChecksumState::Ok;
    if (path != m_path) {
        m_path = path;
        m_title = renamed ? QStringLiteral("%1 @ %2%").arg(path).arg(static_cast<int>(m_zoom * 100.0f + 0.5f))
                          : QFileInfo(path).fileName();
        notify(DocumentChange::Title);
    }
    notify(DocumentChange::Values);
    m_questions->status(savedFileMessage(path));
    return true;
}

} // namespace tv::core
