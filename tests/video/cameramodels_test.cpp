// The camera model table, the device selection's names, the per-model settings
// files and opening a camera up to the running back-end.

#include "thermavist/core/privateprofile.h"
#include "thermavist/core/settings.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/video/cameraopen.h"
#include "thermavist/video/curvechoice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

using namespace tv::video;
using tv::core::MemorySettings;
using tv::core::PrivateProfile;

// Missing parent folders are created first, so fixtures can write into per-model folders that do
// not exist yet. A failing ASSERT_TRUE here returns only from this helper, not from the calling
// test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A missing or unreadable file yields empty bytes instead of a failure, so callers can parse the
// result either way.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A curve file of `lines` data lines of `perLine` entries each, with comments.
QByteArray curveFile(int lines, int perLine, int first = 200)
{
    // The leading comment line and blank line test that counting skips them. Each entry is
    // followed by a comma and each line ends in CRLF. For example, curveFile(10, 4, 100) gives 40
    // entries, 100 through 139.
    QByteArray text = "# test curve\n\n";
    int value = first;
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < perLine; ++i)
            text += QByteArray::number(value++) + ',';
        text += "\r\n";
    }
    return text;
}

// A back-end that answers Open as it is told and remembers which links were tried.
class FakeDevice final : public CameraDevice {
public:
    FakeDevice(std::string code, bool answers) : m_code(std::move(code)), m_answers(answers) {}
    const std::uint8_t *GetFrame() override { return nullptr; }
    // Open reports m_answers and stores it as the open state, so the factory decides per link
    // whether a camera answers. Close clears that state.
    bool Open() override { return m_open = m_answers; }
    void Close() override { m_open = false; }
    QString GetModelCode() const override { return QString::fromStdString(m_code); }
    bool IsLive() const override { return true; }
    int SourceType() const override { return 1; }

private:
    std::string m_code;
    bool m_answers;
};

// Every (model code, link) pair the factory is asked for is recorded in call order. answeringLinks
// defaults to {0}, so link 0 answers unless a test changes the list.
struct Opener {
    std::vector<int> answeringLinks = {0};
    std::vector<std::pair<std::string, int>> tried;
    BackEndFactory factory()
    {
        // The lambda captures this, so the Opener must outlive the factory. The OpenCamera fixture
        // keeps it as a member for that reason.
        return [this](const CameraModel &model, int link) {
            tried.emplace_back(std::string(model.code), link);
            const bool answers =
                std::find(answeringLinks.begin(), answeringLinks.end(), link) != answeringLinks.end();
            return std::make_unique<FakeDevice>(std::string(model.code), answers);
        };
    }
};

// Each model needs a row here, because the table size must equal the number of rows. The source
// type is 0 for Ieee1394 links and 1 otherwise. The code round-trips through modelCodeBytes.
TEST(CameraModels, TableHoldsTheElevenModels)
{
    struct Row {
        const char *code;
        int kind, width, height, entries;
        double contrast;
        CameraLinkKind link;
    };
    const Row rows[] = {
        {"QB201", 0, 320, 240, 4096, 0.0, CameraLinkKind::Ieee1394},
        {"QA103", 5, 320, 240, 4096, 0.0, CameraLinkKind::Ieee1394},
        {"QA102", 6, 320, 256, 16384, 0.0, CameraLinkKind::Ieee1394},
        {"RV8", 7, 384, 288, 8192, 0.0, CameraLinkKind::Usb},
        {"QA101", 8, 320, 240, 4096, 0.0, CameraLinkKind::Ieee1394},
        {"QA104", 9, 320, 240, 0, 0.0, CameraLinkKind::Usb},
        {"QA105", 9, 384, 288, 0, 0.0, CameraLinkKind::Usb},
        {"R8", 10, 160, 120, 20480, 3.0, CameraLinkKind::Usb},
        {"S3", 11, 160, 120, 61440, 3.0, CameraLinkKind::Usb},
        {"D9", 12, 384, 288, 61440, 1.0, CameraLinkKind::Usb},
        {"RV9", 13, 640, 480, 32768, 1.0, CameraLinkKind::Network},
    };
    ASSERT_EQ(cameraModels().size(), std::size(rows));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        const CameraModel *model = findCameraModel(row.code);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->deviceKind, row.kind);
        EXPECT_EQ(model->width, row.width);
        EXPECT_EQ(model->height, row.height);
        EXPECT_EQ(model->tableEntries, row.entries);
        EXPECT_EQ(model->contrast, row.contrast);
        EXPECT_EQ(model->link, row.link);
        EXPECT_EQ(sourceTypeOf(*model), row.link == CameraLinkKind::Ieee1394 ? 0 : 1);
        EXPECT_EQ(modelCodeText(modelCodeBytes(row.code)), row.code);
    }
    EXPECT_EQ(findCameraModel("QA102")->isoParameter, 257);
    EXPECT_EQ(findCameraModel("QB201")->isoParameter, 242);
    // Lookup is by exact model code. "QA106" appears only as a selection name, and lowercase
    // "qa102" is not found.
    EXPECT_EQ(findCameraModel("QA106"), nullptr);
    EXPECT_EQ(findCameraModel("qa102"), nullptr);
}

