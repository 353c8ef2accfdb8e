#pragma once

// The word-processor document the report engine fills: the main part of a
// .docx (word/document.xml) with the operations a template needs.
//
// Positions. The document is read as one text, the way a word processor
// counts characters: the visible characters of its paragraphs in order
// (through tables cell by cell, content controls and hyperlinks), each
// paragraph ended by "\r". A tab counts as "\t", a line break as "\v", a page
// break as "\f", an inline picture or object as U+FFFC; a field counts with
// its shown result (its code is not part of the text). A TextRange is
// [start, end) in UTF-16 units of that text. An edit never moves the
// positions before it, so a caller can keep a position while it edits what
// follows.
//
// A ranged edit inside one paragraph keeps the paragraphs as they are; one
// that crosses paragraphs works on whole body elements between them (a table
// touched by the range is taken whole) and joins what is left of the first
// and last paragraph, as deleting a paragraph mark does.

#include "thermavist/core/result.h"
#include "thermavist/report/docxpackage.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pugi {
struct xml_node_struct;
} // namespace pugi

namespace tv::report {

inline constexpr std::int64_t kEmuPerInch = 914400;
inline constexpr std::int64_t kEmuPerPoint = 12700;
inline constexpr std::int64_t kEmuPerTwip = 635;

struct TextRange {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype length() const { return end - start; }
    bool operator==(const TextRange &) const = default;
};

// A picture's size on the page in EMU (914400 to the inch).
struct PictureSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool operator==(const PictureSize &) const = default;
};

enum class DocumentProperty { Title, Subject, Author, Keywords, Comments, Company };

// A copied stretch of a document, ready to be pasted into it any number of
// times. Every paste gets relationships of its own (to the same pictures).
class DocumentBlock {
public:
    bool empty() const { return !m_data; }
    // The length of the text a paste inserts.
    qsizetype length() const;

private:
    friend class WordDocument;
    struct Data;
    std::shared_ptr<const Data> m_data;
};

// A table cell of a document; it stays valid while the cell is there.
class TableCell {
public:
    bool valid() const { return m_node != nullptr; }
    bool operator==(const TableCell &) const = default;

private:
    friend class WordDocument;
    pugi::xml_node_struct *m_node = nullptr;
};

struct CellInfo {
    // The cell's text without its last paragraph mark.
    TextRange range;
    QString text;
    int row = 0;    // from 0, in its table
    int column = 0; // grid column from 0
    // From the cell's stated width (or its grid columns); 0 when unknown.
    int widthTwips = 0;
    // From its row's stated height; 0 when the row grows with its text.
    int heightTwips = 0;
};

// A table inserted by the document; valid while it is there.
class WordTable {
public:
    bool valid() const { return m_node != nullptr; }

private:
    friend class WordDocument;
    pugi::xml_node_struct *m_node = nullptr;
};

class WordDocument {
public:
    // Opens a .docx or .dotx (a template becomes a new document).
    static core::Result<WordDocument> open(const QString &path);
    // `name` is what messages call the document.
    static core::Result<WordDocument> fromPackage(DocxPackage package, const QString &name);

    WordDocument(WordDocument &&) noexcept;
    WordDocument &operator=(WordDocument &&) noexcept;
    ~WordDocument();

    // The text positions count in (see above), and its length.
    QString text() const;
    qsizetype length() const;

    // The first occurrence at or after `from`; a match may run over any
    // number of differently formatted runs of one paragraph.
    std::optional<TextRange> find(const QString &what, qsizetype from = 0,
                                  Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) const;

    // Replaces the range by text in the formatting of its first character
    // (of the character before it when the range is empty); "\t" becomes a
    // tab, "\n" a line break. Returns the range of the new text.
    core::Result<TextRange> replace(TextRange range, const QString &text);
    core::Result<TextRange> insertText(qsizetype position, const QString &text)
    {
        return replace({position, position}, text);
    }
    core::Status remove(TextRange range);

    // Copies a range with the pictures and other parts it refers to.
    core::Result<DocumentBlock> copy(TextRange range);
    // Inserts a copied block at a position and returns the range it fills.
    // Inside a hyperlink or inline content control the block goes before it.
    core::Result<TextRange> paste(qsizetype position, const DocumentBlock &block);

    // Replaces the range by a page break.
    core::Result<TextRange> insertPageBreak(TextRange range);

    // Document variables (names compared exactly).
    bool hasVariable(const QString &name) const;
    std::optional<QString> variable(const QString &name) const;
    // Adds a variable unless one of the name exists; returns whether it added.
    bool addVariable(const QString &name, const QString &value);
    // Adds the variable or changes its value.
    void setVariable(const QString &name, const QString &value);
    std::vector<std::pair<QString, QString>> variables() const;

    // "DOCVARIABLE  name " (two blanks after the keyword, one at the end).
    static QString variableFieldCode(const QString &name);
    // Replaces the range by a DOCVARIABLE field whose shown result is the
    // variable's value now, so it reads right before any field update.
    // Returns the range of the shown result.
    core::Result<TextRange> insertVariableField(TextRange range, const QString &name);
    // Refreshes the result of every DOCVARIABLE field from its variable and
    // asks the word processor to update the other fields when it opens the file.
    void updateFields();

    // The cells of the tables that start in a range, in document order
    // (a nested table's cells after the cell that holds it).
    std::vector<TableCell> cells(TextRange range) const;
    std::optional<CellInfo> cellInfo(const TableCell &cell) const;
    // Replaces a cell's content by one paragraph with the text, in the
    // formatting of the cell's first text. Returns the range of the text.
    core::Result<TextRange> setCellText(const TableCell &cell, const QString &text);

    // Replaces the range by a table of empty cells of equal width, with
    // single borders; it splits the paragraph it lands in.
    core::Result<WordTable> insertTable(TextRange range, int rows, int columns = 2);
    // The cell of an inserted table; invalid outside it.
    TableCell cell(const WordTable &table, int row, int column) const;

    // Replaces the range by a picture embedded in the document (PNG, JPEG and
    // GIF as they are, other formats Qt reads as PNG), inline with the text.
    // Without a size it keeps its natural size (its resolution, else 96 dpi).
    core::Result<TextRange> insertPicture(TextRange range, const QString &path,
                                          std::optional<PictureSize> size = std::nullopt);
    core::Result<TextRange> insertPicture(TextRange range, const QByteArray &encoded, const QString &name,
                                          std::optional<PictureSize> size = std::nullopt);
    // The natural size insertPicture would give the picture in a file.
    static core::Result<PictureSize> naturalPictureSize(const QString &path);

    // Replaces the range by a voice note: the WAV file is stored in the
    // document as a part of its own (word/media/voiceN.wav) related to the
    // main part, and a visible note names it. The file may be deleted
    // afterwards. Returns the range of the note.
    core::Result<TextRange> embedSound(TextRange range, const QString &wavPath);
    // The stored voice notes' part names.
    std::vector<std::string> soundParts() const;

    QString property(DocumentProperty property) const;
    void setProperty(DocumentProperty property, const QString &value);

    // The package with every change written into its parts.
    const DocxPackage &package();
    // Saves as .docx so that a failure leaves no half file under the name.
    core::Status save(const QString &path);

private:
    struct Impl;
    explicit WordDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m;
};

} // namespace tv::report
