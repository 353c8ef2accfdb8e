// Analysis-data recording: the rows sent for each object, the pace the view
// sends them at, and the table saved as CSV and as a workbook.

#include "thermavist/video/analysisrecorder.h"

#include "worksheet_reader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace tv::video;

// Chosen to test rounding: 20.04 and 35.56 print as 20.0 and 35.6, 27.5 stays as it is, and a
// ratio of 537 shows as 53.7%.
ObjectReading reading(const char *name, int type)
{
    ObjectReading r;
    r.name = name;
    r.typeCode = type;
    r.hasValue = true;
    r.minTemp = 20.04f;
    r.maxTemp = 35.56f;
    r.avgTemp = 27.5f;
    r.spotTemp = 31.25f; // exact in binary: "%.1f" takes the even digit
    r.tempA = 40.0f;
    r.tempB = 25.5f;
    r.delta = 14.5f;
    r.ratio = 537;
    return r;
}

TEST(AnalysisRecorder, TypeAndLanguageNames)
{
    // Codes 0 and 8 lie on either side of the known types and give empty names, so a code outside
    // 1 to 7 carries no type.
    const char *types[] = {"", "Point", "Rect", "Circle", "Line", "Polygon", "DeltaTwo", "Combination", ""};
    for (int code = 0; code <= 8; ++code)
        EXPECT_EQ(recorderTypeName(code), types[code]) << code;
    EXPECT_EQ(recorderLanguageName(2052), "Chinese");
    EXPECT_EQ(recorderLanguageName(1028), "ChineseTrad");
    // Codes with no entry of their own, here 0 and 9999, fall back to English.
    EXPECT_EQ(recorderLanguageName(0), "English");
    EXPECT_EQ(recorderLanguageName(1040), "Italia");
    EXPECT_EQ(recorderLanguageName(2070), "Portugal");
    EXPECT_EQ(recorderLanguageName(1049), "Russian");
    EXPECT_EQ(recorderLanguageName(9999), "English");
}

TEST(AnalysisRecorder, ValueTexts)
{
    using V = std::array<QString, 4>;
    // The first four value texts are copied into one array so that each case compares in a single
    // EXPECT.
    auto values = [](const ObjectReading &r, bool comma) {
        const RecorderValues v = recorderValues(r, comma);
        return V{v.values[0], v.values[1], v.values[2], v.values[3]};
    };
    // Every area kind (Rect, Circle, Line, Polygon, Combination) gives minimum, maximum, average
    // and a fixed "0".
    for (int area : {2, 3, 4, 5, 7})
        EXPECT_EQ(values(reading("A", area), false), (V{"20.0", "35.6", "27.5", "0"})) << area;
    EXPECT_EQ(values(reading("A", 2), true), (V{"20,0", "35,6", "27,5", "0"}));
    // A point fills the third value with its spot temperature; the first is "0" and the second and
    // fourth are empty.
    EXPECT_EQ(values(reading("P", 1), false), (V{"0", "", "31.2", ""}));
    EXPECT_EQ(values(reading("P", 1), true), (V{"0", "", "31,2", ""}));
    // A pair of code 6 gives its two temperatures, their difference, and the ratio 537 as 53.7
    // percent.
    EXPECT_EQ(values(reading("D", 6), false), (V{"40.0", "25.5", "14.5", "53.7%"}));
    EXPECT_EQ(values(reading("D", 6), true), (V{"40,0", "25,5", "14,5", "53,7%"}));
}

// A recorder opened over two objects.
struct Session {
    AnalysisRecording recording;
    AnalysisTable table;
    std::vector<ObjectReading> objects{reading("P1", 1), reading("R1", 2)};
};

TEST(AnalysisRecorder, ByTimeWritesAtMostOnceAnIntervalAndNotWhileTheFrameStandsStill)
{
    Session run;
    run.recording.open(run.table, run.objects, "/tmp/capture", "English");
    EXPECT_FALSE(run.recording.recording());
    // Mode 1 is by time: 2 seconds times 25 gives the 50-tick interval, with no frame distance and
    // no last row yet (both -1); the frame count starts at 1.
    std::int64_t frame = run.recording.start(2, 1, 25);
    EXPECT_EQ(frame, 1);
    EXPECT_EQ(run.recording.interval(), 50);
    EXPECT_EQ(run.recording.frameDistance(), -1);
    EXPECT_EQ(run.recording.lastRowFrame(), -1);

    std::vector<std::int64_t> writtenAt;
    for (std::int64_t tick = 1; tick <= 400; ++tick) {
        // The frame moves on every tick, except from tick 120 to 260.
        if (tick < 120 || tick > 260)
            ++frame;
        if (run.recording.tick(tick, frame, true, run.objects, false, run.table))
            writtenAt.push_back(tick);
    }
    // Tick 1 takes frame 2 as the last row; ticks 50 and 100 write frames 51
    // and 101; tick 150 writes frame 120, where the film stands until tick 260,
    // so ticks 200 and 250 write nothing; then frames 160, 210 and 260.
    EXPECT_EQ(writtenAt, (std::vector<std::int64_t>{50, 100, 150, 300, 350, 400}));
    // Each write ends one frame in the table and adds one row per object, so six writes make 6 x 2
    // = 12 rows.
    ASSERT_EQ(run.table.endedFrames().size(), 6u);
    EXPECT_EQ(run.table.endedFrames()[0], 51);
    EXPECT_EQ(run.table.endedFrames()[2], 120);
    EXPECT_EQ(run.table.endedFrames()[3], 160);
    ASSERT_EQ(run.table.rows().size(), 12u);
    EXPECT_EQ(run.table.rows()[0].object, "P1");
    EXPECT_EQ(run.table.rows()[1].object, "R1");
    EXPECT_EQ(run.table.rows()[1].type, "Rect");
    EXPECT_EQ(run.table.rows()[1].frame, 51);
}