TEST(CameraModels, ChoicesMapToModelCodes)
{
    EXPECT_EQ(deviceChoices(),
              QStringList({"RV8", "QA106", "QA103", "QB201", "QA101", "QA104", "R8", "Radiometex V9"}));
    // Selection names map to model codes and model codes map to themselves. Any other text comes
    // back unchanged.
    const std::pair<const char *, const char *> cases[] = {
        {"KL Radiometex 5100", "RV8"},
        {"KL Radiometex 5200", "QA103"},
        {"KL Radiometex 5300", "QA102"},
        {"KL Radiometex 5400", "QA101"},
        {"KL Radiometex 5500", "QA105"},
        {"Radiometex V9", "S3"},
        {"QA106", "QA102"},
        {"RV8", "RV8"},
        {"R8", "R8"},
        {"Something else", "Something else"},
    };
    for (const auto &[chosen, code] : cases)
        EXPECT_EQ(modelCodeForChoice(chosen), code) << chosen;
    // Emulated cameras come after the real ones, labelled, and open the same model.
    const QStringList withEmulated = deviceChoices(true);
    ASSERT_EQ(withEmulated.size(), 16);
    EXPECT_EQ(withEmulated[15], "Radiometex V9 (emulated)");
    EXPECT_TRUE(isEmulatedChoice(withEmulated[15]));
    EXPECT_FALSE(isEmulatedChoice("Radiometex V9"));
    EXPECT_EQ(modelCodeForChoice(withEmulated[15]), "S3");
    EXPECT_EQ(modelCodeForChoice(withEmulated[9]), "QA102");
    MemorySettings settings;
    // The variable is cleared before and after these checks so the outcome does not depend on the
    // test environment or leak into later tests. Either a nonzero EmulatedCameras setting or a set
    // THERMAVIST_EMULATE offers the emulated cameras.
    qunsetenv("THERMAVIST_EMULATE");
    EXPECT_FALSE(emulatedCamerasOffered(settings));
    settings.writeInt(tv::core::Store::File, "Setting", "EmulatedCameras", 1);
    EXPECT_TRUE(emulatedCamerasOffered(settings));
    settings.writeInt(tv::core::Store::File, "Setting", "EmulatedCameras", 0);
    qputenv("THERMAVIST_EMULATE", "1");
    EXPECT_TRUE(emulatedCamerasOffered(settings));
    qunsetenv("THERMAVIST_EMULATE");

    EXPECT_EQ(keyHelpFor("QA102"), tv::core::appString(61233));
    EXPECT_EQ(keyHelpFor("S3"), tv::core::appString(61229));
    EXPECT_TRUE(keyHelpFor("RV8").startsWith("F2 [Calibrate]"));
}

// Commas are counted, not values. For example, 100 lines × 3 gives 300. Comment lines count
// nothing even if they contain commas. "1,2,3,4" holds four values but counts 3.
TEST(CameraModels, CurveTableSizeCountsCommasOutsideComments)
{
    EXPECT_EQ(countCurveTableEntries(std::string(curveFile(100, 3).constData())), 300u);
    EXPECT_EQ(countCurveTableEntries("# a, b, c\n#,,,\n\n1,2,\r\n"), 2u);
    EXPECT_EQ(countCurveTableEntries(""), 0u);
    // A last line without a line break still counts.
    EXPECT_EQ(countCurveTableEntries("1,2,3,4"), 3u);
}

