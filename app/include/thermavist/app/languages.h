#pragma once

#include "thermavist/core/settings.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace tv::app {

inline constexpr int kEnglishLanguage = 1033;
inline constexpr int kLanguageMenuSize = 21;
inline constexpr int kFirstLanguageCommand = 32830; // "Language1"; "Language21" is 32850
inline constexpr qint64 kRestartWindowMs = 1000;

// Language codes hold the primary language in the low 10 bits and the
// sub-language in the top 6.
constexpr int primaryLanguage(int code)
{
    return code & 0x3FF;
}
constexpr int subLanguage(int code)
{
    return (code >> 10) & 0x3F;
}

// A translated user interface: its folder under the application folder.
struct LanguageFolder {
    QString folder;      // "Language/German/"
    QString qtCatalogue; // the framework's own strings, e.g. "qtbase_de"
};
// The fixed table; nothing for a language the program is not translated into.
std::optional<LanguageFolder> languageFolderFor(int code);

// The program's translation in a language folder: it stands where the
// translated resource library stood, and a language whose file is missing or
// does not load runs in English.
inline constexpr const char *kTranslationFile = "Thermavist.qm";

struct LanguageChoice {
    int code = kEnglishLanguage;
    QString folder;          // with '/'; the application folder for English
    QString translationFile; // empty for English
    QString qtCatalogue;     // empty for English
    QString helpFile;        // the user guide's start page
    bool english() const { return translationFile.isEmpty(); }
};

// Applies the table: `canLoad` says whether a translation file loads.
template <typename CanLoad>
LanguageChoice chooseLanguage(int code, const QString &applicationFolder, CanLoad canLoad);
// The same, with canLoad = translationLoads.
LanguageChoice chooseLanguage(int code, const QString &applicationFolder);
bool translationLoads(const QString &path);

// The language code for a locale (the desktop's stand-in for the system
// default language); 1033 for a language without a known code.
int languageCodeForLocale(const QLocale &locale);

// One entry of the language list in the settings file's section "Language".
struct LanguageEntry {
    QString displayName; // Name_%d
    int code = 0;        // Code_%d
    QString name;        // Language_%d
    bool operator==(const LanguageEntry &) const = default;
};
// Total, then Name_i, Code_i, Language_i for i = 1..Total (names at most 50 characters).
QList<LanguageEntry> readLanguageList(const core::Settings &settings);

// The Language menu: the first 21 entries; the commands of the others are removed.
struct LanguageMenuItem {
    int command = 0; // 32830 + index
    QString text;
    bool checked = false;
};
QList<LanguageMenuItem> languageMenu(const QList<LanguageEntry> &list, int currentCode);

// What choosing a language entry writes: Setting/Language and Setting/SaveState = "1".
void selectLanguage(core::Settings &settings, const LanguageEntry &entry);

// A monotonic millisecond clock for the restart request.
qint64 tickCountMs();

// The restart after a change of language: asked for when the user agrees to
// restart, honoured only when the program exits within a second of that.
class RestartRequest {
public:
    void request(qint64 nowMs)
    {
        m_requested = true;
        m_at = nowMs;
    }
    bool requested() const { return m_requested; }
    bool restartNow(qint64 nowMs) const { return m_requested && nowMs - m_at < kRestartWindowMs; }

private:
    bool m_requested = false;
    qint64 m_at = 0;
};

template <typename CanLoad>
LanguageChoice chooseLanguage(int code, const QString &applicationFolder, CanLoad canLoad)
{
    LanguageChoice choice;
    if (const auto entry = languageFolderFor(code)) {
        const QString folder = applicationFolder + entry->folder;
        const QString file = folder + QString::fromLatin1(kTranslationFile);
        if (canLoad(file)) {
            choice.code = code;
            choice.folder = folder;
            choice.translationFile = file;
            choice.qtCatalogue = entry->qtCatalogue;
            choice.helpFile = folder + QStringLiteral("Help/index.html");
            return choice;
        }
    }
    choice.folder = applicationFolder;
    choice.helpFile = applicationFolder + QStringLiteral("Help/index.html");
    return choice;
}

} // namespace tv::app
