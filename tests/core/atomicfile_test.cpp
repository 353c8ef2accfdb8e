// Every save and export goes through the atomic writer: a target is replaced
// whole or left exactly as it was, and nothing half-written stays behind.

#include "thermavist/core/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tv::core;

namespace {

// Copies the characters without the terminating zero, so bytesOf("new bytes") has 9 bytes.
std::vector<std::uint8_t> bytesOf(const char *text)
{
    return std::vector<std::uint8_t>(text, text + std::char_traits<char>::length(text));
}

// Hidden entries are included because the writer's temporaries start with a dot, so any leftover
// temporary shows up in these lists.
QStringList entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Every test starts from an existing target holding "original", so each test can check
        // whether that content survived.
        ASSERT_TRUE(writeFileAtomically(m_target, bytesOf("original")).ok());
    }

    QTemporaryDir m_dir;
    // This member is declared after m_dir, so the directory exists when the initializer runs. The
    // space and ü exercise file-name encoding.
    const QString m_target = m_dir.filePath(QStringLiteral("a file ü.IRI"));
};

} // namespace

TEST_F(AtomicFileTest, ReplacesWholeWithTheTrailerOfWhatReachedTheDisk)
{
    // A mode that differs from the default must carry over to the replacement.
    ASSERT_EQ(::chmod(QFile::encodeName(m_target).constData(), 0640), 0);
    std::size_t seen = 0;
    // The callback receives the bytes already written and returns a trailer that is appended to
    // them. Here 9 bytes go in and "!" comes out, giving "new bytes!".
    const Status written =
        writeFileAtomically(m_target, bytesOf("new bytes"), [&](std::span<const std::uint8_t> b) {
            seen = b.size();
            return bytesOf("!");
        });
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_EQ(seen, 9u);
    EXPECT_EQ(readWholeFile(m_target).value(), bytesOf("new bytes!"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(m_target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Only the target is left, so no temporary remains after a successful replace.
    EXPECT_EQ(entries(m_dir), QStringList{QStringLiteral("a file ü.IRI")});
}

// The last step, the rename, fails here because the temporary file vanishes
// before it (as on a folder that another program cleans).
TEST_F(AtomicFileTest, AFailedRenameKeepsTheOriginal)
{
    const Status written =
        writeFileAtomically(m_target, bytesOf("replacement"), [&](std::span<const std::uint8_t>) {
            // Removing every dot-prefixed entry deletes the writer's temporary just before the
            // rename.
            for (const QString &name : entries(m_dir))
                if (name.startsWith(u'.'))
                    QFile::remove(m_dir.filePath(name));
            return std::vector<std::uint8_t>{};
        });
    ASSERT_FALSE(written.ok());
    // The error names both the failed step and the target path.
    EXPECT_NE(written.error().find("Cannot replace"), std::string::npos) << written.error();
    EXPECT_NE(written.error().find(m_target.toStdString()), std::string::npos) << written.error();
    EXPECT_EQ(readWholeFile(m_target).value(), bytesOf("original"));
    EXPECT_EQ(entries(m_dir).size(), 1);
}

TEST_F(AtomicFileTest, AFailedProducerOrFolderLeavesNothing)
{
    QString handed;
    // writeFileThrough hands the producer a temporary path. A failure the producer returns comes
    // back with its message unchanged, the partial file is removed, and the target keeps its
    // content.
    const Status produced = writeFileThrough(m_target, [&](const QString &temporary) {
        handed = temporary;
        QFile partial(temporary);
        EXPECT_TRUE(partial.open(QIODevice::WriteOnly));
        partial.write("half");
        return Status::failure("the library gave up");
    });
    EXPECT_EQ(produced.error(), "the library gave up");
    // The temporary is a hidden file in the target's own folder.
    EXPECT_TRUE(handed.startsWith(m_dir.path() + QStringLiteral("/.")));
    EXPECT_EQ(readWholeFile(m_target).value(), bytesOf("original"));
    EXPECT_EQ(entries(m_dir).size(), 1);

    const QString missing = m_dir.filePath(QStringLiteral("no such folder/x.txt"));
    // With a folder missing from the path, the write fails and the error names that folder.
    const Status nowhere = writeFileAtomically(missing, bytesOf("x"));
    ASSERT_FALSE(nowhere.ok());
    EXPECT_NE(nowhere.error().find("no such folder"), std::string::npos) << nowhere.error();
}

TEST_F(AtomicFileTest, ReadingNamesTheFileAndRefusesFolders)
{
    // Reading a directory is refused with its own message, and the error for a missing file names
    // that file.
    const auto folder = readWholeFile(m_dir.path());
    ASSERT_FALSE(folder.ok());
    EXPECT_NE(folder.error().find("not a regular file"), std::string::npos);
    const auto missing = readWholeFile(m_dir.filePath(QStringLiteral("gone.IRI")));
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("gone.IRI"), std::string::npos);
}
