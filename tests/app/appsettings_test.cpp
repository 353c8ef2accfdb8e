/*
 * Exercises AppSettings against real INI files in a temporary folder. Each test builds the object
 * with one path for the File store and one for the Profile store, acts through it, then checks
 * both the API results and the exact bytes on disk. Together they pin down several behaviours: the
 * two stores go to separate files, and reads see edits made outside the object. Writes keep
 * foreign comments, and section and key names match regardless of case. They also cover write
 * failures, an unreadable path, seeding from a shipped file and no-op writes.
 */
#include "thermavist/app/appsettings.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "qt_printers.h"

#include <gtest/gtest.h>

using tv::app::AppSettings;
using tv::core::Store;

namespace {

// Returns the whole file, or the marker "<missing>" when it cannot be opened, so a byte comparison
// against expected contents fails visibly instead of matching an empty file.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT_TRUE returns from this void helper on failure, so a failed open skips the write while
    // the calling test goes on with the failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

TEST(AppSettings, StoresAreSeparateFiles)
{
    QTemporaryDir dir;
    // Both paths point into folders that do not exist yet; the byte checks below show that writing
    // creates them.
    AppSettings settings(dir.filePath("app/Thermavist.ini"), dir.filePath("config/profile.ini"));
    settings.writeInt(Store::File, "Setting", "Language", 1031);
    settings.writeString(Store::Profile, "Setting", "FilmPath", "/films");
    EXPECT_EQ(contents(dir.filePath("app/Thermavist.ini")), QByteArray("[Setting]\nLanguage=1031\n"));
    EXPECT_EQ(contents(dir.filePath("config/profile.ini")), QByteArray("[Setting]\nFilmPath=/films\n"));
    // FilmPath went to the Profile store only, so the File store falls back to the given default.
    EXPECT_EQ(settings.readString(Store::File, "Setting", "FilmPath", "none"), "none");
    // Names are matched without regard to case: "SETTING" and "language" find the value written
    // under "Setting" and "Language".
    EXPECT_EQ(settings.readInt(Store::File, "SETTING", "language", 0), 1031);
    EXPECT_TRUE(settings.lastError().empty());
}

TEST(AppSettings, SeesEditsMadeByOthersAndKeepsTheirComments)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("Thermavist.ini");
    put(ini, "; tuned by hand\n[Setting]\nKValue=60\n");
    AppSettings settings(ini, dir.filePath("profile.ini"));
    EXPECT_EQ(settings.readInt(Store::File, "Setting", "KValue", 48), 60);

    // The file is rewritten behind the object's back and the next read returns 61, so values are
    // not cached from the first read; the trailing space after 61 does not stop the int parse.
    put(ini, "; tuned by hand\n[Setting]\nKValue=61 \n");
    EXPECT_EQ(settings.readInt(Store::File, "Setting", "KValue", 48), 61);

    settings.writeString(Store::File, "Setting", "RunMode", "1");
    // The write appends to the existing section and keeps the comment line and the untouched "61 "
    // line byte for byte.
    EXPECT_EQ(contents(ini), QByteArray("; tuned by hand\n[Setting]\nKValue=61 \nRunMode=1\n"));
}

TEST(AppSettings, ReadTextStopsAtTheBufferSize)
{
    QTemporaryDir dir;
    AppSettings settings(dir.filePath("a.ini"), dir.filePath("p.ini"));
    settings.writeString(Store::File, "Language", "Name_1", QString(80, u'x'));
    // The last argument caps the result: the 80-character value comes back as its first 50
    // characters.
    EXPECT_EQ(settings.readText(Store::File, "Language", "Name_1", {}, 50).size(), 50);
}

