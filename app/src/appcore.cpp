/*
 * Builds the settings store and the start-up state of the application. The constructor finds the
 * settings file (asking whether the application folder is writable unless the caller says so),
 * opens it together with the profile, and fills a settings file that does not exist yet from the
 * seed file. startUp is meant to run once before the window opens: it reads the recent files, the
 * language and every setting into m_state and decides what the window opens first. The later
 * methods keep m_state and the stored values in step. exitSequence tells main what to do once the
 * event loop has ended.
 */
#include "thermavist/app/appcore.h"

#include "thermavist/app/dateformat.h"
#include "thermavist/app/tips.h"
#include "thermavist/core/numbers.h"

#include <QFile>
#include <QFileInfo>

namespace tv::app {

namespace {

using core::Store;
const QString kSetting = QStringLiteral("Setting");

// True only for a regular file that can be opened for reading, so a folder or a file without read
// permission fails.
bool readable(const QString &path)
{
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}

} // namespace

AppCore::AppCore(Folders folders, std::optional<bool> applicationFolderWritable)
    : m_folders(std::move(folders)),
      m_location(locateSettingsFile(
          m_folders, applicationFolderWritable.value_or(folderIsWritable(m_folders.application)))),
      m_settings(m_location.path, profilePath(m_folders))
{
    m_settings.seedSettingsFile(m_location.seedFrom);
    m_state.applicationFolder = m_folders.application;
}

StartupOutcome AppCore::startUp(const StartupOptions &options)
{
    StartupOutcome outcome;
    // Loaded before the OpenOption check below, which takes the newest entry.
    m_state.recentFiles.load(m_settings);
    m_state.languageList = readLanguageList(m_settings);

    // A nonzero SaveState throws away the stored window layout once: the flag goes back to "0" and
    // the caller is told to drop its layout.
    if (m_settings.readInt(Store::File, kSetting, QStringLiteral("SaveState"), 0) != 0) {
        // The window layout lives in the profile under "Settings" and its sub-sections.
        for (const QString &section : m_settings.sections(Store::Profile))
            if (section.compare(QStringLiteral("Settings"), Qt::CaseInsensitive) == 0 ||
                section.startsWith(QStringLiteral("Settings\\"), Qt::CaseInsensitive))
                m_settings.removeSection(Store::Profile, section);
        m_settings.writeString(Store::File, kSetting, QStringLiteral("SaveState"), QStringLiteral("0"));
        outcome.discardWindowLayout = true;
    }

    // 0, stored or missing, means no language was chosen, so the locale decides.
    int code = m_settings.readInt(Store::File, kSetting, QStringLiteral("Language"), 0);
    if (code == 0)
        code = languageCodeForLocale(options.locale);
    m_state.language = chooseLanguage(code, m_folders.application);
    // A translation may come without its own guide: the English one is better than none.
    if (!QFileInfo::exists(m_state.language.helpFile))
        m_state.language.helpFile = m_folders.application + QStringLiteral("Help/index.html");

    // Must follow chooseLanguage: the default template path lies in the chosen language's folder.
    readSettings();
    m_state.decimalPoint = decimalPointFromSeparator(options.locale.decimalPoint());

    // A file named on the command line wins over OpenOption. With "image", the newest recent file
    // opens only if it is still readable. openVideo does not depend on the file, so "video" asks
    // for the live window even when a file was named.
    const QString openOption = m_settings.readText(Store::File, kSetting, QStringLiteral("OpenOption"),
                                                   QStringLiteral("image"), 255);
    if (!options.commandLineFile.isEmpty()) {
        outcome.openFile = options.commandLineFile;
    } else if (openOption == QStringLiteral("image")) {
        const QString recent = m_state.recentFiles.first();
        if (!recent.isEmpty() && readable(recent))
            outcome.openFile = recent;
    }
    outcome.openVideo = openOption == QStringLiteral("video");

    // Likewise the tips, which only the application folder may hold.
    outcome.tipsFile = m_state.language.folder + QString::fromLatin1(kTipsFileName);
    if (!QFileInfo::exists(outcome.tipsFile))
        outcome.tipsFile = m_folders.application + QString::fromLatin1(kTipsFileName);
    outcome.showTips = !options.suppressTips && tipsAtStartUp(m_settings);

    // Without registration, fileTypes keeps its default value.
    if (options.registerFileTypes)
        outcome.fileTypes =
            registerFileTypes(m_folders.data, m_folders.executable, options.refreshDesktopCaches);
    return outcome;
}

// Only an empty result is replaced by the fallback and written back, so an emptied key is repaired
// in the profile for the next start.
QString AppCore::repairedProfilePath(const char *key, const QString &fallback)
{
    const QString name = QString::fromLatin1(key);
    QString value = m_settings.readString(Store::Profile, kSetting, name, fallback);
    if (value.isEmpty()) {
        value = fallback;
        m_settings.writeString(Store::Profile, kSetting, name, value);
    }
    return value;
}

void AppCore::readSettings()
{
    // Paths are joined to the application folder without a separator, so that folder is expected
    // to end with one.
    const QString app = m_folders.application;
    m_state.filmPath = repairedProfilePath("FilmPath", app + QStringLiteral("IRVideo"));
    m_state.capturePath = repairedProfilePath("CapturePath", app + QStringLiteral("Capture"));

    // Without a documents folder both stay empty (and are stored so) and are
    // tried again at the next start.
    const QString documents = m_folders.documents;
    // Creates the documents folder when needed; false without a documents folder or when it cannot
    // be made. It is only called when a path is empty.
    auto haveDocuments = [&] { return !documents.isEmpty() && makePath(documents); };
    m_state.imagePath = m_settings.readString(Store::Profile, kSetting, QStringLiteral("ImagePath"), {});
    if (m_state.imagePath.isEmpty()) {
        if (haveDocuments())
            m_state.imagePath = documents + QStringLiteral("/Thermal Images");
        m_settings.writeString(Store::Profile, kSetting, QStringLiteral("ImagePath"), m_state.imagePath);
    }
    // A stored image folder that is missing is created.
    if (!m_state.imagePath.isEmpty() && !QFileInfo(m_state.imagePath).isDir())
        makePath(m_state.imagePath);

    m_state.afterCapture = m_settings.readInt(Store::Profile, kSetting, QStringLiteral("AfterCapture"), 2);
    m_state.templatePath =
        repairedProfilePath("TemplatePath", m_state.language.folder + QStringLiteral("Templates"));

    m_state.reportPath = m_settings.readString(Store::Profile, kSetting, QStringLiteral("ReportPath"), {});
    if (m_state.reportPath.isEmpty()) {
        if (haveDocuments())
            m_state.reportPath = documents;
        m_settings.writeString(Store::Profile, kSetting, QStringLiteral("ReportPath"), m_state.reportPath);
    }

    // Built like the other application-folder paths, folder plus "Alarm.wav".
    m_state.alarmSoundPath = QString::asprintf("%sAlarm.wav", app.toUtf8().constData());

    // Read and written straight back, so that the keys always exist for
    // people who tune them by hand.
    auto echo = [&](const char *key, const char *fallback) {
        const QString name = QString::fromLatin1(key);
        const QString value =
            m_settings.readText(Store::File, kSetting, name, QString::fromLatin1(fallback), 256);
        m_settings.writeString(Store::File, kSetting, name, value);
        return value;
    };
    // Only the leading number of the text counts: "0.05" gives 0.05f.
    m_state.discardTop = static_cast<float>(core::leadingNumber(echo("cDicardADPerCentTop", "0.05")));
    m_state.discardBottom = static_cast<float>(core::leadingNumber(echo("cDicardADPerCentBottom", "0.05")));
    m_state.runMode = core::parseProfileInt(echo("RunMode", "0"));
    m_state.kValue = core::parseProfileInt(echo("KValue", "48"));

    const QString autoCapture = QStringLiteral("AutoCapture");
    // From the settings file, not the profile; the defaults are Type 0, Time 10 and Frame 30.
    m_state.autoCapture.type = m_settings.readInt(Store::File, autoCapture, QStringLiteral("Type"), 0);
    m_state.autoCapture.time = m_settings.readInt(Store::File, autoCapture, QStringLiteral("Time"), 10);
    m_state.autoCapture.frame = m_settings.readInt(Store::File, autoCapture, QStringLiteral("Frame"), 30);
    m_state.autoCalibrate =
        m_settings.readInt(Store::File, kSetting, QStringLiteral("AutoCalibrate"), 1) != 0;

    m_state.dateFormat = m_settings.readInt(Store::Profile, kSetting, QStringLiteral("DateFormat"), 0);
    m_state.objectDefaults = analysis::readObjectDefaults(m_settings);
}

void AppCore::addRecentFile(const QString &path)
{
    m_state.recentFiles.add(path);
    m_state.recentFiles.save(m_settings);
}

void AppCore::removeRecentFile(const QString &path)
{
    m_state.recentFiles.remove(path);
    m_state.recentFiles.save(m_settings);
}

// Changes only the state in memory; nothing is written to the profile. "/data/a.irb" gives
// "/data".
void AppCore::setImageFolderFromOpenedFile(const QString &lastFile)
{
    if (!lastFile.isEmpty())
        m_state.imagePath = QFileInfo(lastFile).absolutePath();
}

QString AppCore::formatDate(int year, int month, int day) const
{
    return tv::app::formatDate(m_state.dateFormat, year, month, day);
}

bool AppCore::writeObjectProperty(int typeCode, const analysis::TypeDefaults &defaults)
{
    // On failure the defaults in m_state stay as they were.
    if (!analysis::writeTypeDefaults(m_settings, typeCode, defaults))
        return false;
    // Read back, so the defaults hold what the profile holds (Emiss in hundredths).
    m_state.objectDefaults = analysis::readObjectDefaults(m_settings);
    return true;
}

bool AppCore::selectLanguageEntry(int index)
{
    // A negative index, one past the menu's size, or one past the list read at start-up selects
    // nothing.
    if (index < 0 || index >= kLanguageMenuSize || index >= m_state.languageList.size())
        return false;
    selectLanguage(m_settings, m_state.languageList[index]);
    return true;
}

// main acts on the steps in this order: UI and translations first, then the optional restart, then
// the clipboard and the report designer. Restart is added only when m_restart allows it at nowMs.
QList<ExitStep> AppCore::exitSequence(qint64 nowMs) const
{
    QList<ExitStep> steps{ExitStep::ReleaseUi, ExitStep::UnloadLanguage};
    if (m_restart.restartNow(nowMs))
        steps.append(ExitStep::Restart);
    steps.append({ExitStep::EmptyClipboard, ExitStep::CloseReportDesigner});
    return steps;
}

} // namespace tv::app