// An empty profile yields the QA102 defaults. For QA101, index 1 reads the [Setting-2] section.
// Index 0 finds none of these keys there and gets the defaults 5 and 78.
TEST(ModelSettings, DefaultsAndRepairs)
{
    PrivateProfile empty;
    const QA102Settings qa102 = readQA102Settings(empty);
    EXPECT_EQ(qa102.distance, 18);
    EXPECT_EQ(qa102.ambient, 200);
    EXPECT_EQ(qa102.kf, 98);
    EXPECT_EQ(qa102.humidity, 30);
    EXPECT_EQ(qa102.refAreaTemp, 500);
    EXPECT_EQ(qa102.port, 1);

    PrivateProfile qa101File = PrivateProfile::parse("[Setting-2]\nDistance=40\nK1=-3\n");
    EXPECT_EQ(readQA101Settings(qa101File, 1).distance, 40);
    EXPECT_EQ(readQA101Settings(qa101File, 1).k1, -3);
    EXPECT_EQ(readQA101Settings(qa101File, 0).distance, 5);
    EXPECT_EQ(readQA101Settings(qa101File, 0).kf, 78);

    // A WaitFrameCount of 0 or below is replaced by 20 and written back into the profile, and the
    // read returns true to report the change. A valid 7 is kept and the read returns false.
    // DriveID is read alongside, and waitKMFrame keeps its default of 10.
    for (const auto &[stored, read, changed] :
         {std::tuple{"-3", 20, true}, std::tuple{"0", 20, true}, std::tuple{"7", 7, false}}) {
        PrivateProfile file =
            PrivateProfile::parse(QByteArray("[Setting]\r\nWaitFrameCount=") + stored + "\r\nDriveID=1\r\n");
        QA104Settings s;
        EXPECT_EQ(readQA104Settings(file, s), changed) << stored;
        EXPECT_EQ(s.waitFrameCount, read);
        EXPECT_EQ(s.driveId, 1);
        EXPECT_EQ(s.waitKMFrame, 10);
        EXPECT_EQ(file.readString("Setting", "WaitFrameCount", {}), changed ? "20" : stored);
    }
}

// Each case gives the model, the stored DriveID, the links that answer, the links expected to be
// tried in order, and the DriveID used. For QA105, stored 1 tries link 2 first and then link 1, so
// {1,{1}} ends at DriveID 0. Stored 7 behaves like 0, and no answer gives nullopt after both
// links. QA104 tries only link 0 and keeps the stored value.
TEST(ModelSettings, DriveIdChoosesAndFallsBack)
{
    struct Case {
        const char *model;
        int stored;
        std::vector<int> answering;
        std::vector<int> tried;
        std::optional<int> used;
    };
    const Case cases[] = {
        {"QA105", 0, {1}, {1}, 0},    {"QA105", 0, {2}, {1, 2}, 1}, {"QA105", 1, {2}, {2}, 1},
        {"QA105", 1, {1}, {2, 1}, 0}, {"QA105", 0, {}, {1, 2}, {}}, {"QA105", 7, {1}, {1}, 0},
        {"QA104", 1, {0}, {0}, 1},    {"QA104", 0, {}, {0}, {}},
    };
    for (const Case &c : cases) {
        std::vector<int> tried;
        const auto used = openUsbLinkByDriveId(c.model, c.stored, [&](int link) {
            tried.push_back(link);
            return std::find(c.answering.begin(), c.answering.end(), link) != c.answering.end();
        });
        EXPECT_EQ(tried, c.tried) << c.model << " " << c.stored;
        EXPECT_EQ(used, c.used) << c.model << " " << c.stored;
    }
}

TEST(CameraDeviceState, RecordEveryKeepsOnlyUsableValues)
{
    // Values from 1 to 90000 are kept. Zero, negatives and anything above 90000 become 0.
    for (const auto &[value, kept] : {std::pair{1, 1}, {90000, 90000}, {3, 3}, {0, 0}, {-4, 0}, {90001, 0}})
        EXPECT_EQ(CameraDevice::recordEveryFromSetting(value), kept) << value;
    FakeDevice device("RV8", true);
    MemorySettings settings;
    // Without a KinescopeFrameRate entry in the Profile store, the value is 1.
    EXPECT_EQ(CameraDevice::readRecordEvery(settings), 1);
    settings.writeInt(tv::core::Store::Profile, "Setting", "KinescopeFrameRate", 3);
    device.SetRecordEvery(CameraDevice::readRecordEvery(settings));
    std::vector<int> written;
    // With an interval of 3, frames 1 to 9 record only 3, 6 and 9, which are the multiples of the
    // interval.
    for (int frame = 1; frame <= 9; ++frame) {
        if (device.IsRecordedFrame(frame))
            written.push_back(frame);
    }
    EXPECT_EQ(written, (std::vector<int>{3, 6, 9}));
    device.SetRecordEvery(0);
    EXPECT_TRUE(device.IsRecordedFrame(1)); // never a division by zero
}

