/*
 * Works out the user's folders from the environment, following the XDG rules, and derives from
 * them where the settings, profile and ini files live. foldersFromEnvironment fills a Folders
 * value once. The other functions only join names onto its fields, which is why config and data
 * keep a trailing slash. locateSettingsFile chooses between an ini beside the application and one
 * in the user's settings folder, while folderIsWritable and makePath test and create folders on
 * disk.
 */
#include "thermavist/app/folders.h"

#include "thermavist/app/appinfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace tv::app {

namespace {

// An empty folder stays empty instead of becoming "/", so joining a name onto it leaves just the
// name.
QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString absoluteEnvFolder(const char *name)
{
    // The XDG rules ignore relative paths.
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? value : QString();
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in user-dirs.dirs.
QString documentsFromUserDirs(const QString &configFolder, const QString &home)
{
    QFile file(configFolder + QStringLiteral("user-dirs.dirs"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression line(QStringLiteral(R"(^\s*XDG_DOCUMENTS_DIR\s*=\s*"([^"]*)\"\s*$)"));
    while (!file.atEnd()) {
        const auto match = line.match(QString::fromUtf8(file.readLine(4096)).trimmed());
        if (!match.hasMatch())
            continue;
        QString path = match.captured(1);
        // Only a leading $HOME is replaced: with home "/home/u", "$HOME/Docs" becomes
        // "/home/u/Docs".
        if (path.startsWith(QStringLiteral("$HOME")))
            path = home + path.mid(5);
        // The first matching line decides even when its path is not absolute; any later matching
        // line is never looked at.
        return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
    }
    return {};
}

} // namespace

Folders foldersFromEnvironment()
{
    Folders folders;
    folders.application = applicationFolder();
    folders.executable = QCoreApplication::applicationFilePath();

    // If HOME is unset, Qt's own home path is used. If it is set but empty, home stays empty and
    // the config fallback becomes "/.config".
    const QString home = QDir::cleanPath(qEnvironmentVariable("HOME", QDir::homePath()));
    QString config = absoluteEnvFolder("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = home + QStringLiteral("/.config");
    QString data = absoluteEnvFolder("XDG_DATA_HOME");
    if (data.isEmpty())
        data = home + QStringLiteral("/.local/share");
    folders.config = withSlash(QDir::cleanPath(config));
    folders.data = withSlash(QDir::cleanPath(data));

    folders.documents = documentsFromUserDirs(folders.config, home);
    // When home is empty or "/", no Documents fallback is made and documents stays empty.
    if (folders.documents.isEmpty() && !home.isEmpty() && home != QStringLiteral("/"))
        folders.documents = home + QStringLiteral("/Documents");
    return folders;
}

QString userSettingsFolder(const Folders &folders)
{
    return folders.config + QStringLiteral("Thermavist/");
}

QString profilePath(const Folders &folders)
{
    return userSettingsFolder(folders) + QStringLiteral("profile.ini");
}

SettingsFileLocation locateSettingsFile(const Folders &folders, bool applicationFolderWritable)
{
    const QString beside = folders.application + QStringLiteral("Thermavist.ini");
    // A writable application folder keeps the ini beside the executable, and nothing else is
    // checked.
    if (applicationFolderWritable)
        return {beside, {}};
    const QString own = userSettingsFolder(folders) + QStringLiteral("Thermavist.ini");
    // The second member names the ini beside the application only while the user's own file does
    // not exist yet and that one is a regular file.
    if (!QFileInfo::exists(own) && QFileInfo(beside).isFile())
        return {own, beside};
    return {own, {}};
}

bool folderIsWritable(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    // The probe is a hidden temporary file that QTemporaryFile removes again when it goes out of
    // scope. A folder counts as writable only if the probe can actually be created there.
    QTemporaryFile probe(withSlash(folder) + QStringLiteral(".thermavist-XXXXXX"));
    return probe.open();
}

bool makePath(const QString &path)
{
    if (path.isEmpty())
        return false;
    // QDir::mkpath walks the path from its root and creates each missing folder.
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

} // namespace tv::app
