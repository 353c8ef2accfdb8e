/*
 * Checks PrivateProfile, a reader and writer for INI-style text. parse splits bytes into sections
 * and key lines, and lookups ignore case and take the first match. readString and readInt read
 * values, while setValue, removeKey and removeSection edit lines in place. serialize gives back
 * the original bytes with only the edited lines changed. loadProfileFile and saveProfileFile move
 * a profile to and from disk: a missing file loads as empty, and a failed save leaves no stray
 * file behind.
 */
#include "thermavist/core/privateprofile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_printers.h"

#include <gtest/gtest.h>

using tv::core::PrivateProfile;

namespace {

PrivateProfile parse(const char *text)
{
    return PrivateProfile::parse(QByteArray(text));
}

} // namespace

TEST(PrivateProfile, LooksUpWithoutCaseAndFirstMatchWins)
{
    // Three sections differ only in case. Lookups search just the first of them and take its first
    // matching key.
    const auto p = parse("[Setting]\nKey=first\nkey=second\n[setting]\nOther=x\n[SETTING]\nKey=third\n");
    EXPECT_EQ(p.readString("setting", "KEY", "none"), "first");
    // Only the first section of a name is searched.
    EXPECT_EQ(p.readString("Setting", "Other", "none"), "none");
    // sections() keeps every header in file order, duplicates included, and keys() lists the first
    // section's keys.
    EXPECT_EQ(p.sections(), QStringList({"Setting", "setting", "SETTING"}));
    EXPECT_EQ(p.keys("Setting"), QStringList({"Key", "key"}));
}

TEST(PrivateProfile, ValuesAreTrimmedAndLoseOnePairOfQuotes)
{
    // Trimming comes before one surrounding quote pair is removed, so b keeps its inner trailing
    // space. d has only an opening quote, so it is kept as it is.
    const auto p = parse("[S]\n  a =  spaced value \t\nb=\"quoted \"\nc='x'\nd=\"half\ne=\"\"\nf=\n");
    EXPECT_EQ(p.readString("S", "a", "-"), "spaced value");
    EXPECT_EQ(p.readString("S", "b", "-"), "quoted ");
    EXPECT_EQ(p.readString("S", "c", "-"), "x");
    EXPECT_EQ(p.readString("S", "d", "-"), "\"half");
    EXPECT_EQ(p.readString("S", "e", "-"), "");
    EXPECT_EQ(p.readString("S", "f", "-"), ""); // present but empty: no fallback
    EXPECT_EQ(p.readString("S", "g", "-"), "-");
}

TEST(PrivateProfile, CommentsJunkAndKeysBeforeAnySectionAreNotKeys)
{
    // top=1 comes before any header and belongs to no section.
    const auto p = parse("top=1\n[S]\n;k=comment\nno equals sign\n[broken\nk=v\n");
    EXPECT_EQ(p.readString("S", ";k", "-"), "-");
    EXPECT_EQ(p.readString("S", "no equals sign", "-"), "-");
    EXPECT_EQ(p.readString("S", "k", "-"), "v"); // "[broken" is no header, so k stays in S
    EXPECT_EQ(p.keys("S"), QStringList({"k"}));
}

TEST(PrivateProfile, ReadsIntegersLikeThePlatform)
{
    // The leading integer is read and the rest ignored: -12abc gives -12, and abc gives 0 rather
    // than the fallback. d is beyond int's range yet keeps its bits, so cast to unsigned it reads
    // back as written.
    const auto p = parse("[S]\na=42\nb= -12abc\nc=abc\nd=4278255360\ne=+7\n");
    EXPECT_EQ(p.readInt("S", "a", 5), 42);
    EXPECT_EQ(p.readInt("S", "b", 5), -12);
    EXPECT_EQ(p.readInt("S", "c", 5), 0);
    EXPECT_EQ(static_cast<unsigned>(p.readInt("S", "d", 5)), 4278255360u);
    EXPECT_EQ(p.readInt("S", "e", 5), 7);
    EXPECT_EQ(p.readInt("S", "missing", 5), 5);
}

TEST(PrivateProfile, ToleratesCrlfMissingFinalNewlineAndBinaryJunk)
{
    // A byte-order mark, CRLF, control bytes, a NUL and a missing final newline stop nothing, and
    // serialize returns the very same bytes.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF[A]\r\nx=1\r\n\x01\x02\xff") + '\0' + "junk\r\n[B]\ny=2";
    const auto p = PrivateProfile::parse(bytes);
    EXPECT_EQ(p.readString("A", "x", "-"), "1");
    EXPECT_EQ(p.readString("B", "y", "-"), "2");
    EXPECT_EQ(p.serialize(), bytes);
}

TEST(PrivateProfile, WritingAKeyChangesOnlyThatLine)
{
    const QByteArray before(
        "; my settings\r\n[Setting]\r\n  RunMode = 1 ; note\r\nKValue=48\r\n\r\n[Other]\r\nA=1\r\n");
    auto p = PrivateProfile::parse(before);
    ASSERT_TRUE(p.setValue("setting", "runmode", "0"));
    EXPECT_EQ(p.serialize(),
              QByteArray("; my settings\r\n[Setting]\r\n  RunMode=0\r\nKValue=48\r\n\r\n[Other]\r\nA=1\r\n"));
}