// Each of the four model folders gets irCur1.dat to irCur4.dat. Each file has 10 lines of 4
// entries, 40 entries in all, and irCurN starts at N*100. The S3 and RV8 models get no curve
// folder.
class OpenCamera : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_app = m_dir.path() + '/';
        for (const char *folder : {"QA102", "QA104", "QA105", "QA101"}) {
            for (int n = 1; n <= 4; ++n)
                writeFile(m_app + folder + QStringLiteral("/irCur%1.dat").arg(n), curveFile(10, 4, n * 100));
        }
    }
    // The pause callback records the requested milliseconds instead of waiting, so m_pauses lists
    // every delay the opening asked for.
    CameraOpening open(const QString &name)
    {
        return openCamera(name, m_app, m_settings, m_opener.factory(),
                          [this](int ms) { m_pauses.push_back(ms); });
    }

    QTemporaryDir m_dir;
    QString m_app;
    MemorySettings m_settings;
    Opener m_opener;
    std::vector<int> m_pauses;
};

// For the S3, the display buffer holds 4 bytes for each of the 160×120 pixels. The table has 61440
// entries with no curve file, and one pause of 5 ms is requested.
TEST_F(OpenCamera, RadiometexV9OpensAnS3)
{
    const CameraOpening opening = open("Radiometex V9");
    ASSERT_EQ(opening.outcome, CameraOpening::Outcome::Opened);
    ASSERT_NE(opening.device, nullptr);
    EXPECT_EQ(opening.device->GetModelCode(), "S3");
    const CameraSetup &s = opening.setup;
    EXPECT_EQ(modelCodeText(s.modelCode), "S3");
    EXPECT_EQ(s.deviceKind, 11);
    EXPECT_EQ(s.header.width, 160);
    EXPECT_EQ(s.header.height, 120);
    EXPECT_EQ(s.model->contrast, 3.0);
    EXPECT_EQ(s.displayBuffer.size(), 160u * 120 * 4);
    EXPECT_EQ(s.tableEntries, 61440u);
    EXPECT_TRUE(s.curvePath.isEmpty());
    EXPECT_EQ(opening.keyHelp, tv::core::appString(61229));
    EXPECT_EQ(m_pauses, std::vector<int>{5});
}

// An unknown name is rejected before the factory is ever called, and no message is set.
TEST_F(OpenCamera, UnknownNameOpensNothingAndSaysNothing)
{
    const CameraOpening opening = open("KL Radiometex 9999");
    EXPECT_EQ(opening.outcome, CameraOpening::Outcome::NotACamera);
    EXPECT_TRUE(opening.message.isEmpty());
    EXPECT_TRUE(m_opener.tried.empty());
}

// When no link answers, the result is DeviceFailed with string 198 and no device, and no pause is
// requested.
TEST_F(OpenCamera, FailedOpenGivesMessage198AndNoDevice)
{
    m_opener.answeringLinks = {};
    const CameraOpening opening = open("RV8");
    EXPECT_EQ(opening.outcome, CameraOpening::Outcome::DeviceFailed);
    EXPECT_EQ(opening.message, tv::core::appString(198));
    EXPECT_EQ(opening.device, nullptr);
    EXPECT_TRUE(m_pauses.empty());
}

// QA105 keeps its settings in QA105/QA104-Set.ini. The stored DriveID 0 tries link 1 first. Only
// link 2 answers, so DriveID 1 is written back to the file, together with the repaired
// WaitFrameCount of 20. The table length is the 40 entries of irCur1.dat, whose first value is
// 100.
TEST_F(OpenCamera, QA105StoresTheDriveIdThatWorked)
{
    const QString path = m_app + "QA105/QA104-Set.ini";
    writeFile(path, "[Setting]\r\nDriveID=0\r\nWaitFrameCount=-3\r\n");
    m_opener.answeringLinks = {2};
    const CameraOpening opening = open("KL Radiometex 5500");
    ASSERT_EQ(opening.outcome, CameraOpening::Outcome::Opened);
    EXPECT_EQ(m_opener.tried, (std::vector<std::pair<std::string, int>>{{"QA105", 1}, {"QA105", 2}}));
    const PrivateProfile stored = PrivateProfile::parse(readFile(path));
    EXPECT_EQ(stored.readString("Setting", "DriveID", {}), "1");
    EXPECT_EQ(stored.readString("Setting", "WaitFrameCount", {}), "20");
    EXPECT_EQ(opening.setup.qa104.waitFrameCount, 20);
    // QA104/QA105 tables are as long as their curve file.
    EXPECT_EQ(opening.setup.tableEntries, 40u);
    EXPECT_EQ(opening.setup.header.curveCount, 40u);
    EXPECT_EQ(opening.setup.header.CalibrationCurve[0], 100);
}

