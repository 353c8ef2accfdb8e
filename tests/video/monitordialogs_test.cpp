// The unattended-monitoring windows of the live view: the alarm and auto
// capture settings, the track view with its settings and saved chart, and
// the analysis-data recorder window.

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/video/ui/alarmsettingdlg.h"
#include "thermavist/video/ui/analysisrecorderwnd.h"
#include "thermavist/video/ui/autocapturesetdlg.h"
#include "thermavist/video/ui/trackviewdlg.h"
#include "thermavist/video/ui/trackviewset.h"

#include "widget_lookup.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using tv::test::child;
using tv::test::saveShot;
using namespace tv::video;
using namespace tv::video::ui;

namespace {

ObjectReading areaReading(const char *name, float average)
{
    ObjectReading r;
    r.name = name;
    r.typeCode = tv::analysis::kRectangle;
    r.hasValue = true;
    r.minTemp = average - 2.0f;
    r.maxTemp = average + 2.0f;
    r.avgTemp = average;
    return r;
}

// The separate runs of red pixels (the curves drawn in red on black, smoothed
// at their edges) down one column of the chart.
int redRunsInColumn(const QImage &image, int x)
{
    int runs = 0;
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb pixel = image.pixel(x, y);
        const bool hit = qRed(pixel) > 150 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
        if (hit && !inside)
            ++runs;
        inside = hit;
    }
    return runs;
}

// Where TV_SAVE_SHOTS (a folder) asks the pictures of the windows to go.
QString shotPath(const char *name)
{
    return QDir(qEnvironmentVariable("TV_SAVE_SHOTS")).filePath(QLatin1String(name));
}

} // namespace

class MonitorDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void alarmSettingReadsBackCommaLimitsAndKeepsABadInterval();
    void autoCaptureSettingTakesDigitsOnlyAndNeedsACount();
    void trackViewDrawsEveryObjectAndForgetsDeletedOnes();
    void trackViewSavesARealJpegUnderTheNextFreeName();
    void trackViewSetReadsBackLimitsAndColours();
    void recorderShowsTheRowsSavesBothFilesAndAsksBeforeLosingThem();
};

void MonitorDialogsTest::alarmSettingReadsBackCommaLimitsAndKeepsABadInterval()
{
    AlarmSettings stored; // 100.0 / 0.0, 6 s
    // The stored limits 100.0 and 0.0 come back below with one decimal and a comma as separator,
    // whatever separator the user later types.
    CAlarmSettingDlg dialog(stored, true);
    auto *high = child<QLineEdit>(&dialog, "highLimit");
    auto *low = child<QLineEdit>(&dialog, "lowLimit");
    auto *interval = child<QLineEdit>(&dialog, "interval");
    QCOMPARE(high->text(), QStringLiteral("100,0"));
    QCOMPARE(low->text(), QStringLiteral("0,0"));
    high->setText(QStringLiteral("37,5"));
    // The two limits use different separators and both must parse: 37,5 gives 375 tenths, and
    // -5.25 gives -52.5 tenths, which the read truncates to -52 rather than rounding to -53.
    low->setText(QStringLiteral("-5.25"));
    // An interval of 0 does not make result() fail: the whole reading still comes back, with the
    // stored 6 seconds in place of the 0.
    interval->setText(QStringLiteral("0"));
    child<QCheckBox>(&dialog, "highEnabled")->setChecked(true);
    child<QCheckBox>(&dialog, "saveEnabled")->setChecked(true);
    saveShot(dialog, shotPath("alarm-setting.png"));
    // result() parses the current field texts on every call, so the later edits below change its
    // answer on the same dialog without reopening it.
    std::optional<AlarmSettings> read = dialog.result();
    QVERIFY(read);
    QCOMPARE(read->highLimit10, 375);
    QCOMPARE(read->lowLimit10, -52); // truncated towards zero
    QCOMPARE(read->saveInterval, 6); // a non-positive interval keeps the old one
    // lowEnabled was never touched here and reads back false; only the two boxes ticked above come
    // back enabled.
    QVERIFY(read->highEnabled && !read->lowEnabled && read->saveEnabled);
    interval->setText(QStringLiteral("12"));
    QCOMPARE(dialog.result()->saveInterval, 12);
    // A limit that is no number is refused rather than read as 0.0.
    high->setText(QStringLiteral("hot"));
    QVERIFY(!dialog.result());
}

