/*
 * Keeps an INI-style settings file as a list of lines, each holding its text, its own line ending,
 * a kind (section header, key or other) and the name parsed from it. parse splits bytes into these
 * lines and serialize joins text and ending back, so a profile that is read and not changed is
 * written back byte for byte, BOM included. Lookups go through findSection, sectionEnd and
 * findKey, which compare trimmed names case-insensitively and take the first match. Edits replace,
 * insert or erase whole lines, so every untouched line, comment and blank line keeps its place.
 */
#include "thermavist/core/privateprofile.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tv::core {

namespace {

constexpr qint64 kMaxFileSize = 16 * 1024 * 1024; // settings files are a few kilobytes

bool sameName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool isBlank(const QByteArray &text)
{
    return text.trimmed().isEmpty();
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

// A '[' line is a section only if a ']' follows; "[]" gives a section with an empty name, and
// "[abc" stays Other even if it holds '=' because the '[' branch returns first. Otherwise any line
// not starting with ';' that holds '=' is a key named by the text before its first '='.
PrivateProfile::Line PrivateProfile::classify(QByteArray text, QByteArray end)
{
    Line line{std::move(text), std::move(end), Kind::Other, {}};
    const QByteArray trimmed = line.text.trimmed();
    if (trimmed.startsWith('[')) {
        const qsizetype close = trimmed.indexOf(']');
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = QString::fromUtf8(trimmed.mid(1, close - 1)).trimmed();
        }
        return line;
    }
    if (trimmed.startsWith(';'))
        return line;
    const qsizetype eq = trimmed.indexOf('=');
    if (eq >= 0) {
        line.kind = Kind::Key;
        line.name = QString::fromUtf8(trimmed.left(eq)).trimmed();
    }
    return line;
}

PrivateProfile PrivateProfile::parse(QByteArrayView bytes)
{
    PrivateProfile profile;
    // A leading UTF-8 byte order mark is held apart so serialize can put it back and it never
    // becomes part of the first line's name.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        profile.m_bom = QByteArray(bytes.data(), 3);
        bytes = bytes.sliced(3);
    }
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype nl = start;
        while (nl < bytes.size() && bytes[nl] != '\n')
            ++nl;
        // The last line without a newline gets an empty ending, which insertLine fills later. A
        // trailing newline ends the loop with no extra empty line, and empty input gives no lines;
        // e.g. "a=1\r\nb" gives ("a=1", "\r\n") and ("b", "").
        if (nl == bytes.size()) {
            profile.m_lines.push_back(classify(bytes.sliced(start).toByteArray(), {}));
            break;
        }
        qsizetype textEnd = nl;
        QByteArray end("\n");
        // Only a '\r' directly before '\n' moves into the ending; a lone '\r' stays in the text.
        if (textEnd > start && bytes[textEnd - 1] == '\r') {
            --textEnd;
            end = "\r\n";
        }
        profile.m_lines.push_back(classify(bytes.sliced(start, textEnd - start).toByteArray(), end));
        start = nl + 1;
    }
    return profile;
}

QByteArray PrivateProfile::serialize() const
{
    QByteArray out = m_bom;
    for (const Line &line : m_lines)
        out += line.text + line.end;
    return out;
}

int PrivateProfile::findSection(const QString &section) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Kind::Section && sameName(m_lines[i].name, section))
            return int(i);
    return -1;
}

// Returns the index of the next section header after header, or the line count, so header + 1 up
// to this index is the section's body, blanks and comments included.
int PrivateProfile::sectionEnd(int header) const
{
    size_t i = size_t(header) + 1;
    while (i < m_lines.size() && m_lines[i].kind != Kind::Section)
        ++i;
    return int(i);
}

int PrivateProfile::findKey(int header, const QString &key) const
{
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines[size_t(i)].kind == Kind::Key && sameName(m_lines[size_t(i)].name, key))
            return i;
    return -1;
}

std::optional<QString> PrivateProfile::value(const QString &section, const QString &key) const
{
    const int header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const int index = findKey(header, key);
    if (index < 0)
        return std::nullopt;
    const QByteArray &text = m_lines[size_t(index)].text;
    // The value is everything after the first '=', trimmed, with one pair of matching quotes
    // removed: x = "a b" reads as a b, while a lone quote is kept because the size must be at
    // least 2.
    QByteArray v = text.mid(text.indexOf('=') + 1).trimmed();
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return QString::fromUtf8(v);
}

QString PrivateProfile::readString(const QString &section, const QString &key, const QString &fallback) const
{
    return value(section, key).value_or(fallback);
}

int PrivateProfile::readInt(const QString &section, const QString &key, int fallback) const
{
    const auto v = value(section, key);
    return v ? parseProfileInt(*v) : fallback;
}

// Copies the ending of the first line that has one, so a CRLF file gets CRLF on new lines; a
// profile with no ended line falls back to "\n".
QByteArray PrivateProfile::newline() const
{
    for (const Line &line : m_lines)
        if (!line.end.isEmpty())
            return line.end;
    return "\n";
}

