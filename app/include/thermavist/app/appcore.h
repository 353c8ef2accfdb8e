#pragma once

#include "thermavist/analysis/objectdefaults.h"
#include "thermavist/app/appsettings.h"
#include "thermavist/app/filetypes.h"
#include "thermavist/app/folders.h"
#include "thermavist/app/languages.h"
#include "thermavist/app/recentfiles.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace tv::app {

struct AutoCaptureSettings {
    int type = 0;
    int time = 10;
    int frame = 30;
};

// The process-wide values other parts of the program read.
struct AppState {
    QString applicationFolder; // with '/'
    LanguageChoice language;
    QList<LanguageEntry> languageList;
    QString filmPath, capturePath, imagePath, templatePath, reportPath;
    int afterCapture = 2;
    QString alarmSoundPath;
    float discardTop = 0.05f;
    float discardBottom = 0.05f;
    int runMode = 0;
    int kValue = 48;
    AutoCaptureSettings autoCapture;
    bool autoCalibrate = true;
    int dateFormat = 0;
    bool decimalPoint = true;
    analysis::ObjectDefaults objectDefaults;
    RecentFiles recentFiles;
    QString textFontFamily = QStringLiteral("MS Reference Sans Serif");
};

struct StartupOptions {
    QString commandLineFile; // a file named on the command line
    bool suppressTips = false;
    bool registerFileTypes = true;
    bool refreshDesktopCaches = true;
    QLocale locale = QLocale::system();
};

// What the window side of start-up does next.
struct StartupOutcome {
    QString openFile;       // the document to open; empty for none
    bool openVideo = false; // OpenOption "video": start a live-video document
    bool discardWindowLayout = false;
    bool showTips = false;
    QString tipsFile;
    FileTypeRegistration fileTypes;
};

// What the program does on its way out, in order.
enum class ExitStep { ReleaseUi, UnloadLanguage, Restart, EmptyClipboard, CloseReportDesigner };

// The application object without its windows: owns both settings stores and
// the state read from them.
class AppCore {
public:
    // `applicationFolderWritable` overrides the check of the application
    // folder (tests); see locateSettingsFile for the rule.
    explicit AppCore(Folders folders, std::optional<bool> applicationFolderWritable = {});

    // The start-up steps that need no window, in the program's order: recent
    // files, language list, saved-layout reset, language, settings, decimal
    // point, start-up document, tips, file types.
    StartupOutcome startUp(const StartupOptions &options);

    AppSettings &settings() { return m_settings; }
    const AppSettings &settings() const { return m_settings; }
    const AppState &state() const { return m_state; }
    const Folders &folders() const { return m_folders; }
    const QString &settingsFilePath() const { return m_location.path; }

    // Changed by the setup sheet; the caller writes the profile.
    void setImagePath(const QString &path) { m_state.imagePath = path; }
    void setTemplatePath(const QString &path) { m_state.templatePath = path; }
    void setReportPath(const QString &path) { m_state.reportPath = path; }
    void setDateFormat(int index) { m_state.dateFormat = index; }
    void setFilmPath(const QString &path) { m_state.filmPath = path; }
    void setCapturePath(const QString &path) { m_state.capturePath = path; }
    void setAfterCapture(int choice) { m_state.afterCapture = choice; }
    // A document opened: first in the recent-file list, which is saved at once.
    void addRecentFile(const QString &path);
    void removeRecentFile(const QString &path);
    // After opening images: the folder of the last one, for this run only.
    void setImageFolderFromOpenedFile(const QString &lastFile);
    QString formatDate(int year, int month, int day) const;

    // Writes one object-property record (type code 1..7) and keeps it as the default.
    bool writeObjectProperty(int typeCode, const analysis::TypeDefaults &defaults);

    // Choosing entry i of the Language menu; false for an index past the menu.
    bool selectLanguageEntry(int index);
    RestartRequest &restart() { return m_restart; }
    QList<ExitStep> exitSequence(qint64 nowMs) const;

private:
    void readSettings();
    QString repairedProfilePath(const char *key, const QString &fallback);

    Folders m_folders;
    SettingsFileLocation m_location;
    AppSettings m_settings;
    AppState m_state;
    RestartRequest m_restart;
};

} // namespace tv::app