void MonitorDialogsTest::autoCaptureSettingTakesDigitsOnlyAndNeedsACount()
{
    AutoCaptureSettings stored; // by time, 10 s, 30 frames
    CAutoCaptureSetDlg dialog(stored);
    auto *time = child<QLineEdit>(&dialog, "time");
    auto *frame = child<QLineEdit>(&dialog, "frame");
    // The OK button is fetched once and then checked after each edit, so the dialog must
    // re-evaluate it as the fields change.
    QPushButton *ok = child<QDialogButtonBox>(&dialog, "buttons")->button(QDialogButtonBox::Ok);
    QVERIFY(child<QRadioButton>(&dialog, "byTime")->isChecked());
    time->clear();
    // keyClicks types one character at a time, so the field's filter drops the letter, the minus
    // and the comma, and "125" is what remains.
    QTest::keyClicks(time, QStringLiteral("1a-2,5"));
    QCOMPARE(time->text(), QStringLiteral("125"));
    child<QRadioButton>(&dialog, "byFrames")->setChecked(true);
    frame->clear();
    QVERIFY(!ok->isEnabled()); // an empty count would never capture
    // A lone 0 is refused as well: the count has to be positive, not merely present.
    QTest::keyClicks(frame, QStringLiteral("0"));
    QVERIFY(!ok->isEnabled());
    // These digits follow the 0 already in the field; the count still reads back as 45 and OK
    // turns on.
    QTest::keyClicks(frame, QStringLiteral("45"));
    QVERIFY(ok->isEnabled());
    saveShot(dialog, shotPath("auto-capture-setting.png"));
    // The time field keeps its 125 although frame mode is chosen; result() returns both values
    // together with the mode.
    const AutoCaptureSettings read = dialog.result();
    QCOMPARE(read.type, int(AutoCaptureSettings::ByFrames));
    QCOMPARE(read.time, 125);
    QCOMPARE(read.frame, 45);
}

void MonitorDialogsTest::trackViewDrawsEveryObjectAndForgetsDeletedOnes()
{
    QTemporaryDir dir;
    // The history keeps five samples per object, which is why the five updates below push out
    // every starting zero.
    CTrackViewDlg track(5, 0, false, dir.path());
    // settings() hands out a reference, so these edits, and the switch to a following range
    // further down, act on the live view with no further call.
    TrackViewSettings &s = track.history().settings();
    s.fixedRange = true;
    s.upper = 40.0;
    s.lower = 0.0;
    // A black background and pure red curves are exactly what redRunsInColumn's colour test picks
    // out.
    s.background = 0x000000;
    s.curve = 0xff0000;
    const std::vector<ObjectReading> both{areaReading("R1", 30.0f), areaReading("R2", 10.0f)};
    for (int i = 0; i < 5; ++i) // the five zeros a new history starts with are pushed out
        track.updateTrack(both, 400, 0, i * 200);
    const QSize size(400, 240);
    const int column = size.width() / 3; // left of the names at the curves' ends
    // On a 0 to 40 axis, R1 at 30 and R2 at 10 sit at different heights, so the column crosses two
    // separate curves.
    QCOMPARE(redRunsInColumn(track.chartImage(size), column), 2);
    // R2 deleted: its history goes at the next update, and with it its curve.
    track.updateTrack({areaReading("R1", 30.0f)}, 400, 0, 1200);
    QCOMPARE(int(track.history().curves().size()), 1);
    QCOMPARE(redRunsInColumn(track.chartImage(size), column), 1);
    // With the range following the frame, the limits are the frame's.
    s.fixedRange = false;
    // 355 and 201 tenths become 35.5 and 20.1, and they are written into the same settings object
    // s that the test holds.
    track.updateTrack({areaReading("R1", 30.0f)}, 355, 201, 1400);
    QCOMPARE(s.upper, 35.5);
    QCOMPARE(s.lower, 20.1);
}

