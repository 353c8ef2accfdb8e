// Small pieces of the application shell: dates, folders, recent files, object
// defaults, mail links and the system report.
#include "thermavist/analysis/objectdefaults.h"
#include "thermavist/app/dateformat.h"
#include "thermavist/app/folders.h"
#include "thermavist/app/mailto.h"
#include "thermavist/app/recentfiles.h"
#include "thermavist/app/sysinfo.h"
#include "thermavist/core/numbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace tv::app;
using tv::core::Store;

// formatDate takes an index into dateFormatNames(). An index outside 0..2, such as 9, falls back
// to the first, year-first order. The names say "yy", but the output shown has four-digit years,
// e.g. 2013/03/07.
TEST(DateFormat, ThreeOrdersWithFourDigitYears)
{
    EXPECT_EQ(dateFormatNames(), QStringList({"yy/mm/dd", "dd/mm/yy", "mm/dd/yy"}));
    EXPECT_EQ(formatDate(0, 2013, 3, 7), "2013/03/07");
    EXPECT_EQ(formatDate(1, 2013, 3, 7), "07/03/2013");
    EXPECT_EQ(formatDate(2, 2013, 3, 7), "03/07/2013");
    EXPECT_EQ(formatDate(9, 2013, 3, 7), "2013/03/07");
    // The QDate overload matches the year, month, day form: 31 December 1999 in order 1 gives
    // 31/12/1999.
    EXPECT_EQ(formatDate(1, QDate(1999, 12, 31)), "31/12/1999");
}

TEST(DateFormat, DecimalPointFlag)
{
    // The flag answers whether numbers use a decimal point: a lone comma separator gives false,
    // while "." gives true.
    EXPECT_FALSE(decimalPointFromSeparator(","));
    EXPECT_TRUE(decimalPointFromSeparator("."));
    EXPECT_TRUE(decimalPointFromSeparator(",,")); // only exactly "," counts
    // withDecimalComma swaps the point for a comma only when its flag is true, so 36.5 becomes
    // 36,5.
    EXPECT_EQ(tv::core::withDecimalComma("36.5", true), "36,5");
    EXPECT_EQ(tv::core::withDecimalComma("36.5", false), "36.5");
}

// When the program folder is writable, the settings file sits beside the program. Otherwise it
// goes into a Thermavist subfolder of the config folder, and seedFrom names a Thermavist.ini found
// in the program folder.
TEST(Folders, SettingsFileBesideTheProgramWhenWritable)
{
    QTemporaryDir dir;
    // Aggregate order is application, then config, then three empty folders. Writability is passed
    // in as a bool here rather than probed.
    Folders folders{dir.path() + "/app/", dir.path() + "/cfg/", {}, {}, {}};
    EXPECT_EQ(locateSettingsFile(folders, true).path, dir.path() + "/app/Thermavist.ini");
    const auto own = locateSettingsFile(folders, false);
    EXPECT_EQ(own.path, dir.path() + "/cfg/Thermavist/Thermavist.ini");
    EXPECT_TRUE(own.seedFrom.isEmpty()); // nothing shipped to start from

    // An empty file is enough to be found as the shipped seed.
    QDir().mkpath(folders.application);
    QFile shipped(folders.application + "Thermavist.ini");
    ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
    shipped.close();
    EXPECT_EQ(locateSettingsFile(folders, false).seedFrom, shipped.fileName());
    // profilePath uses the same Thermavist subfolder of the config folder whether or not a seed
    // exists.
    EXPECT_EQ(profilePath(folders), dir.path() + "/cfg/Thermavist/profile.ini");
}