void PrivateProfile::insertLine(int index, const QByteArray &text)
{
    const QByteArray nl = newline();
    // When the previous line is a final line with no ending, it gets one now; otherwise serialize
    // would glue the inserted text onto it.
    if (index > 0 && m_lines[size_t(index) - 1].end.isEmpty())
        m_lines[size_t(index) - 1].end = nl;
    m_lines.insert(m_lines.begin() + index, classify(text, nl));
}

bool PrivateProfile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    // Rejects names that would not read back as the same section or key: ']' would close the
    // header early, '=' would split the key, a leading ';' or '[' would make the line a comment or
    // header, and line breaks would split the line.
    if (s.isEmpty() || hasLineBreak(s) || s.contains(u']') || k.isEmpty() || hasLineBreak(k) ||
        k.contains(u'=') || k.startsWith(u';') || k.startsWith(u'[') || hasLineBreak(value))
        return false;

    const QByteArray valueBytes = value.toUtf8();
    int header = findSection(s);
    if (header < 0) {
        int at = int(m_lines.size());
        // A new section at the end is set off by one blank line, unless the profile is empty or
        // already ends in a blank line.
        if (at > 0 && !isBlank(m_lines.back().text))
            insertLine(at++, {});
        insertLine(at++, '[' + s.toUtf8() + ']');
        insertLine(at, k.toUtf8() + '=' + valueBytes);
        return true;
    }
    const int index = findKey(header, k);
    if (index >= 0) {
        Line &line = m_lines[size_t(index)];
        // Keep the key as it was spelt; only the value changes.
        QByteArray name = line.text.left(line.text.indexOf('='));
        // Only spaces and tabs just before '=' are dropped, so "  Colour = 5" set to 7 becomes "
        // Colour=7".
        while (!name.isEmpty() && (name.back() == ' ' || name.back() == '\t'))
            name.chop(1);
        line.text = name + '=' + valueBytes;
        return true;
    }
    // New keys go after the last line of the section that is not blank, so
    // the blank line before the next section stays where it was.
    int at = header + 1;
    // Comments count as non-blank, so a key goes after a trailing comment; with [A], x=1, a blank
    // line and [B], at ends as the blank line's index and the key lands before it.
    for (int i = header + 1; i < sectionEnd(header); ++i)
        if (!isBlank(m_lines[size_t(i)].text))
            at = i + 1;
    insertLine(at, k.toUtf8() + '=' + valueBytes);
    return true;
}

bool PrivateProfile::removeKey(const QString &section, const QString &key)
{
    const int header = findSection(section);
    const int index = header < 0 ? -1 : findKey(header, key);
    if (index < 0)
        return false;
    // Only the first matching key line is erased; a later duplicate stays and is what value finds
    // next.
    m_lines.erase(m_lines.begin() + index);
    return true;
}

bool PrivateProfile::removeSection(const QString &section)
{
    const int header = findSection(section);
    if (header < 0)
        return false;
    // Erases the header and everything up to the next header, including the blank line that set
    // them apart.
    m_lines.erase(m_lines.begin() + header, m_lines.begin() + sectionEnd(header));
    return true;
}

bool PrivateProfile::hasSection(const QString &section) const
{
    return findSection(section) >= 0;
}

QStringList PrivateProfile::sections() const
{
    QStringList names;
    // Headers come in file order and a duplicate is listed each time, though lookups only reach
    // the first.
    for (const Line &line : m_lines)
        if (line.kind == Kind::Section)
            names.append(line.name);
    return names;
}

QStringList PrivateProfile::keys(const QString &section) const
{
    QStringList names;
    const int header = findSection(section);
    if (header < 0)
        return names;
    for (int i = header + 1; i < sectionEnd(header); ++i)
        if (m_lines[size_t(i)].kind == Kind::Key)
            names.append(m_lines[size_t(i)].name);
    return names;
}

Result<PrivateProfile> loadProfileFile(const QString &path)
{
    QFile file(path);
    // A missing file is not an error: it loads as an empty profile, so the first save creates it.
    if (!file.exists())
        return PrivateProfile{};
    if (!file.open(QIODevice::ReadOnly))
        return Result<PrivateProfile>::failure("cannot read " + path.toStdString() + ": " +
                                               file.errorString().toStdString());
    if (file.size() > kMaxFileSize)
        return Result<PrivateProfile>::failure(path.toStdString() + " is too large for a settings file");
    // Reading at most one byte past the limit makes content longer than the reported size still
    // fail instead of being read without bound.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        return Result<PrivateProfile>::failure(path.toStdString() + " is too large for a settings file");
    return PrivateProfile::parse(bytes);
}

Status saveProfileFile(const QString &path, const PrivateProfile &profile)
{
    const QFileInfo info(path);
    // A failure to create the folder stops before anything is written.
    if (!QDir().mkpath(info.absolutePath()))
        return Status::failure("cannot create the folder of " + path.toStdString());
    return writeFileAtomically(path, profile.serialize());
}

} // namespace tv::core
