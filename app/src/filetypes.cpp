/*
 * Registers the program's file types with a freedesktop desktop environment by writing a desktop
 * entry, a shared-mime-info package and generated PNG icons under a user data folder.
 * fileTypeFiles builds each file's relative path and bytes in memory from kTypes.
 * registerFileTypes writes only files whose contents differ from what is on disk, then, if asked,
 * runs the cache tool for each folder that changed. The MIME type name ties the parts together:
 * the package defines it, the desktop entry lists it, and, with '/' turned to '-', it names the
 * icon.
 */
#include "thermavist/app/filetypes.h"

#include "thermavist/core/atomicfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace tv::app {

namespace {

struct FileType {
    const char *extension;
    const char *mime;
    const char *comment;
    // Only types with opens set are listed in the desktop entry's MimeType line; every type still
    // gets a package entry and an icon.
    bool opens;
    QRgb hot, cold; // icon colours
};

constexpr FileType kTypes[] = {
    {"iri", "application/x-thermavist-iri", "Thermavist infrared image", true, 0xffffd000, 0xff400080},
    {"img", "application/x-thermavist-img", "Thermavist camera image", true, 0xffff6000, 0xff202080},
    {"irv", "application/x-thermavist-irv", "Thermavist infrared video", true, 0xffff2020, 0xff003060},
    {"ird", "application/x-thermavist-ird", "Thermavist image chart database", false, 0xff60ff60, 0xff204020},
};

// For example, "application/x-thermavist-iri" becomes "application-x-thermavist-iri", used both in
// the package's icon element and as the icon file's name.
QString iconName(const char *mime)
{
    return QString::fromLatin1(mime).replace(u'/', u'-');
}

// A small thermal-looking square: a vertical ramp between two colours with a
// bright spot, so each type is told apart in a file manager.
QByteArray iconPng(QRgb hot, QRgb cold)
{
    constexpr int size = 48;
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int dx = x - 30, dy = y - 18;
            // The spot is centred at (30, 18) and falls to zero where dx² + dy² reaches 220, about
            // 15 pixels out.
            const double spot = std::max(0.0, 1.0 - (dx * dx + dy * dy) / 220.0);
            // t runs from 0 on the bottom row to 0.6 on the top row, plus the spot, capped at 1.
            // At (0, 47) t is 0, giving the cold colour; at (30, 18) it is 0.6 × 29 / 47 + 1,
            // capped to 1, giving the hot colour.
            const double t = std::min(1.0, (size - 1 - y) / double(size - 1) * 0.6 + spot);
            auto mix = [t](int a, int b) { return int(a + (b - a) * t + 0.5); };
            image.setPixel(x, y,
                           qRgba(mix(qRed(cold), qRed(hot)), mix(qGreen(cold), qGreen(hot)),
                                 mix(qBlue(cold), qBlue(hot)), 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray mimePackage()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const FileType &type : kTypes) {
        xml += QByteArray("  <mime-type type=\"") + type.mime + "\">\n";
        xml += QByteArray("    <comment>") + type.comment + "</comment>\n";
        xml += "    <icon name=\"" + iconName(type.mime).toLatin1() + "\"/>\n";
        // Lower-case globs match without regard to case, so "*.IRI" is covered.
        xml += QByteArray("    <glob pattern=\"*.") + type.extension + "\"/>\n";
        xml += "  </mime-type>\n";
    }
    xml += "</mime-info>\n";
    return xml;
}

QByteArray desktopEntry(const QString &executable)
{
    QByteArray mimeTypes;
    // Each listed type is followed by ';', as the MimeType key expects, so with this table the
    // line ends with the irv type and leaves out ird.
    for (const FileType &type : kTypes)
        if (type.opens)
            mimeTypes += QByteArray(type.mime) + ';';
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=Thermavist\n"
           "Comment=Infrared thermography\n"
           "Exec=" +
           desktopExecLine(executable).toUtf8() +
           "\n"
           "Icon=thermavist\n"
           "Terminal=false\n"
           "Categories=Graphics;Science;\n"
           "MimeType=" +
           mimeTypes + "\n";
}

bool sameContents(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    // Comparing sizes first avoids reading a file that cannot match; a missing or unreadable file
    // counts as different, so it gets written.
    if (!file.open(QIODevice::ReadOnly) || file.size() != contents.size())
        return false;
    return file.readAll() == contents;
}

bool writeAtomically(const QString &path, const QByteArray &contents, QString &error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = QStringLiteral("cannot create the folder of ") + path;
        return false;
    }
    if (const core::Status written = core::writeFileAtomically(path, contents); !written.ok()) {
        error = QString::fromStdString(written.error());
        return false;
    }
    return true;
}

void refresh(const QString &tool, const QString &folder)
{
    // A tool that is not on the PATH is skipped silently, and the written files then stand without
    // a cache update.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Standard output is discarded while errors go to this program's stderr. The call blocks for
    // up to 10 seconds, then kills the tool and waits one more second.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, {folder});
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
    }
}

} // namespace

