/*
 * Tests registerFileTypes, which writes a desktop entry, a MIME package and 48×48 icons under a
 * data folder for a given program path, and desktopExecLine, which builds the entry's Exec value.
 * The tests check what the files contain, that repeating the call with the same program rewrites
 * nothing, and that a new program path rewrites only the desktop entry. They also check that a
 * folder that cannot be created, or an empty folder, gives ok false with an error message.
 */
#include "thermavist/app/filetypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace tv::app;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    // An unopenable file gives an empty array, so a missing file shows up as failed content
    // checks.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(FileTypes, DesktopEntryOpensTheThreeImageTypes)
{
    QTemporaryDir dir;
    // The data folder is passed with a trailing slash, because the tests join paths to it by plain
    // concatenation.
    const QString data = dir.path() + "/data/";
    const FileTypeRegistration result = registerFileTypes(data, "/opt/thermavist/thermavist", false);
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    const QString entry = QString::fromUtf8(contents(data + "applications/thermavist.desktop"));
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/thermavist/thermavist\" %f\n"));
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-thermavist-iri;application/x-thermavist-img;"
                               "application/x-thermavist-irv;\n"));
    // All four extensions get a glob and an icon, but only three are listed as types the entry
    // opens.
    EXPECT_FALSE(entry.contains("x-thermavist-ird")); // image-chart databases only get an icon

    const QString xml = QString::fromUtf8(contents(data + "mime/packages/thermavist.xml"));
    for (const char *ext : {"iri", "img", "irv", "ird"}) {
        EXPECT_TRUE(xml.contains(QStringLiteral("<glob pattern=\"*.%1\"/>").arg(ext))) << ext;
        const QString icon =
            data + QStringLiteral("icons/hicolor/48x48/mimetypes/application-x-thermavist-%1.png").arg(ext);
        EXPECT_EQ(QImage(icon).size(), QSize(48, 48)) << ext;
    }
}

TEST(FileTypes, SecondRegistrationWritesNothing)
{
    QTemporaryDir dir;
    const QString data = dir.path() + "/";
    const auto first = registerFileTypes(data, "/usr/bin/thermavist", false);
    // On the first run, every file that fileTypeFiles lists for this program is written.
    EXPECT_EQ(first.written.size(), fileTypeFiles("/usr/bin/thermavist").size());
    // The modification time is taken before the second run, so an unchanged time proves the MIME
    // file was not rewritten.
    const QDateTime stamp = QFileInfo(data + "mime/packages/thermavist.xml").lastModified();
    const auto second = registerFileTypes(data, "/usr/bin/thermavist", false);
    EXPECT_TRUE(second.ok);
    EXPECT_TRUE(second.written.isEmpty());
    EXPECT_EQ(QFileInfo(data + "mime/packages/thermavist.xml").lastModified(), stamp);

    // A moved program rewrites only its desktop entry.
    const auto moved = registerFileTypes(data, "/opt/tv/thermavist", false);
    EXPECT_EQ(moved.written, QStringList({"applications/thermavist.desktop"}));
}

TEST(FileTypes, FailureIsReportedNotFatal)
{
    QTemporaryDir dir;
    // A plain file named "data" sits where the folder must go, so nothing can be created under it.
    QFile blocker(dir.filePath("data"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto result = registerFileTypes(dir.filePath("data") + "/", "/usr/bin/thermavist", false);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    // An empty data folder is refused as well.
    EXPECT_FALSE(registerFileTypes({}, "/usr/bin/thermavist", false).ok);
}

TEST(FileTypes, ExecLineQuotesSpecialCharacters)
{
    // A space only needs the surrounding quotes.
    EXPECT_EQ(desktopExecLine("/opt/My Apps/thermavist"), "\"/opt/My Apps/thermavist\" %f");
    // Under the Desktop Entry rules, each $, " and backslash inside the quotes first gets a
    // backslash, and then every backslash is doubled again for the file's string escaping. So "$"
    // becomes \\$ and the double quote becomes \\", while "%" becomes "%%".
    EXPECT_EQ(desktopExecLine("/a$b/100%/x\"y"), "\"/a\\\\$b/100%%/x\\\\\"y\" %f");
    // Under the same two escaping steps, one backslash becomes four.
    EXPECT_EQ(desktopExecLine("/a\\b"), "\"/a\\\\\\\\b\" %f");
}
