/*
 * Tests how TipOfTheDay reads a tips text file and picks the tip to show. It skips comment,
 * indented and empty lines, wraps at the end of the file, and cuts long lines into pieces. The
 * test also covers how closing the dialog stores two things in the Profile settings under "Tip":
 * the byte position to resume from and the ctime text of the file's modification time. An open
 * resumes at that position only when the stored text still matches the file. Each test writes its
 * own file into a temporary folder and uses a fresh MemorySettings, so no state passes from one
 * test to the next.
 */
#include "thermavist/app/tips.h"

#include <QFile>
#include <QTemporaryDir>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace tv::app;
using tv::core::Store;

namespace {

// Writes the bytes and then pins the modification time, because TipOfTheDay compares that time
// with the stored TimeStamp and a fixed time makes the comparison repeatable. The ASSERT_TRUE
// calls end only this helper, not the test that calls it.
void writeTips(const QString &path, const QByteArray &bytes, const QDateTime &modified)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.flush(); // or closing would stamp the file again
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

const QDateTime kMonday = QDateTime::fromSecsSinceEpoch(1700000000);

} // namespace

TEST(Tips, SkipsCommentsIndentedAndEmptyLinesAndWraps)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tips.txt");
    // Only "First tip" and "Second tip" are tips here: the ';' lines, the tab-indented line and
    // the empty lines are skipped, the "\r" of a CRLF line ending is not part of the text, and
    // ";last" counts as a comment even without a newline.
    writeTips(path, "; comment\n\tindented\n\nFirst tip\r\n\r\nSecond tip\n;last", kMonday);
    tv::core::MemorySettings settings;
    TipOfTheDay tips(settings, path);
    ASSERT_TRUE(tips.open());
    EXPECT_EQ(tips.text(), "First tip");
    tips.next();
    EXPECT_EQ(tips.text(), "Second tip");
    tips.next();
    EXPECT_EQ(tips.text(), "First tip"); // wrapped
    // With two tips, next stays enabled after wrapping back to the first.
    EXPECT_TRUE(tips.nextEnabled());
}

TEST(Tips, ContinuesWhereItStoppedUnlessTheFileChanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tips.txt");
    writeTips(path, "One\nTwo\nThree\n", kMonday);
    tv::core::MemorySettings settings;
    {
        TipOfTheDay tips(settings, path);
        ASSERT_TRUE(tips.open());
        tips.next();
        EXPECT_EQ(tips.text(), "Two");
        tips.close(std::nullopt);
    }
    // FilePos is the byte offset just after the tip on show. "One\n" and "Two\n" are 4 bytes each,
    // so it is 8, and the next open reads from there and shows "Three".
    EXPECT_EQ(settings.readInt(Store::Profile, "Tip", "FilePos", -1), 8);
    EXPECT_EQ(settings.readString(Store::Profile, "Tip", "TimeStamp", {}), ctimeText(kMonday));
    {
        TipOfTheDay tips(settings, path);
        ASSERT_TRUE(tips.open());
        EXPECT_EQ(tips.text(), "Three");
        tips.close(std::nullopt);
    }
    // Same bytes, another modification time: back to the first tip.
    writeTips(path, "One\nTwo\nThree\n", kMonday.addSecs(60));
    TipOfTheDay tips(settings, path);
    ASSERT_TRUE(tips.open());
    // The new modification time no longer matches the stored text, so the position is dropped and
    // the new time is stored, even though the bytes are unchanged.
    EXPECT_EQ(tips.text(), "One");
    EXPECT_EQ(settings.readString(Store::Profile, "Tip", "TimeStamp", {}), ctimeText(kMonday.addSecs(60)));
}

TEST(Tips, PositionPastTheEndWrapsToTheStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tips.txt");
    writeTips(path, "One\nTwo\n", kMonday);
    tv::core::MemorySettings settings;
    settings.writeString(Store::Profile, "Tip", "TimeStamp", ctimeText(kMonday));
    // The stamp matches, so the position is kept, but 5000 lies far past the end of the 8-byte
    // file; running off the end is what sends the reader back to "One".
    settings.writeInt(Store::Profile, "Tip", "FilePos", 5000);
    TipOfTheDay tips(settings, path);
    ASSERT_TRUE(tips.open());
    EXPECT_EQ(tips.text(), "One");
}