TEST(AppSettings, RemovesKeysAndSections)
{
    QTemporaryDir dir;
    AppSettings settings(dir.filePath("a.ini"), dir.filePath("p.ini"));
    settings.writeString(Store::Profile, "Settings", "Layout", "1");
    settings.writeString(Store::Profile, "Setting", "TempUnit", "1");
    // Removing "settings" deletes only the section written as "Settings", matched
    // case-insensitively, and leaves "Setting".
    EXPECT_TRUE(settings.removeSection(Store::Profile, "settings"));
    EXPECT_EQ(settings.sections(Store::Profile), QStringList({"Setting"}));
    EXPECT_TRUE(settings.removeKey(Store::Profile, "Setting", "TempUnit"));
    EXPECT_FALSE(settings.contains(Store::Profile, "Setting", "TempUnit"));
    // Removing the last key leaves the empty section header in the file rather than dropping the
    // section.
    EXPECT_EQ(contents(dir.filePath("p.ini")), QByteArray("[Setting]\n"));
}

TEST(AppSettings, WriteFailureIsReportedAndKeptForThisRun)
{
    QTemporaryDir dir;
    // A plain file named "blocker" cannot serve as a folder, so writing blocker/Thermavist.ini
    // cannot succeed.
    put(dir.filePath("blocker"), "x");
    AppSettings settings(dir.filePath("blocker/Thermavist.ini"), dir.filePath("p.ini"));
    settings.writeInt(Store::File, "Setting", "KValue", 50);
    EXPECT_FALSE(settings.lastError().empty());
    // The failed write still updates the in-memory value, so reads in the same run return 50.
    EXPECT_EQ(settings.readInt(Store::File, "Setting", "KValue", 48), 50);
}

TEST(AppSettings, UnreadableFileIsNotReplacedByDefaults)
{
    QTemporaryDir dir;
    // A folder in place of the file cannot be read; a later write must fail
    // rather than silently create an empty file somewhere.
    const QString ini = dir.filePath("Thermavist.ini");
    ASSERT_TRUE(QDir().mkpath(ini));
    AppSettings settings(ini, dir.filePath("p.ini"));
    // The unreadable path reads as if the key were absent, giving the default 48.
    EXPECT_EQ(settings.readInt(Store::File, "Setting", "KValue", 48), 48);
    settings.writeInt(Store::File, "Setting", "KValue", 50);
    EXPECT_FALSE(settings.lastError().empty());
    // The directory standing in the file's place is still there after the failed write.
    EXPECT_TRUE(QFileInfo(ini).isDir());
}

TEST(AppSettings, SeedCopiesTheShippedFileOnce)
{
    QTemporaryDir dir;
    put(dir.filePath("shipped.ini"), "[Language]\nTotal=1\nName_1=Deutsch\nCode_1=1031\n");
    AppSettings settings(dir.filePath("user/Thermavist.ini"), dir.filePath("p.ini"));
    // Seeding copies the shipped file into user/, creating that folder, and true reports that a
    // copy was made.
    EXPECT_TRUE(settings.seedSettingsFile(dir.filePath("shipped.ini")));
    EXPECT_EQ(settings.readInt(Store::File, "Language", "Code_1", 0), 1031);
    settings.writeString(Store::File, "Language", "Name_1", "German");
    EXPECT_FALSE(settings.seedSettingsFile(dir.filePath("shipped.ini"))); // exists now: left alone
    // The edit made after seeding survives the second seed call.
    EXPECT_EQ(settings.readString(Store::File, "Language", "Name_1", {}), "German");
}

TEST(AppSettings, UnchangedWriteLeavesTheFileAlone)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("Thermavist.ini");
    AppSettings settings(ini, dir.filePath("p.ini"));
    settings.writeString(Store::File, "Setting", "KValue", "48");
    // Backdating the modification time by an hour makes any rewrite of the file show up even at
    // one-second resolution.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    settings.writeString(Store::File, "Setting", "KValue", "48");
    // Writing the value the file already holds leaves the file untouched.
    EXPECT_EQ(QFileInfo(ini).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    settings.writeString(Store::File, "Setting", "KValue", "49");
    EXPECT_NE(QFileInfo(ini).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
}