TEST(PrivateProfile, NewKeysGoAtTheEndOfTheirSectionNewSectionsAtTheEnd)
{
    // z goes after '; about B', the last non-blank line of A, and before the blank line. B has no
    // final newline, so one is added before w. A new section is preceded by a blank line.
    auto p = parse("[A]\nx=1\n; about B\n\n[B]\ny=2");
    ASSERT_TRUE(p.setValue("A", "z", "3"));
    ASSERT_TRUE(p.setValue("B", "w", "4"));
    ASSERT_TRUE(p.setValue("ObjectProperty\\Point", "Color", "4278255360"));
    EXPECT_EQ(p.serialize(), QByteArray("[A]\nx=1\n; about B\nz=3\n\n[B]\ny=2\nw=4\n\n"
                                        "[ObjectProperty\\Point]\nColor=4278255360\n"));
    EXPECT_EQ(p.readString("objectproperty\\point", "color", "-"), "4278255360");
}

TEST(PrivateProfile, NewFileUsesLfAndCrlfFileStaysCrlf)
{
    PrivateProfile empty;
    // An empty profile starts without a blank line and uses LF.
    ASSERT_TRUE(empty.setValue("Setting", "Language", "0"));
    EXPECT_EQ(empty.serialize(), QByteArray("[Setting]\nLanguage=0\n"));

    auto crlf = parse("[Setting]\r\nA=1\r\n");
    // A file that uses CRLF gets CRLF on every added line, including the blank separator.
    ASSERT_TRUE(crlf.setValue("Tip", "FilePos", "10"));
    EXPECT_EQ(crlf.serialize(), QByteArray("[Setting]\r\nA=1\r\n\r\n[Tip]\r\nFilePos=10\r\n"));
}

TEST(PrivateProfile, DeletesKeysAndWholeSections)
{
    // removeKey drops only the first matching line. removeSection drops the header and the lines
    // up to the next header, so '; kept' above [B] stays with A.
    auto p = parse("[A]\nx=1\nX=2\n; kept\n[B]\ny=2\n[C]\nz=3\n");
    EXPECT_TRUE(p.removeKey("a", "x"));
    EXPECT_EQ(p.readString("A", "x", "-"), "2"); // the duplicate now comes first
    EXPECT_TRUE(p.removeSection("b"));
    EXPECT_FALSE(p.removeSection("b"));
    EXPECT_FALSE(p.removeKey("A", "nothing"));
    EXPECT_EQ(p.serialize(), QByteArray("[A]\nX=2\n; kept\n[C]\nz=3\n"));
}

TEST(PrivateProfile, RefusesWritesThatWouldNotReadBack)
{
    auto p = parse("[A]\nx=1\n");
    const QByteArray before = p.serialize();
    // Each refused write leaves the serialized bytes exactly as they were.
    EXPECT_FALSE(p.setValue("A", "x", "two\nlines"));
    EXPECT_FALSE(p.setValue("A", "x", "cr\rhere"));
    EXPECT_FALSE(p.setValue("A", "a=b", "1"));
    EXPECT_FALSE(p.setValue("A", "", "1"));
    EXPECT_FALSE(p.setValue("A", ";c", "1"));
    EXPECT_FALSE(p.setValue("A]", "k", "1"));
    EXPECT_FALSE(p.setValue("", "k", "1"));
    EXPECT_FALSE(p.setValue("A\nB", "k", "1"));
    EXPECT_EQ(p.serialize(), before);
}

TEST(PrivateProfile, UnicodeValuesRoundTrip)
{
    PrivateProfile p;
    const QString path = QString::fromUtf8("/home/jörg/Wärmebilder/東京");
    // Non-ASCII text survives setValue, serialize and parse unchanged.
    ASSERT_TRUE(p.setValue("Setting", "ImagePath", path));
    EXPECT_EQ(PrivateProfile::parse(p.serialize()).readString("Setting", "ImagePath", {}), path);
}

TEST(ProfileFile, MissingFileIsEmptyAndSaveIsAtomic)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder sub does not exist yet: loading treats the file as empty, and saving creates the
    // folder.
    const QString path = dir.filePath("sub/Thermavist.ini");
    auto loaded = tv::core::loadProfileFile(path);
    ASSERT_TRUE(loaded.ok());
    EXPECT_TRUE(loaded->sections().isEmpty());

    PrivateProfile p;
    p.setValue("Setting", "KValue", "48");
    ASSERT_TRUE(tv::core::saveProfileFile(path, p).ok());
    // Nothing but the file itself is left behind in the folder.
    EXPECT_EQ(QDir(dir.filePath("sub")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Thermavist.ini"}));
    auto again = tv::core::loadProfileFile(path);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->readString("Setting", "KValue", {}), "48");
}

// A folder at the target path makes the save fail; the folder remains, and no stray file is left
// beside it.
TEST(ProfileFile, FailedSaveLeavesTheOriginalAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder where the file should be: the rename cannot replace it.
    const QString path = dir.filePath("Thermavist.ini");
    ASSERT_TRUE(QDir().mkpath(path));
    PrivateProfile p;
    p.setValue("Setting", "KValue", "48");
    const auto status = tv::core::saveProfileFile(path, p);
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.error().empty());
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A parent that is a file cannot be made into a folder.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A parent path that is a file cannot become a folder, so the save fails.
    EXPECT_FALSE(tv::core::saveProfileFile(dir.filePath("file/Thermavist.ini"), p).ok());
}
