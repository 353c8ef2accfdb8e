#pragma once

#include "thermavist/core/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tv::core {

// An INI file with the semantics programs expect of private-profile files:
// "[Section]" headers and "key=value" lines, looked up without regard to case,
// the first matching section and the first matching key in it winning.
// Every other line (comments, blank lines, junk) is kept byte for byte, and a
// write touches only the line it changes, so a file edited by hand survives.
class PrivateProfile {
public:
    PrivateProfile() = default;

    // Never fails: whatever the bytes are, the lines are kept and the
    // recognisable ones become sections and keys.
    static PrivateProfile parse(QByteArrayView bytes);
    // The file's bytes; parse(b).serialize() == b for any b.
    QByteArray serialize() const;

    // The value of the key, without surrounding blanks or one pair of matching
    // quotes; nothing when the section or the key is absent.
    std::optional<QString> value(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &fallback) const;
    // Leading sign and digits of the value (see parseProfileInt).
    int readInt(const QString &section, const QString &key, int fallback) const;

    // Refuses names and values that would not read back as written (line
    // breaks, '=' or ']' in names, empty key).
    bool setValue(const QString &section, const QString &key, const QString &value);
    bool removeKey(const QString &section, const QString &key);
    bool removeSection(const QString &section);

    bool hasSection(const QString &section) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        QByteArray text; // without its line break
        QByteArray end;  // "\n", "\r\n" or empty (last line without a break)
        Kind kind = Kind::Other;
        QString name; // section or key name, trimmed
    };

    static Line classify(QByteArray text, QByteArray end);
    int findSection(const QString &section) const;
    int sectionEnd(int header) const;
    int findKey(int header, const QString &key) const;
    QByteArray newline() const;
    void insertLine(int index, const QByteArray &text);

    QByteArray m_bom;
    std::vector<Line> m_lines;
};

// Reads a profile file; a missing file is an empty profile, an unreadable one
// a failure.
Result<PrivateProfile> loadProfileFile(const QString &path);
// Writes through a temporary file renamed over the target, so a crash leaves
// either the old or the new file and never half of one.
Status saveProfileFile(const QString &path, const PrivateProfile &profile);

} // namespace tv::core
