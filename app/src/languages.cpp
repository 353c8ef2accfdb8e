/*
 * Maps numeric language codes to the folder and Qt catalogue of their translation, and derives
 * such a code from a QLocale. It also reads the language list from the settings file and writes
 * the chosen language back. kTable is searched in order, so for any primary a row with a fixed sub
 * must come before a catch-all row. readLanguageList feeds languageMenu, which turns the entries
 * into numbered menu commands, and selectLanguage stores the entry the user picked.
 */
#include "thermavist/app/languages.h"

#include <QDeadlineTimer>
#include <QTranslator>

#include <algorithm>

namespace tv::app {

namespace {

// One row of kTable: a negative sub matches every sub language of its primary.
struct TableRow {
    int primary;
    int sub; // -1: any
    const char *folder;
    const char *catalogue;
};

constexpr TableRow kTable[] = {
    {4, 1, "Language/ChineseTrad/", "qtbase_zh_TW"}, {4, 2, "Language/Chinese/", "qtbase_zh_CN"},
    {5, -1, "Language/Czech/", "qtbase_cs"},         {7, -1, "Language/German/", "qtbase_de"},
    {8, -1, "Language/Greece/", "qtbase_el"},        {10, -1, "Language/Spanish/", "qtbase_es"},
    {12, -1, "Language/French/", "qtbase_fr"},       {14, -1, "Language/Hungary/", "qtbase_hu"},
    {16, -1, "Language/Italian/", "qtbase_it"},      {17, -1, "Language/Japanese/", "qtbase_ja"},
    {18, -1, "Language/korea/", "qtbase_ko"},        {19, -1, "Language/Dutch/", "qtbase_nl"},
    {21, -1, "Language/Polish/", "qtbase_pl"},       {22, -1, "Language/Portuguese/", "qtbase_pt_BR"},
    {25, -1, "Language/Russian/", "qtbase_ru"},      {31, -1, "Language/Turkish/", "qtbase_tr"},
    {33, -1, "Language/indonesian/", "qtbase_id"},   {34, -1, "Language/Ukraine/", "qtbase_uk"},
};

// Territory is checked before script. Taiwan and a Traditional-script locale in an unlisted
// territory get the same code, and every other case falls to the default.
int chineseCode(const QLocale &locale)
{
    switch (locale.territory()) {
    case QLocale::Taiwan: return 0x0404;
    case QLocale::HongKong: return 0x0C04;
    case QLocale::Macao: return 0x1404;
    case QLocale::Singapore: return 0x1004;
    default: return locale.script() == QLocale::TraditionalChineseScript ? 0x0404 : 0x0804;
    }
}

} // namespace

// The first row whose primary is equal and whose sub is negative or equal wins. A code with
// primary 4 and a sub other than 1 or 2, or a primary with no row, gives nullopt.
std::optional<LanguageFolder> languageFolderFor(int code)
{
    const int primary = primaryLanguage(code);
    const int sub = subLanguage(code);
    for (const TableRow &row : kTable)
        if (row.primary == primary && (row.sub < 0 || row.sub == sub))
            return LanguageFolder{QString::fromLatin1(row.folder), QString::fromLatin1(row.catalogue)};
    return std::nullopt;
}

// The translator is discarded at once, so this only reports whether the file loads.
bool translationLoads(const QString &path)
{
    QTranslator translator;
    return translator.load(path);
}

// Passes translationLoads as the check, so the three-argument form can be given a different check
// instead.
LanguageChoice chooseLanguage(int code, const QString &applicationFolder)
{
    return chooseLanguage(code, applicationFolder, translationLoads);
}

int languageCodeForLocale(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Chinese: return chineseCode(locale);
    case QLocale::Czech: return 0x0405;
    case QLocale::German: return 0x0407;
    case QLocale::Greek: return 0x0408;
    case QLocale::Spanish: return 0x0C0A;
    case QLocale::French: return 0x040C;
    case QLocale::Hungarian: return 0x040E;
    case QLocale::Italian: return 0x0410;
    case QLocale::Japanese: return 0x0411;
    case QLocale::Korean: return 0x0412;
    case QLocale::Dutch: return 0x0413;
    case QLocale::Polish: return 0x0415;
    // Portugal gets its own code, and Portuguese in any other territory gets the second one.
    case QLocale::Portuguese: return locale.territory() == QLocale::Portugal ? 0x0816 : 0x0416;
    case QLocale::Russian: return 0x0419;
    case QLocale::Turkish: return 0x041F;
    case QLocale::Indonesian: return 0x0421;
    case QLocale::Ukrainian: return 0x0422;
    default: return kEnglishLanguage;
    }
}

QList<LanguageEntry> readLanguageList(const core::Settings &settings)
{
    using core::Store;
    const QString section = QStringLiteral("Language");
    const int total = settings.readInt(Store::File, section, QStringLiteral("Total"), 0);
    QList<LanguageEntry> list;
    // A hand-edited Total must not make us read millions of keys; more than the
    // menu can show is never useful beyond a generous margin.
    const int count = std::clamp(total, 0, 1000);
    // Keys are numbered from 1. With Total 3 the loop reads Name_1 to Name_3, Code_1 to Code_3 and
    // Language_1 to Language_3. A missing key yields empty names or code 0, and both names are cut
    // to 50 characters.
    for (int i = 1; i <= count; ++i) {
        LanguageEntry entry;
        entry.displayName =
            settings.readString(Store::File, section, QStringLiteral("Name_%1").arg(i), {}).left(50);
        entry.code = settings.readInt(Store::File, section, QStringLiteral("Code_%1").arg(i), 0);
        entry.name =
            settings.readString(Store::File, section, QStringLiteral("Language_%1").arg(i), {}).left(50);
        list.append(entry);
    }
    return list;
}

QList<LanguageMenuItem> languageMenu(const QList<LanguageEntry> &list, int currentCode)
{
    QList<LanguageMenuItem> menu;
    // Entries past kLanguageMenuSize are dropped, and entry i gets command kFirstLanguageCommand +
    // i. Every entry whose code equals currentCode is checked, so duplicate codes check several
    // items.
    for (qsizetype i = 0; i < list.size() && i < kLanguageMenuSize; ++i)
        menu.append({kFirstLanguageCommand + int(i), list[i].displayName, list[i].code == currentCode});
    return menu;
}

qint64 tickCountMs()
{
    // Milliseconds of Qt's monotonic clock, so the value is meaningful only for measuring
    // intervals.
    return QDeadlineTimer::current().deadline();
}

void selectLanguage(core::Settings &settings, const LanguageEntry &entry)
{
    // The code is stored as a decimal string, with SaveState set to "1" beside it.
    settings.writeString(core::Store::File, QStringLiteral("Setting"), QStringLiteral("Language"),
                         QString::asprintf("%d", entry.code));
    settings.writeString(core::Store::File, QStringLiteral("Setting"), QStringLiteral("SaveState"),
                         QStringLiteral("1"));
}

} // namespace tv::app