void MonitorDialogsTest::trackViewSavesARealJpegUnderTheNextFreeName()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Capture")); // made when missing
    // Ten samples per object, kept over a folder that does not exist yet; the first save has to
    // create it.
    CTrackViewDlg track(10, 0, false, folder);
    track.resize(320, 200);
    track.updateTrack({areaReading("R1", 25.0f)}, 300, 200, 0);
    QStringList messages;
    // The save reports go to this collector instead of being shown to the user.
    track.showMessage = [&](const QString &text) { messages << text; };
    // The first F11 saves CAP-0.JPG; because that name then exists, the second moves on to
    // CAP-1.JPG.
    QTest::keyClick(&track, Qt::Key_F11);
    QTest::keyClick(&track, Qt::Key_F11);
    const QString first = QDir(folder).filePath(QStringLiteral("CAP-0.JPG"));
    const QString second = QDir(folder).filePath(QStringLiteral("CAP-1.JPG"));
    // Each save reports string 61225 with its %s replaced by the full path, one message per save
    // and in save order.
    QCOMPARE(messages, (QStringList{tv::core::appString(61225).replace(QStringLiteral("%s"), first),
                                    tv::core::appString(61225).replace(QStringLiteral("%s"), second)}));
    QImageReader reader(first);
    QCOMPARE(reader.format(), QByteArray("jpeg")); // by its bytes, not by its name
    const QImage picture = reader.read();
    // The picture takes the window's own size, as set by resize above.
    QCOMPARE(picture.size(), QSize(320, 200));
    QVERIFY(QFile::exists(second));
}

void MonitorDialogsTest::trackViewSetReadsBackLimitsAndColours()
{
    TrackViewSettings stored;
    stored.upper = 120.5;
    stored.lower = -20.0;
    stored.background = 0x102030;
    stored.curve = 0x00ff00;
    CTrackViewSet dialog(stored, true);
    auto *upper = child<QLineEdit>(&dialog, "upper");
    // As in the alarm dialog, limits show with one decimal and a comma, the negative lower one
    // included.
    QCOMPARE(upper->text(), QStringLiteral("120,5"));
    QCOMPARE(child<QLineEdit>(&dialog, "lower")->text(), QStringLiteral("-20,0"));
    upper->setText(QStringLiteral("37,5"));
    // The colour is read back packed as 0xRRGGBB, so 255, 128, 0 becomes 0xff8000; the untouched
    // background passes through unchanged.
    child<ColorButton>(&dialog, "curve")->setColor(QColor(0xff, 0x80, 0x00));
    child<QCheckBox>(&dialog, "fixedRange")->setChecked(true);
    saveShot(dialog, shotPath("track-view-setting.png"));
    const std::optional<TrackViewSettings> read = dialog.result();
    QVERIFY(read);
    QCOMPARE(read->upper, 37.5);
    QCOMPARE(read->lower, -20.0);
    QCOMPARE(read->background, 0x102030u);
    QCOMPARE(read->curve, 0xff8000u);
    QVERIFY(read->fixedRange);
    QCOMPARE(ColorButton::gridColors().size() % 5, 0); // whole rows of five
    // A limit that is not a number empties the whole result instead of keeping the stored 120.5.
    upper->setText(QStringLiteral("warm"));
    QVERIFY(!dialog.result());
}

