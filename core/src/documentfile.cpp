// Opening and saving the still-image document: dispatch by extension to the
// registered readers and writers, RAW files, and the save questions.

#include "thermavist/core/document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace tv::core {

namespace {

const char kUnknownFormat[] = "Cannot to open unkown format file!";
const char kImgQuestion[] = "The IMG file cannot be saved because the Image format is cannot save more "
                            "information.\n Do you want to save it as IRI file?";
const char kOverwriteQuestion[] = "The %1 is exist.\nDo you want to overwrited?";
const char kSaved[] = "Save file  to [%1].";

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

bool COrvexMfDoc::OnOpenDocument(const QString &path)
{
    clear();
    if (path.size() < 5)
        return false;
    const QString ext = documentExtension(path);
    bool opened = false;
    if (ext == QLatin1String("RAW")) {
        opened = openRaw(path);
    } else {
        const std::vector<DocumentReader> readers = m_io ? m_io->readers(ext) : std::vector<DocumentReader>{};
        if (readers.empty()) {
            m_questions->message(QString::fromLatin1(kUnknownFormat));
            return false;
        }
        QString lastError;
        for (const DocumentReader &reader : readers) {
            clear();
            const Status status = reader(path, *this);
            if (status.ok() && finishLoad()) {
                opened = true;
                break;
            }
            if (!status.ok())
                lastError = QString::fromStdString(status.error());
        }
        if (!opened && !lastError.isEmpty())
            m_questions->message(lastError);
    }
    if (!opened) {
        clear();
        return false;
    }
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

    if (!saveThrough(*writer, path, jpeg)) {
        m_directory = oldDirectory;
        m_version = oldVersion;
        m_modified = true;
        return false;
    }
    m_modified = false;
    if (path != m_path) {
        m_path = path;
        m_title = renamed ? QStringLiteral("%1 @ %2%").arg(path).arg(static_cast<int>(m_zoom * 100.0f + 0.5f))
                          : QFileInfo(path).fileName();
        notify(DocumentChange::Title);
    }
    notify(DocumentChange::Values);
    m_questions->status(QString::fromLatin1(kSaved).arg(path));
    return true;
}

// Writes through a temporary file beside the target and moves it into place,
// so that a failed write never leaves a partial file or damages the original.
// Writers that update a file in place (camera JPEG) get a copy of the existing
// file, or of the file the document was read from, to work on.
bool COrvexMfDoc::saveThrough(const DocumentWriter &writer, const QString &target, bool keepExisting)
{
    const QFileInfo info(target);
    QTemporaryFile temp(info.absolutePath() + QLatin1String("/.") + info.fileName() +
                        QLatin1String(".XXXXXX"));
    temp.setAutoRemove(true);
    if (!temp.open()) {
        m_questions->message(temp.errorString());
        return false;
    }
    const QString tempPath = temp.fileName();
    if (keepExisting) {
        const QString source = info.exists() ? target : m_path;
        QFile in(source);
        if (in.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = in.readAll();
            if (temp.write(bytes) != bytes.size() || !temp.flush()) {
                m_questions->message(temp.errorString());
                return false;
            }
        }
    }
    temp.close();

    const Status status = writer(tempPath, *this);
    if (!status.ok()) {
        if (!status.error().empty())
            m_questions->message(QString::fromStdString(status.error()));
        return false;
    }
    const QFile::Permissions permissions =
        info.exists() ? QFile::permissions(target)
                      : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(tempPath, permissions);
    std::error_code error;
    std::filesystem::rename(fsPath(tempPath), fsPath(target), error);
    if (error) {
        m_questions->message(QString::fromStdString(error.message()));
        return false;
    }
    temp.setAutoRemove(false); // it is the target now
    return true;
}

} // namespace tv::core