// CurveIndex=2 selects irCur3.dat and becomes rangeIndex. Distance, Emiss and RelHum are copied
// into the header, and ambient keeps its default of 200.
TEST_F(OpenCamera, QA102TakesItsSettingsCurveAndRawCopy)
{
    writeFile(m_app + "QA102/QA102-Set.ini", "[Setting]\nCurveIndex=2\nDistance=33\nEmiss=91\nRelHum=55\n");
    const CameraOpening opening = open("QA106");
    ASSERT_EQ(opening.outcome, CameraOpening::Outcome::Opened);
    const CameraSetup &s = opening.setup;
    EXPECT_EQ(s.curvePath, m_app + "QA102/irCur3.dat");
    EXPECT_EQ(s.header.rangeIndex, 2);
    EXPECT_EQ(s.header.distance, 33);
    EXPECT_EQ(s.header.emissivity, 91);
    EXPECT_EQ(s.header.humidity, 55);
    EXPECT_EQ(s.header.ambient, 200);
    // K_F scales AD values into curve steps; the reference area sits at RefAreaTemp.
    EXPECT_EQ(s.header.GainConstant, 98);
    EXPECT_EQ(s.header.ReferenceTemp, 500);
    // A 16384-entry table of which the file fills 40.
    EXPECT_EQ(s.tableEntries, 16384u);
    EXPECT_EQ(s.header.curveCount, 40u);
    EXPECT_EQ(s.header.CalibrationCurve[0], 300);
    EXPECT_EQ(s.rawCopy.size(), 320u * 256);
    EXPECT_TRUE(s.serialControl);
    EXPECT_EQ(opening.keyHelp, tv::core::appString(61233));
    EXPECT_EQ(s.palette, 2);
}

// With the folder gone, the defaults apply and no curve entries are loaded. A stored palette of 12
// still yields palette 2, and opening writes no settings file.
TEST_F(OpenCamera, MissingFilesLeaveDefaultsAndAZeroTable)
{
    QDir(m_app + "QA101").removeRecursively();
    m_settings.writeInt(tv::core::Store::Profile, "Setting", "VideoPalette", 12);
    const CameraOpening opening = open("QA101");
    ASSERT_EQ(opening.outcome, CameraOpening::Outcome::Opened);
    EXPECT_EQ(opening.setup.header.distance, 5);
    EXPECT_EQ(opening.setup.header.curveCount, 0u);
    EXPECT_EQ(opening.setup.palette, 2);
    EXPECT_FALSE(QFile::exists(m_app + "QA101/QA101-Set.ini"));
}

TEST_F(OpenCamera, LoadCurveSwitchesRangeCurveAndConverter)
{
    // The model is set up here without opening a device, so only the curve handling is exercised.
    CameraSetup s = setUpCameraModel(*findCameraModel("QA104"), m_app, m_settings);
    // A file that is not a curve is added so the listing below must leave it out.
    writeFile(m_app + "QA104/notes.txt", "not a curve");
    const CurveChoice choice = curveChoicesFor(s.curvePath);
    EXPECT_EQ(choice.names, QStringList({"irCur1.dat", "irCur2.dat", "irCur3.dat", "irCur4.dat"}));
    EXPECT_EQ(choice.selected, 0);
    // Choosing row 3 loads irCur4.dat. rangeIndex becomes 3 and the first curve value becomes 400,
    // the fixture's start for that file.
    EXPECT_EQ(applyCurveChoice(choice, 3, s.tableEntries, s.header, *s.converter),
              m_app + "QA104/irCur4.dat");
    EXPECT_EQ(s.header.rangeIndex, 3);
    EXPECT_EQ(s.header.CalibrationCurve[0], 400);
    EXPECT_DOUBLE_EQ(s.converter->CurveMin(), 40.0);
    // Row 4 does not exist, so the call returns an empty path and leaves rangeIndex at 3.
    EXPECT_TRUE(applyCurveChoice(choice, 4, 0, s.header, *s.converter).isEmpty());
    EXPECT_EQ(s.header.rangeIndex, 3);
}

} // namespace