TEST(Tips, MissingFileSaysSoAndDisablesNext)
{
    QTemporaryDir dir;
    tv::core::MemorySettings settings;
    TipOfTheDay tips(settings, dir.filePath("Tips.txt"));
    EXPECT_FALSE(tips.open());
    EXPECT_EQ(tips.text(), "Tips file does not exist in the prescribed directory");
    EXPECT_FALSE(tips.nextEnabled());
    tips.close(true);
    // Getting the "absent" default back shows that closing after a failed open writes no FilePos.
    EXPECT_EQ(settings.readString(Store::Profile, "Tip", "FilePos", "absent"), "absent");
}

TEST(Tips, FileWithoutTipsDoesNotLoop)
{
    QTemporaryDir dir;
    // Both an empty file and a file with only skipped lines open successfully but hold no tip; the
    // reader must then report trouble and disable next instead of searching forever.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("; only comments\n\tand indents\n\n")}) {
        const QString path = dir.filePath("Tips.txt");
        writeTips(path, bytes, kMonday);
        tv::core::MemorySettings settings;
        TipOfTheDay tips(settings, path);
        ASSERT_TRUE(tips.open());
        EXPECT_EQ(tips.text(), "Trouble reading the tips file");
        EXPECT_FALSE(tips.nextEnabled());
    }
}

TEST(Tips, LongLinesAreReadInPiecesOf999Bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tips.txt");
    // The first line is 1009 bytes long. The first piece is 999 'a' and the remaining 10 'b' come
    // back as a tip of their own before "Next".
    writeTips(path, QByteArray(999, 'a') + QByteArray(10, 'b') + "\nNext\n", kMonday);
    tv::core::MemorySettings settings;
    TipOfTheDay tips(settings, path);
    ASSERT_TRUE(tips.open());
    EXPECT_EQ(tips.text(), QString(999, u'a'));
    tips.next();
    EXPECT_EQ(tips.text(), QString(10, u'b'));
    tips.next();
    EXPECT_EQ(tips.text(), "Next");
}

TEST(Tips, CloseButtonStoresTheStartUpChoice)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tips.txt");
    writeTips(path, "One\n", kMonday);
    tv::core::MemorySettings settings;
    // With nothing stored yet, tips are shown at start-up.
    EXPECT_TRUE(tipsAtStartUp(settings));
    TipOfTheDay tips(settings, path);
    EXPECT_TRUE(tips.showTipsChecked());
    ASSERT_TRUE(tips.open());
    // The stored StartUp is the inverse of the check box: close(false) stores 1, which turns tips
    // at start-up off, and close(true) at the end stores 0.
    tips.close(false);
    EXPECT_EQ(settings.readInt(Store::Profile, "Tip", "StartUp", -1), 1);
    EXPECT_FALSE(tipsAtStartUp(settings));
    TipOfTheDay again(settings, path);
    EXPECT_FALSE(again.showTipsChecked());
    again.close(true);
    EXPECT_EQ(settings.readInt(Store::Profile, "Tip", "StartUp", -1), 0);
}

TEST(Tips, TimeStampIsTheCLibraryText)
{
    // Both the old value and whether TZ was set at all are kept, so that the restore can tell an
    // unset TZ from an empty one.
    const QByteArray oldTz = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "UTC");
    // ctimeText follows the local time zone, so the test forces UTC and has the C library reread
    // TZ to make the expected text fixed.
    tzset();
    // The text is ctime's 24-character form without its trailing newline, with the day of the
    // month padded by a space.
    EXPECT_EQ(ctimeText(QDateTime::fromSecsSinceEpoch(0)), "Thu Jan  1 00:00:00 1970");
    EXPECT_EQ(ctimeText(kMonday), "Tue Nov 14 22:13:20 2023");
    if (hadTz)
        qputenv("TZ", oldTz);
    else
        qunsetenv("TZ");
    // Rereads the restored zone so that later tests see the original local time.
    tzset();
}
