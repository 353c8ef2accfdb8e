// The command line prints and reads numbers the same way in every locale.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using tv::test::cli;
using tv::test::CliRun;

// LC_ALL is set along with LANG because it takes precedence over it. Under the German locale the C
// library's decimal separator is a comma, so any number formatted or parsed through the locale
// would differ from the C runs.
const QStringList kComma = {QStringLiteral("LC_ALL=de_DE.UTF-8"), QStringLiteral("LANG=de_DE.UTF-8")};
const QStringList kPlain = {QStringLiteral("LC_ALL=C"), QStringLiteral("LANG=C")};

// Returns an empty array when the file cannot be opened, so callers treat empty as missing.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CliLocaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts from a freshly synthesized cabinet image in its own temporary folder,
        // which is removed together with the fixture.
        ASSERT_EQ(cli({"synth", "cabinet", "-o", m_dir.path()}).status, 0);
        m_image = m_dir.filePath("cabinet.IRI");
    }
    // Runs one command in both locales; both must succeed with the same output.
    void expectSameOutput(const QStringList &args)
    {
        const CliRun plain = cli(args, kPlain);
        const CliRun comma = cli(args, kComma);
        // The statuses are asserted before the outputs are compared, so a failed run reports its
        // error text rather than an output mismatch.
        ASSERT_EQ(plain.status, 0) << plain.err.toStdString();
        ASSERT_EQ(comma.status, 0) << comma.err.toStdString();
        EXPECT_EQ(comma.out, plain.out) << args.join(' ').toStdString();
    }

    QTemporaryDir m_dir;
    QString m_image;
};

} // namespace

TEST_F(CliLocaleTest, InfoAndTempPrintTheSameText)
{
    expectSameOutput({"info", m_image});
    expectSameOutput({"info", "--json", "--unit", "F", m_image});
    expectSameOutput({"temp", m_image, "160", "120"});
    expectSameOutput({"temp", m_image, "160", "120", "--emissivity", "95.5", "--json"});
}

TEST_F(CliLocaleTest, OptionsTakeAPointOrACommaInEveryLocale)
{
    // Here the point is read under the comma locale and the comma under the C locale, which are
    // the two pairings a locale-bound parser would reject. Equal outputs show that both spellings
    // mean 95.5.
    const CliRun point = cli({"temp", m_image, "10", "10", "--emissivity", "95.5"}, kComma);
    ASSERT_EQ(point.status, 0) << point.err.toStdString();
    const CliRun comma = cli({"temp", m_image, "10", "10", "--emissivity", "95,5"}, kPlain);
    ASSERT_EQ(comma.status, 0) << comma.err.toStdString();
    EXPECT_EQ(point.out, comma.out);
    // The printed text keeps a point as its decimal separator even though the tool ran under the
    // comma locale.
    EXPECT_TRUE(point.out.contains('.')) << point.out.toStdString();
}

TEST_F(CliLocaleTest, ExportsAndPicturesAreTheSameBytes)
{
    const QStringList kinds = {"tiff", "table", "csv", "adtext"};
    for (const auto &[name, environment] : {std::pair{"plain", kPlain}, std::pair{"comma", kComma}}) {
        // Each locale writes into its own subfolder, so the two sets of files can be compared name
        // by name.
        QDir(m_dir.path()).mkdir(name);
        const QString folder = m_dir.filePath(name);
        const CliRun run = cli({"export", "--format", kinds.join(','), m_image, "-o", folder}, environment);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        ASSERT_EQ(cli({"render", m_image, "--colour-bar", "-o", folder + "/cabinet.png"}, environment).status,
                  0);
    }
    for (const char *file : {"cabinet.tif", "cabinet.txt", "cabinet.csv", "cabinet-ad.txt", "cabinet.png"}) {
        const QByteArray plain = fileBytes(m_dir.filePath(QStringLiteral("plain/") + file));
        // A file missing from both folders would read as empty twice and compare equal, so the C
        // copy must have content.
        ASSERT_FALSE(plain.isEmpty()) << file;
        EXPECT_EQ(fileBytes(m_dir.filePath(QStringLiteral("comma/") + file)), plain) << file;
    }
    // The TIFF carries its distance as text, and that text must use a point even when written
    // under the comma locale.
    EXPECT_TRUE(fileBytes(m_dir.filePath("comma/cabinet.tif")).contains("distance=2.5\n"));
}
