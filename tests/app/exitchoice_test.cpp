/*
 * Tests the exit choice that is kept in the settings-file store: exitAsks and readExitChoice read
 * ExitOption and OpenOption from it, and writeExitChoice writes both keys back to it. The profile
 * store's keys of the same names are never consulted. Each test builds its own Stores, whose
 * AppSettings points at two ini files in a fresh temporary folder, so no test sees another's
 * writes.
 */
#include "thermavist/app/appsettings.h"
#include "thermavist/app/exitchoice.h"

#include <QFile>
#include <QTemporaryDir>

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace tv::app;
using tv::core::Store;

namespace {

// The folder is declared before the settings, so it already exists when AppSettings is built from
// its paths, because members are constructed in declaration order.
struct Stores {
    QTemporaryDir dir;
    AppSettings settings{dir.filePath("Thermavist.ini"), dir.filePath("profile.ini")};

    QString file(const char *key) const
    {
        // "<absent>" as the default lets a test tell a key that was never written from one that
        // holds an empty value.
        return settings.readString(Store::File, "Setting", key, "<absent>");
    }
};

} // namespace

TEST(ExitChoice, AsksUnlessExitOptionIsSet)
{
    Stores s;
    // With nothing written, exitAsks reads ExitOption as 0 and returns true.
    EXPECT_TRUE(exitAsks(s.settings)); // absent reads as 0
    s.settings.writeString(Store::File, "Setting", "ExitOption", "1");
    EXPECT_FALSE(exitAsks(s.settings));
    s.settings.writeString(Store::File, "Setting", "ExitOption", "0");
    EXPECT_TRUE(exitAsks(s.settings));
    // The profile's key of the same name is not the one that counts.
    s.settings.writeString(Store::Profile, "Setting", "ExitOption", "1");
    EXPECT_TRUE(exitAsks(s.settings));
}

TEST(ExitChoice, PresetsFromTheSettingsFile)
{
    Stores s;
    // With no keys written, the choice is "image" and still asks.
    EXPECT_EQ(readExitChoice(s.settings), (ExitChoice{"image", false}));
    for (const char *known : {"image", "nothing", "video"}) {
        s.settings.writeString(Store::File, "Setting", "OpenOption", known);
        EXPECT_EQ(readExitChoice(s.settings).openOption, known);
    }
    // Unknown, differently cased, empty or too long: none names an option.
    for (const QString &unknown :
         {QString("camera"), QString("Video"), QString(""), QString("video") + QString(300, u'x')}) {
        s.settings.writeString(Store::File, "Setting", "OpenOption", unknown);
        EXPECT_EQ(readExitChoice(s.settings).openOption, "image") << unknown.size();
    }
    s.settings.writeString(Store::File, "Setting", "ExitOption", "1");
    EXPECT_TRUE(readExitChoice(s.settings).doNotAsk);
}

TEST(ExitChoice, WritesBothKeysToTheSettingsFile)
{
    Stores s;
    writeExitChoice(s.settings, {"video", true});
    EXPECT_EQ(s.file("OpenOption"), "video");
    EXPECT_EQ(s.file("ExitOption"), "1");
    EXPECT_FALSE(exitAsks(s.settings));
    writeExitChoice(s.settings, {"nothing", false});
    EXPECT_EQ(s.file("OpenOption"), "nothing");
    EXPECT_EQ(s.file("ExitOption"), "0");
    // The write leaves the profile store untouched.
    EXPECT_EQ(s.settings.readString(Store::Profile, "Setting", "OpenOption", "<absent>"), "<absent>");

    // On disk, where the next start reads it.
    QFile file(s.dir.filePath("Thermavist.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file's bytes are streamed on failure, so the report shows what actually reached the
    // disk.
    EXPECT_TRUE(bytes.contains("OpenOption=nothing")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("ExitOption=0")) << bytes.toStdString();
}