TEST(AnalysisRecorder, ByFramesNeedsTheFrameDistanceAndFollowsAWindBack)
{
    Session run;
    run.recording.open(run.table, run.objects, "/tmp/capture", "English");
    // Mode 0 is by frames: both the interval and the frame distance are the value 10, and the rate
    // of 25 plays no part.
    run.recording.start(10, 0, 25);
    EXPECT_EQ(run.recording.interval(), 10);
    EXPECT_EQ(run.recording.frameDistance(), 10);

    // A played film whose frame moves every other tick, then is wound back.
    auto frameAt = [](std::int64_t tick) { return tick <= 60 ? 1 + tick / 2 : 5 + (tick - 60) / 2; };
    std::vector<std::int64_t> framesWritten;
    for (std::int64_t tick = 1; tick <= 100; ++tick)
        if (run.recording.tick(tick, frameAt(tick), true, run.objects, false, run.table))
            framesWritten.push_back(run.recording.lastRowFrame());
    // Last row 1 from tick 1; tick 20 sees frame 11 (>= 1 + 10), tick 40 frame 21,
    // tick 60 frame 31; tick 70 sees frame 10, below 31: the last row becomes 10,
    // nothing written; tick 80 frame 15 (< 20), tick 90 frame 20: written.
    EXPECT_EQ(framesWritten, (std::vector<std::int64_t>{11, 21, 31, 20}));
}

TEST(AnalysisRecorder, NothingWhileHiddenOrStoppedAndLateObjectsStillSendRows)
{
    Session run;
    run.recording.open(run.table, run.objects, "/tmp/capture", "German");
    EXPECT_EQ(run.table.folder(), "/tmp/capture");
    EXPECT_EQ(run.table.language(), "German");
    EXPECT_TRUE(run.table.isRegistered("P1"));
    run.recording.start(1, 1, 25);
    // Hidden: not even the last row is taken.
    EXPECT_FALSE(run.recording.tick(25, 7, false, run.objects, false, run.table));
    EXPECT_EQ(run.recording.lastRowFrame(), -1);
    // The first visible tick only takes frame 7 as the last row and writes nothing.
    EXPECT_FALSE(run.recording.tick(26, 7, true, run.objects, false, run.table));
    EXPECT_EQ(run.recording.lastRowFrame(), 7);
    // An object added after the recorder opened: not registered, its rows still come.
    run.objects.push_back(reading("D1", 6));
    // Tick 50 is 2 x 25 and the frame has moved from 7 to 8, so a row set is written; the fifth
    // argument is true, and the ratio reads 53,7%, so that argument selects the decimal comma.
    EXPECT_TRUE(run.recording.tick(50, 8, true, run.objects, true, run.table));
    EXPECT_FALSE(run.table.isRegistered("D1"));
    ASSERT_EQ(run.table.rows().size(), 3u);
    EXPECT_EQ(run.table.rows()[2].object, "D1");
    // An object that was never registered gets an empty type name.
    EXPECT_EQ(run.table.rows()[2].type, "");
    EXPECT_EQ(run.table.rows()[2].values[3], "53,7%");
    // A last row of 0 (frame numbers not counted) blocks writing.
    AnalysisRecording zero;
    AnalysisTable table;
    // By frames with a value of 1 the interval is a single tick, so only the zero last row keeps
    // both of these ticks from writing.
    zero.start(1, 0, 25);
    EXPECT_FALSE(zero.tick(1, 0, true, run.objects, false, table));
    EXPECT_FALSE(zero.tick(2, 5, true, run.objects, false, table));

    // stop returns -1 and clears the folder and language, but leaves the rows in place.
    EXPECT_EQ(run.recording.stop(run.table), -1);
    EXPECT_FALSE(run.recording.recording());
    EXPECT_EQ(run.table.folder(), "");
    EXPECT_EQ(run.table.language(), "");
    EXPECT_EQ(run.table.rows().size(), 3u); // kept for saving
    // Once stopped, a visible tick on a moved frame writes nothing.
    EXPECT_FALSE(run.recording.tick(100, 50, true, run.objects, false, run.table));
}