void MonitorDialogsTest::recorderShowsTheRowsSavesBothFilesAndAsksBeforeLosingThem()
{
    QTemporaryDir dir;
    CAnalysisRecorderWnd window(dir.path());
    AnalysisRecording recording;
    const std::vector<ObjectReading> objects{areaReading("R1", 30.0f), areaReading("R2", 10.0f)};
    // The recording writes into window.table(), the same table the window shows and later saves.
    recording.open(window.table(), objects, dir.path(), QStringLiteral("English"));
    QSignalSpy starts(&window, &CAnalysisRecorderWnd::startRecording);
    QSignalSpy stops(&window, &CAnalysisRecorderWnd::stopRecording);
    child<QRadioButton>(&window, "byTime")->setChecked(true);
    child<QSpinBox>(&window, "value")->setValue(2);
    // Start only asks: the window emits startRecording with the spin value and the by-time mode
    // code, 1; the test then starts the recording itself and reports it with setRecording.
    QTest::mouseClick(child<QPushButton>(&window, "start"), Qt::LeftButton);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts[0], (QList<QVariant>{2, 1}));
    // Two seconds at 25 frames per second give the 50-tick interval behind the writes counted
    // below.
    std::int64_t frame = recording.start(2, 1, 25);
    window.setRecording(true);
    QVERIFY(!child<QPushButton>(&window, "start")->isEnabled());
    // The window is shown because tick is passed window.isVisible() and records nothing while it
    // is hidden.
    window.show();
    // rowsAdded is called only on ticks where tick reports a write, so the view refreshes once per
    // row set.
    for (std::int64_t tick = 1; tick <= 200; ++tick, ++frame)
        if (recording.tick(tick, frame, window.isVisible(), objects, false, window.table()))
            window.rowsAdded();
    // Every 50 ticks one row set of two objects: ticks 50, 100, 150, 200.
    QTableView *rows = child<QTableView>(&window, "rows");
    // Four writes of two objects each make eight rows; column 1 holds the object, column 2 the
    // type name and column 5 the third value, the average.
    QCOMPARE(rows->model()->rowCount(), 8);
    QCOMPARE(rows->model()->index(0, 1).data().toString(), QStringLiteral("R1"));
    QCOMPARE(rows->model()->index(0, 2).data().toString(), QStringLiteral("Rect"));
    QCOMPARE(rows->model()->index(0, 5).data().toString(), QStringLiteral("30.0"));
    saveShot(window, shotPath("analysis-recorder.png"));

    // Closing with unsaved rows asks; Cancel keeps the window and its recording.
    int asked = 0;
    window.askUnsaved = [&] {
        ++asked;
        return asked == 1 ? CAnalysisRecorderWnd::CloseAnswer::Cancel
                          : CAnalysisRecorderWnd::CloseAnswer::Save;
    };
    // Cancel keeps the window open and emits no stopRecording.
    window.close();
    QVERIFY(window.isVisible());
    QCOMPARE(stops.size(), 0);
    // On the second close, Save is answered: the window closes, stops the recording exactly once
    // and leaves no unsaved rows.
    window.close();
    QVERIFY(!window.isVisible());
    QCOMPARE(stops.size(), 1);
    QVERIFY(!window.unsavedRows());
    // Saving writes one CSV file and one workbook, both named AnalyseData-*, into the folder the
    // window was given.
    const QStringList csv = QDir(dir.path()).entryList({QStringLiteral("AnalyseData-*.csv")});
    const QStringList xlsx = QDir(dir.path()).entryList({QStringLiteral("AnalyseData-*.xlsx")});
    QCOMPARE(csv.size(), 1);
    QCOMPARE(xlsx.size(), 1);
    QFile saved(QDir(dir.path()).filePath(csv.first()));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The file's bytes equal the table's csv() text exactly.
    QCOMPARE(saved.readAll(), window.table().csv());
}

QTEST_MAIN(MonitorDialogsTest)
#include "monitordialogs_test.moc"
