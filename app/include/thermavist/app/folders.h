#pragma once

#include <QString>

namespace tv::app {

// The folders the application object works with. All end with '/' except
// `documents`, which is used as a folder name the way the desktop reports it.
// Tests fill them with temporary folders; the program takes them from the
// environment, so nothing here needs a real home folder.
struct Folders {
    QString application; // folder of the executable: shipped data, the settings file
    QString config;      // the user's configuration folder ($XDG_CONFIG_HOME)
    QString data;        // the user's data folder ($XDG_DATA_HOME), for file types
    QString documents;   // the personal documents folder; empty when unknown
    QString executable;  // full path of the program, for file types and restarts
};

// Folders of the running program: the application folder and executable from
// the QCoreApplication; the others from XDG_CONFIG_HOME, XDG_DATA_HOME and HOME
// with the usual defaults ($HOME/.config, $HOME/.local/share) and the
// documents folder named in user-dirs.dirs ($HOME/Documents otherwise).
Folders foldersFromEnvironment();

// The program's own folder inside the configuration folder: config + "Thermavist/".
QString userSettingsFolder(const Folders &folders);

// The per-user profile: userSettingsFolder + "profile.ini".
QString profilePath(const Folders &folders);

// Where "Thermavist.ini" lives. It belongs beside the program, in the
// application folder; when that folder cannot be written (an installation in
// /usr, a read-only medium) it lives in userSettingsFolder instead, where
// `seedFrom` says which file, if any, its first contents come from (the
// settings file that shipped in the application folder, so the language list
// of the installation is kept).
struct SettingsFileLocation {
    QString path;
    QString seedFrom; // empty unless the file must first be copied from there
};
SettingsFileLocation locateSettingsFile(const Folders &folders, bool applicationFolderWritable);

// Whether files can be created and replaced in the folder (tries it).
bool folderIsWritable(const QString &folder);

// Creates every missing folder of the path; true when the folder exists afterwards.
bool makePath(const QString &path);

} // namespace tv::app