TEST(Folders, WritableProbeAndMakePath)
{
    QTemporaryDir dir;
    // A missing folder counts as not writable. The listing afterwards, which includes hidden
    // files, shows the probe leaves no file behind.
    EXPECT_TRUE(folderIsWritable(dir.path()));
    EXPECT_FALSE(folderIsWritable(dir.filePath("missing")));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()); // probe cleaned up

    // makePath creates every missing level and accepts a trailing slash. It returns true when the
    // folder already exists and false when a regular file stands in the path.
    EXPECT_TRUE(makePath(dir.filePath("a/b/c/")));
    EXPECT_TRUE(QFileInfo(dir.filePath("a/b/c")).isDir());
    EXPECT_TRUE(makePath(dir.filePath("a/b/c"))); // already there
    QFile file(dir.filePath("f"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(makePath(dir.filePath("f/g")));
}

TEST(Folders, EnvironmentGivesConfigDataAndDocuments)
{
    QTemporaryDir dir;
    // HOME and the XDG variables are saved here and put back at the end, so later code in the
    // process sees the original environment.
    const QByteArray saved[3] = {qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_DATA_HOME")};
    qputenv("HOME", dir.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require, so data falls
    // back to $HOME/.local/share/.
    qputenv("XDG_DATA_HOME", "relative/is/ignored");
    int argc = 1;
    char name[] = "app_tests";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    // Folders used as prefixes end with '/', while documents has no trailing slash. With
    // XDG_CONFIG_HOME unset, config is $HOME/.config/ and documents defaults to $HOME/Documents.
    Folders f = foldersFromEnvironment();
    EXPECT_TRUE(f.application.endsWith('/'));
    EXPECT_EQ(f.config, dir.path() + "/.config/");
    EXPECT_EQ(f.data, dir.path() + "/.local/share/");
    EXPECT_EQ(f.documents, dir.path() + "/Documents");

    // user-dirs.dirs is read from the config folder. Once XDG_CONFIG_HOME points at cfg, its
    // XDG_DOCUMENTS_DIR line, with $HOME expanded, replaces the Documents default, and the comment
    // line before it is skipped.
    QDir().mkpath(dir.path() + "/cfg");
    QFile dirs(dir.path() + "/cfg/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    dirs.close();
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/cfg").toUtf8());
    f = foldersFromEnvironment();
    EXPECT_EQ(f.config, dir.path() + "/cfg/");
    EXPECT_EQ(f.documents, dir.path() + "/Dokumente");

    qputenv("HOME", saved[0]);
    qputenv("XDG_CONFIG_HOME", saved[1]);
    qputenv("XDG_DATA_HOME", saved[2]);
}

// add() moves an existing path to the front instead of duplicating it, and keeps at most four
// entries. After /a to /e the list is /e,/d,/c,/b; adding /c again gives /c,/e,/d,/b.
TEST(RecentFiles, FourNewestFirstWithoutDuplicates)
{
    tv::core::MemorySettings settings;
    RecentFiles recent;
    for (const char *path : {"/a", "/b", "/c", "/d", "/e", "/c"})
        recent.add(path);
    EXPECT_EQ(recent.entries(), QStringList({"/c", "/e", "/d", "/b"}));
    // save() writes the entries as File1 to File4 under "Recent File List", newest first, and
    // load() reads them back in the same order.
    recent.save(settings);
    EXPECT_EQ(settings.readString(Store::Profile, "Recent File List", "File1", {}), "/c");
    EXPECT_EQ(settings.readString(Store::Profile, "Recent File List", "File4", {}), "/b");
    RecentFiles loaded;
    loaded.load(settings);
    EXPECT_EQ(loaded.entries(), recent.entries());
    // After the removal only three entries are saved. The reloaded list has no fourth entry, so
    // the File4 left from the earlier save does not come back.
    loaded.remove("/e");
    loaded.save(settings);
    RecentFiles again;
    again.load(settings);
    EXPECT_EQ(again.entries(), QStringList({"/c", "/d", "/b"}));
}

TEST(ObjectProperties, DefaultsAndSections)
{
    tv::core::MemorySettings settings;
    const tv::analysis::ObjectDefaults all = tv::analysis::readObjectDefaults(settings);
    // An empty MemorySettings yields the built-in defaults for each type code 1 to 7: the same
    // colour value, transparency 100, emissivity 0.98 and every display flag off.
    for (int code = 1; code <= 7; ++code) {
        const tv::analysis::TypeDefaults &d = all.forType(code);
        EXPECT_EQ(d.colour, 4278255360u);
        EXPECT_EQ(d.transparency, 100);
        EXPECT_DOUBLE_EQ(d.emissivity, 0.98);
        EXPECT_FALSE(d.showTemp || d.customEmissivity || d.showMaxPos || d.showMinPos);
    }
    // Type codes 1…7 keep their records under these sections.
    const QStringList sections = {"ObjectProperty\\Point",   "ObjectProperty\\Rect",
                                  "ObjectProperty\\Circle",  "ObjectProperty\\Line",
                                  "ObjectProperty\\Polygon", "ObjectProperty\\DeltaTwo",
                                  "ObjectProperty\\Complex"};
    // Writing transparency 10 times the code shows which section each code uses; for example, code
    // 3 stores Trans=30 under ObjectProperty\Circle.
    for (int code = 1; code <= 7; ++code) {
        tv::analysis::TypeDefaults d;
        d.transparency = 10 * code;
        ASSERT_TRUE(tv::analysis::writeTypeDefaults(settings, code, d));
        EXPECT_EQ(settings.readString(Store::Profile, sections[code - 1], "Trans", {}),
                  QString::number(10 * code));
    }
    // Codes outside 1 to 7 are refused with false.
    EXPECT_FALSE(tv::analysis::writeTypeDefaults(settings, 0, {}));
    EXPECT_FALSE(tv::analysis::writeTypeDefaults(settings, 8, {}));
    const tv::analysis::ObjectDefaults back = tv::analysis::readObjectDefaults(settings);
    for (int code = 1; code <= 7; ++code)
        EXPECT_EQ(back.forType(code).transparency, 10 * code);
}

// Values are read leniently, as the C library conversions would read them. The leading number of
// "0.75xyz" is kept, "-1" wraps to all bits set in the unsigned colour, and "yes" as a flag reads
// as false.
TEST(ObjectProperties, JunkValuesReadLikeTheCLibrary)
{
    tv::core::MemorySettings settings;
    const QString s = "ObjectProperty\\Circle";
    settings.writeString(Store::Profile, s, "Emiss", "0.75xyz");
    settings.writeString(Store::Profile, s, "Color", "-1");
    settings.writeString(Store::Profile, s, "ShowTemp", "yes");
    const tv::analysis::TypeDefaults c = tv::analysis::readObjectDefaults(settings).circle;
    EXPECT_DOUBLE_EQ(c.emissivity, 0.75);
    EXPECT_EQ(c.colour, 0xFFFFFFFFu);
    EXPECT_FALSE(c.showTemp);
    // A value of "nan" reads as an emissivity of 0.0.
    settings.writeString(Store::Profile, s, "Emiss", "nan");
    EXPECT_EQ(tv::analysis::readObjectDefaults(settings).circle.emissivity, 0.0);
}

TEST(Mail, FeedbackLink)
{
    EXPECT_EQ(mailtoUrl(feedbackMail()).toString(QUrl::FullyEncoded),
              "mailto:feedback@thermavist.org?subject=Feedback");
}

TEST(Mail, BugReportListsTheAttachmentsInTheBody)
{
    // Each non-empty path becomes one attachment titled by its file name. The body repeats each
    // one as "name: path" followed by CRLF, with spaces, '&', '/' and ':' percent-encoded in the
    // link.
    const MailMessage mail = bugReportMail("/tmp/Back.txt", "/data/a b&c.IRI");
    ASSERT_EQ(mail.attachments.size(), 2);
    EXPECT_EQ(mail.attachments[1].title, "a b&c.IRI");
    const QString link = mailtoUrl(mail).toString(QUrl::FullyEncoded);
    EXPECT_EQ(link, "mailto:feedback@thermavist.org?subject=Bug%20Report&body="
                    "Please%20attach%20these%20files%3A%0D%0A"
                    "Back.txt%3A%20%2Ftmp%2FBack.txt%0D%0A"
                    "a%20b%26c.IRI%3A%20%2Fdata%2Fa%20b%26c.IRI%0D%0A");
    // Empty paths are left out, so one empty argument gives one attachment and two give none.
    EXPECT_TRUE(bugReportMail({}, "/x.IMG").attachments.size() == 1);
    EXPECT_TRUE(bugReportMail({}, {}).attachments.isEmpty());
}

TEST(SystemInfo, ParsesProcFiles)
{
    // The first "model name" value wins, with its trailing spaces trimmed. Input without such a
    // line gives an empty string.
    EXPECT_EQ(cpuModelFromCpuInfo("processor\t: 0\nvendor_id\t: X\nmodel name\t: Example CPU @ 3.00GHz  \n"
                                  "processor\t: 1\nmodel name\t: Other\n"),
              "Example CPU @ 3.00GHz");
    EXPECT_EQ(cpuModelFromCpuInfo("processor : 0\n"), "");
    // MemTotal and MemAvailable are read in KiB, and MemFree is not used. Empty input leaves
    // totalKiB at -1.
    const MemoryInfo m =
        memoryFromMemInfo("MemTotal:       16318536 kB\nMemFree: 1 kB\nMemAvailable:    8000000 kB\n");
    EXPECT_EQ(m.totalKiB, 16318536);
    EXPECT_EQ(m.availableKiB, 8000000);
    EXPECT_EQ(memoryFromMemInfo("").totalKiB, -1);
}

TEST(SystemInfo, ReportNamesEveryPart)
{
    // Every part of the report appears with its label. writeSystemReport writes the report to a
    // file that starts with the program line, and returns a failed result when the target folder
    // does not exist.
    const QString report = systemReport();
    for (const char *label : {"Program: Thermavist ", "Operating system: ", "Kernel: ", "Processor: ",
                              "Memory: ", "Qt: ", "JPEG library: ", "C library: glibc "})
        EXPECT_TRUE(report.contains(label)) << label;
    QTemporaryDir dir;
    ASSERT_TRUE(writeSystemReport(dir.filePath("Back.txt")).ok());
    QFile file(dir.filePath("Back.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).startsWith("Program: Thermavist "));
    EXPECT_FALSE(writeSystemReport(dir.filePath("no/such/folder/Back.txt")).ok());
}
