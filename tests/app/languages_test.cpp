/*
 * Tests the language-selection helpers. They split a numeric language code, look up its
 * translation folder, and fall back to English when the code has no folder or its translation does
 * not load. They also map a system locale to a code, build the language menu, read the language
 * list from settings, store a chosen language, and check the one-second restart window. Tests pass
 * their own loader to chooseLanguage to decide which translations load, except
 * TranslationFileMustReallyLoad, which writes files into a temporary folder.
 */
#include "thermavist/app/languages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace tv::app;

namespace {

// Builds a loader that succeeds only for the paths in `present`, so chooseLanguage can be steered
// without touching the disk.
auto loadsWhenPresent(const QStringList &present)
{
    return [present](const QString &path) { return present.contains(path); };
}

// The smallest file the translator accepts: the .qm magic with no blocks.
void writeEmptyTranslation(const QString &path)
{
    static const unsigned char magic[16] = {0x3C, 0xB8, 0x64, 0x18, 0xCA, 0xEF, 0x9C, 0x95,
                                            0xCD, 0x21, 0x1C, 0xBF, 0x60, 0xA1, 0xBD, 0xDD};
    // The parent folders must exist before QFile can create the file. ASSERT_TRUE in this void
    // helper ends only the helper, not the calling test.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(magic), sizeof magic);
}

} // namespace

TEST(Languages, CodesSplitIntoPrimaryAndSubLanguage)
{
    // The expected parts match 3076 = 3 × 1024 + 4 and 1031 = 1 × 1024 + 7: primary 4 with
    // sub-language 3, and primary 7 with sub-language 1.
    EXPECT_EQ(primaryLanguage(3076), 4); // Chinese, Hong Kong
    EXPECT_EQ(subLanguage(3076), 3);
    EXPECT_EQ(primaryLanguage(1031), 7);
    EXPECT_EQ(subLanguage(1031), 1);
}

TEST(Languages, TableChoosesTheFolder)
{
    // Chinese is chosen by the whole code, not by the primary part. 1028 and 2052 both have
    // primary 4 but get different folders, and 3076, also primary 4, gets none.
    EXPECT_EQ(languageFolderFor(1028)->folder, "Language/ChineseTrad/"); // 0x0404
    EXPECT_EQ(languageFolderFor(2052)->folder, "Language/Chinese/");     // 0x0804
    EXPECT_FALSE(languageFolderFor(3076).has_value());
    EXPECT_EQ(languageFolderFor(1031)->folder, "Language/German/");
    // 2055 = 2 × 1024 + 7 shares primary 7 with 1031, so German matches on the primary part alone.
    EXPECT_EQ(languageFolderFor(2055)->folder, "Language/German/"); // Swiss German: any sub-language
    EXPECT_EQ(languageFolderFor(1042)->folder, "Language/korea/");
    EXPECT_EQ(languageFolderFor(1057)->folder, "Language/indonesian/");
    EXPECT_EQ(languageFolderFor(1058)->folder, "Language/Ukraine/");
    EXPECT_FALSE(languageFolderFor(1033).has_value());
    EXPECT_FALSE(languageFolderFor(1053).has_value()); // Swedish is not translated
}

TEST(Languages, HongKongChineseRunsInEnglish)
{
    const QString app = "/opt/tv/";
    // The loader accepts every path, yet the choice is still English, because 3076 has no folder
    // in the table.
    const auto choice = chooseLanguage(3076, app, [](const QString &) { return true; });
    EXPECT_EQ(choice.code, 1033);
    EXPECT_EQ(choice.folder, app);
    EXPECT_TRUE(choice.english());
}

TEST(Languages, ListedLanguageNeedsItsTranslation)
{
    const QString app = "/opt/tv/";
    const auto german =
        chooseLanguage(1031, app, loadsWhenPresent({"/opt/tv/Language/German/Thermavist.qm"}));
    EXPECT_EQ(german.code, 1031);
    EXPECT_EQ(german.folder, "/opt/tv/Language/German/");
    EXPECT_EQ(german.translationFile, "/opt/tv/Language/German/Thermavist.qm");
    EXPECT_EQ(german.helpFile, "/opt/tv/Language/German/Help/index.html");
    EXPECT_FALSE(german.english());

    // With nothing loadable, French falls back to code 1033. Its help file then sits under the
    // application folder itself.
    const auto french = chooseLanguage(1036, app, loadsWhenPresent({}));
    EXPECT_EQ(french.code, 1033);
    EXPECT_EQ(french.folder, app);
    EXPECT_EQ(french.helpFile, "/opt/tv/Help/index.html");
}

TEST(Languages, TranslationFileMustReallyLoad)
{
    QTemporaryDir dir;
    const QString app = dir.path() + '/';
    writeEmptyTranslation(app + "Language/German/Thermavist.qm");
    QDir().mkpath(app + "Language/French");
    QFile junk(app + "Language/French/Thermavist.qm");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a translation");
    junk.close();

    // The two-argument overload really loads files. German has the bare magic and loads. French
    // has a file that fails to load, so it falls back to 1033 just like Italian, which has no
    // file.
    EXPECT_EQ(chooseLanguage(1031, app).code, 1031);
    EXPECT_EQ(chooseLanguage(1036, app).code, 1033);
    EXPECT_EQ(chooseLanguage(1040, app).code, 1033); // Italian: no file at all
}