QString desktopExecLine(const QString &executable)
{
    // Inside double quotes, `"`, `` ` ``, `$` and `\` are escaped with a
    // backslash; the entry's own string rules then double every backslash.
    // A literal '%' is written "%%".
    QString quoted;
    for (const QChar c : executable) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    // Doubling comes after escaping, so the escape backslashes are doubled too: a$b becomes a\$b
    // and then a\\$b, and a single backslash ends up as four.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return u'"' + quoted + QStringLiteral("\" %f");
}

QList<FileTypeFile> fileTypeFiles(const QString &executable)
{
    QList<FileTypeFile> files;
    // The paths are relative, with no leading separator. The desktop entry, the package, one icon
    // per kTypes entry and the application icon make seven files.
    files.append({QStringLiteral("applications/thermavist.desktop"), desktopEntry(executable)});
    files.append({QStringLiteral("mime/packages/thermavist.xml"), mimePackage()});
    for (const FileType &type : kTypes)
        files.append(
            {QStringLiteral("icons/hicolor/48x48/mimetypes/") + iconName(type.mime) + QStringLiteral(".png"),
             iconPng(type.hot, type.cold)});
    files.append(
        {QStringLiteral("icons/hicolor/48x48/apps/thermavist.png"), iconPng(0xffffffff, 0xff600000)});
    return files;
}

FileTypeRegistration registerFileTypes(const QString &dataFolder, const QString &executable,
                                       bool refreshCaches)
{
    FileTypeRegistration result;
    if (dataFolder.isEmpty()) {
        result.ok = false;
        result.error = QStringLiteral("no user data folder");
        return result;
    }
    bool mimeChanged = false, desktopChanged = false;
    for (const FileTypeFile &file : fileTypeFiles(executable)) {
        // Paths are joined by plain concatenation, so dataFolder must end with a separator.
        const QString path = dataFolder + file.relativePath;
        if (sameContents(path, file.contents))
            continue;
        QString error;
        if (!writeAtomically(path, file.contents, error)) {
            // Only the first failure's message is kept, since later failures find ok already
            // false; the remaining files are still tried.
            if (result.ok)
                result.error = error;
            result.ok = false;
            continue;
        }
        result.written.append(file.relativePath);
        mimeChanged |= file.relativePath.startsWith(QStringLiteral("mime/"));
        desktopChanged |= file.relativePath.startsWith(QStringLiteral("applications/"));
    }
    // Each cache tool runs only when a file in its folder was actually written and the caller
    // asked for refreshing.
    if (refreshCaches && mimeChanged)
        refresh(QStringLiteral("update-mime-database"), dataFolder + QStringLiteral("mime"));
    if (refreshCaches && desktopChanged)
        refresh(QStringLiteral("update-desktop-database"), dataFolder + QStringLiteral("applications"));
    return result;
}

} // namespace tv::app
