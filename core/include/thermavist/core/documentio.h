#pragma once

#include "thermavist/core/rawfile.h"
#include "thermavist/core/result.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tv::core {

class COrvexMfDoc;

// A reader fills the document from a file's bytes through its public setters
// (header, pixels, directory, pictures, objects, ...) and returns success or a
// message for the user; the path is for what lies beside the file (a companion
// picture, the modification time). The document runs the steps that follow a
// read itself. A writer writes the document to the given path, atomically.
using DocumentReader =
    std::function<Status(const QString &path, std::span<const std::uint8_t> bytes, COrvexMfDoc &document)>;
using DocumentWriter = std::function<Status(const QString &path, COrvexMfDoc &document)>;
// True when the bytes begin the way every file of a format does.
using SignatureTest = std::function<bool(std::span<const std::uint8_t> bytes)>;

// Readers and writers by upper-case extension ("IRI", "IMG", "JPG"). Several
// readers of one extension are tried in the order they were added until one
// succeeds (the camera JPEG layouts). "RAW" files are read by the document.
// Formats with a signature are also recognised by their content. The
// application and the command-line tool build one and hand it to their
// documents; formats/ provides the function that registers its readers.
class DocumentIo {
public:
    void addReader(const QString &extension, DocumentReader reader);
    // Replaces an earlier writer of the extension.
    void setWriter(const QString &extension, DocumentWriter writer);
    // name says what such a file is, for messages ("an IRI image").
    void setSignature(const QString &extension, QString name, SignatureTest test);

    // Empty when no reader is registered for the extension.
    std::vector<DocumentReader> readers(const QString &extension) const;
    // nullptr when no writer is registered.
    const DocumentWriter *writer(const QString &extension) const;
    // The extension whose signature the bytes carry; empty when none does.
    QString recognise(std::span<const std::uint8_t> bytes) const;
    // What a file of the extension is, or the extension itself when unnamed.
    QString formatName(const QString &extension) const;

private:
    struct Signature {
        QString extension;
        QString name;
        SignatureTest test;
    };
    std::vector<std::pair<QString, DocumentReader>> m_readers;
    std::vector<std::pair<QString, DocumentWriter>> m_writers;
    std::vector<Signature> m_signatures;
};

// The extension as the open and save flows compare it: the last three
// characters, upper-cased.
QString documentExtension(const QString &path);

// The questions and notices of the open and save flows. The GUI asks the user
// with message boxes and dialogs; the command-line tool answers without asking.
class DocumentQuestions {
public:
    virtual ~DocumentQuestions() = default;
    // Yes/No question; true for Yes.
    virtual bool yesNo(const QString &text) = 0;
    // Width and height of a RAW file whose size is not a known one; nullopt when cancelled.
    virtual std::optional<RawSize> askRawSize(std::uint64_t fileSize) = 0;
    // "Save As": the path to save to, empty when cancelled.
    virtual QString askSavePath(const QString &suggested) = 0;
    // A message box.
    virtual void message(const QString &text) = 0;
    // Text for the main window's status bar.
    virtual void status(const QString &text) = 0;
};

// Answers without asking: every question gets the same answer, the RAW size
// and save path are preset, and everything said is recorded (for tests and
// for the command-line tool, which prints the messages).
class AutoAnswers : public DocumentQuestions {
public:
    explicit AutoAnswers(bool answerYes = true) : m_yes(answerYes) {}

    bool yesNo(const QString &text) override;
    std::optional<RawSize> askRawSize(std::uint64_t fileSize) override;
    QString askSavePath(const QString &suggested) override;
    void message(const QString &text) override;
    void status(const QString &text) override;

    void setAnswer(bool yes) { m_yes = yes; }
    void setRawSize(std::optional<RawSize> size) { m_rawSize = size; }
    void setSavePath(QString path) { m_savePath = std::move(path); }

    const QStringList &questions() const { return m_questions; }
    const QStringList &messages() const { return m_messages; }
    const QStringList &statusTexts() const { return m_status; }
    int rawSizeRequests() const { return m_rawRequests; }

private:
    bool m_yes = true;
    std::optional<RawSize> m_rawSize;
    QString m_savePath;
    QStringList m_questions;
    QStringList m_messages;
    QStringList m_status;
    int m_rawRequests = 0;
};

} // namespace tv::core