TEST(Languages, SystemLocaleMapsToLanguageCodes)
{
    EXPECT_EQ(languageCodeForLocale(QLocale(QLocale::German, QLocale::Germany)), 1031);
    EXPECT_EQ(languageCodeForLocale(QLocale(QLocale::Chinese, QLocale::China)), 2052);
    EXPECT_EQ(languageCodeForLocale(QLocale(QLocale::Chinese, QLocale::Taiwan)), 1028);
    EXPECT_EQ(languageCodeForLocale(QLocale(QLocale::Chinese, QLocale::HongKong)), 3076);
    // 2070 = 2 × 1024 + 22 keeps the country as the sub-language part. Swedish and the C locale
    // both end up at 1033.
    EXPECT_EQ(languageCodeForLocale(QLocale(QLocale::Portuguese, QLocale::Portugal)), 2070);
    EXPECT_EQ(languageCodeForLocale(QLocale(QLocale::Swedish, QLocale::Sweden)), 1033);
    EXPECT_EQ(languageCodeForLocale(QLocale::c()), 1033);
}

TEST(Languages, MenuShowsAtMostTwentyOneEntries)
{
    QList<LanguageEntry> list;
    for (int i = 0; i < 25; ++i)
        list.append({QStringLiteral("Lang %1").arg(i), 1000 + i, {}});
    // Entry index 3 has code 1003. The 21 commands run from 32830 to 32850, so index 3 maps to
    // 32830 + 3 = 32833, the only checked item. Entries 21 to 24 are dropped.
    const auto menu = languageMenu(list, 1003);
    ASSERT_EQ(menu.size(), 21);
    EXPECT_EQ(menu.front().command, 32830);
    EXPECT_EQ(menu.back().command, 32850);
    EXPECT_EQ(menu.back().text, "Lang 20");
    for (const auto &item : menu)
        EXPECT_EQ(item.checked, item.command == 32833);
}

TEST(Languages, ShortListRemovesTheOtherCommands)
{
    const QList<LanguageEntry> list{
        {"English", 1033, "English"}, {"Deutsch", 1031, "German"}, {"Français", 1036, "French"}};
    const auto menu = languageMenu(list, 1031);
    ASSERT_EQ(menu.size(), 3);
    // With three entries only 32830 to 32832 are used; none of the later language commands may
    // appear.
    for (int command = 32833; command <= 32850; ++command) // Language4 .. Language21
        for (const auto &item : menu)
            EXPECT_NE(item.command, command);
    EXPECT_TRUE(menu[1].checked);
    EXPECT_FALSE(menu[0].checked);
}

TEST(Languages, ListIsReadFromTheSettingsFile)
{
    tv::core::MemorySettings settings;
    using tv::core::Store;
    settings.writeInt(Store::File, "Language", "Total", 2);
    settings.writeString(Store::File, "Language", "Name_1", "English");
    settings.writeInt(Store::File, "Language", "Code_1", 1033);
    settings.writeString(Store::File, "Language", "Language_1", "English");
    // A 60-character name is expected back cut to 50 characters. Entry 2 has no Language_2 key, so
    // its name reads as empty.
    settings.writeString(Store::File, "Language", "Name_2", QString(60, u'D'));
    settings.writeInt(Store::File, "Language", "Code_2", 1031);
    const auto list = readLanguageList(settings);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], (LanguageEntry{"English", 1033, "English"}));
    EXPECT_EQ(list[1].displayName.size(), 50);
    EXPECT_EQ(list[1].code, 1031);
    EXPECT_EQ(list[1].name, "");

    // A negative Total yields an empty list rather than a failure.
    settings.writeInt(Store::File, "Language", "Total", -4);
    EXPECT_TRUE(readLanguageList(settings).isEmpty());
}

TEST(Languages, ChoosingAnEntryAsksForARestartAtTheNextStart)
{
    tv::core::MemorySettings settings;
    using tv::core::Store;
    // Selecting writes the code as text and sets SaveState to "1", which theLayoutSurvivesARestart
    // shows makes the next start discard the saved layout.
    selectLanguage(settings, {"Deutsch", 1031, "German"});
    EXPECT_EQ(settings.readString(Store::File, "Setting", "Language", {}), "1031");
    EXPECT_EQ(settings.readString(Store::File, "Setting", "SaveState", {}), "1");
}

TEST(Languages, RestartOnlyWithinASecondOfTheRequest)
{
    RestartRequest restart;
    // Before any request there is nothing to restart.
    EXPECT_FALSE(restart.restartNow(5000));
    restart.request(10000);
    // The window opens at the request time and closes one second later: 10000 and 10999 pass,
    // while 11000 is already out.
    EXPECT_TRUE(restart.restartNow(10000));
    EXPECT_TRUE(restart.restartNow(10999));
    EXPECT_FALSE(restart.restartNow(11000));
    EXPECT_FALSE(restart.restartNow(60000));
}