// Splits CRLF lines of quoted CSV back into fields.
std::vector<std::vector<QString>> parseCsv(const QByteArray &bytes)
{
    // Starts with one empty line so that the first field always has a line to go into.
    std::vector<std::vector<QString>> lines(1);
    QByteArray field;
    bool quoted = false;
    auto endField = [&] {
        lines.back().push_back(QString::fromUtf8(field));
        field.clear();
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one literal quote and a single quote ends
            // the quoted part.
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"')
                field += bytes[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++i;
            endField();
            lines.emplace_back();
        } else {
            field += c;
        }
    }
    // A file that ends with CRLF leaves an empty line at the end, and that line is dropped.
    if (lines.back().empty())
        lines.pop_back();
    return lines;
}

AnalysisTable sampleTable()
{
    AnalysisTable table;
    table.reset("/tmp/capture", "English");
    table.registerObject(1, "P1", "Point");
    // The quotes and the comma in this name force quoting and quote doubling in the CSV.
    table.registerObject(1, "Area \"north\", left", "Rect");
    // Arguments are the object, four value texts and the frame; frame 12 gets both objects and
    // frame 37 only P1.
    table.addRow("P1", "0", "", "31,2", "", 12);
    table.addRow("Area \"north\", left", "20,0", "35,6", "27,5", "0", 12);
    table.endFrame(12);
    table.addRow("P1", "0", "", "-4.5", "", 37);
    table.endFrame(37);
    return table;
}

TEST(AnalysisRecorder, CsvRoundTrip)
{
    QTemporaryDir dir;
    const AnalysisTable table = sampleTable();
    const QDateTime t(QDate(2024, 1, 2), QTime(3, 4, 5));
    // The "new" subfolder does not exist yet and is created; the file name comes from the
    // timestamp.
    const auto first = table.saveCsv(dir.path() + "/new", t);
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(*first, dir.path() + "/new/AnalyseData-2024-01-02 03.04.05.csv");
    // A second save with the same timestamp does not overwrite the first but takes the " (2)"
    // name.
    const auto second = table.saveCsv(dir.path() + "/new", t);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, dir.path() + "/new/AnalyseData-2024-01-02 03.04.05 (2).csv");

    QFile file(*first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("Frame,Object,Type,Value1,Value2,Value3,Value4\r\n"));
    const auto lines = parseCsv(bytes);
    // The header line plus three rows.
    ASSERT_EQ(lines.size(), 4u);
    using L = std::vector<QString>;
    EXPECT_EQ(lines[1], (L{"12", "P1", "Point", "0", "", "31,2", ""}));
    EXPECT_EQ(lines[2], (L{"12", "Area \"north\", left", "Rect", "20,0", "35,6", "27,5", "0"}));
    EXPECT_EQ(lines[3], (L{"37", "P1", "Point", "0", "", "-4.5", ""}));
}

TEST(AnalysisRecorder, WorkbookCellsReadBack)
{
    QTemporaryDir dir;
    const auto path = sampleTable().saveXlsx(dir.path(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    ASSERT_TRUE(path) << path.error();
    EXPECT_EQ(QFileInfo(*path).fileName(), "AnalyseData-2024-01-02 03.04.05.xlsx");
    const auto cells = tv::test::readWorksheet(*path);
    ASSERT_TRUE(cells);
    auto at = [&](int row, int column) {
        const auto it = cells->find({row, column});
        return it == cells->end() ? std::string("<none>") : it->second;
    };
    EXPECT_EQ(at(1, 1), "Frame");
    EXPECT_EQ(at(1, 7), "Value4");
    EXPECT_EQ(at(2, 1), "12");
    EXPECT_EQ(at(2, 2), "P1");
    EXPECT_EQ(at(2, 3), "Point");
    EXPECT_EQ(at(2, 5), "<none>"); // an empty field stays an empty cell
    EXPECT_EQ(at(2, 6), "31,2");
    EXPECT_EQ(at(3, 2), "Area \"north\", left");
    EXPECT_EQ(at(3, 4), "20,0");
    EXPECT_EQ(at(4, 1), "37");
    EXPECT_EQ(at(4, 6), "-4.5");
    // Nothing is written below the three data rows.
    EXPECT_EQ(at(5, 1), "<none>");
}

TEST(AnalysisRecorder, AFailedSaveLeavesNothing)
{
    QTemporaryDir dir;
    // A plain file named "file" sits where the folder would have to go, so creating file/sub must
    // fail.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto result = sampleTable().saveCsv(dir.filePath("file/sub"), QDateTime::currentDateTime());
    EXPECT_FALSE(result);
    // The failure carries a message that is not empty.
    EXPECT_FALSE(result.error().empty());
}

} // namespace
