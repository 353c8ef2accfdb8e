// The image chart's dialog and chart window under the offscreen platform:
// the lists, the database merge, the chart and its picture.

#include "synthetic_frames.h"
#include "widget_lookup.h"

#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/formats/documentformats.h"
#include "thermavist/formats/iri.h"
#include "thermavist/report/chartdatabase.h"
#include "thermavist/report/chartexport.h"
#include "thermavist/report/ui/imagechartdlg.h"
#include "thermavist/report/ui/imagechartwindow.h"
#include "thermavist/report/ui/trendchart.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QXYSeries>
#include <QtTest>

using namespace tv;
using namespace tv::report;
using namespace tv::report::ui;
using tv::test::child;
using tv::test::saveShot;

namespace {

// Builds one chart image record from plain C strings, converting each through QLatin1String, so
// callers must pass Latin-1 text.
ChartImage image(const char *label, const char *path, const char *time)
{
    ChartImage i;
    i.label = QLatin1String(label);
    i.path = QLatin1String(path);
    i.captureTime = QLatin1String(time);
    return i;
}

// A measured spot record of kind 1 with a single value, which the dialog lists as one series.
ChartObject spot(const char *name, float value)
{
    ChartObject o;
    o.name = name;
    o.kind = 1;
    o.measured = true;
    o.value = value;
    return o;
}

// A measured area record of kind 2 whose value field holds the average, with maximum and minimum
// beside it; the dialog charts it as three series: Avg, Min and Max.
ChartObject area(const char *name, float average, float maximum, float minimum)
{
    ChartObject o;
    o.name = name;
    o.kind = 2;
    o.measured = true;
    o.value = average;
    o.maximum = maximum;
    o.minimum = minimum;
    return o;
}

// Three images, a spot S1 and a rectangle R1 in each.
ImageChartCollection threeImages()
{
    ImageChartCollection chart;
    const char *labels[] = {"a.IRI", "b.IRI", "c.IRI"};
    const char *paths[] = {"/d/a.IRI", "/d/b.IRI", "/d/c.IRI"};
    const char *times[] = {"2024-03-01 10:00:00", "2024-03-01 10:05:00", "2024-03-01 10:10:00"};
    // Image i gets S1 = 21.3 + i and R1 average 30 + i with fixed max 45 and min -3, so b (i = 1)
    // carries S1 22.3 and R1 average 31, the numbers the later checks expect.
    for (int i = 0; i < 3; ++i)
        chart.addImage(image(labels[i], paths[i], times[i]),
                       {spot("S1", 21.3f + float(i)), area("R1", 30.0f + float(i), 45.0f, -3.0f)});
    return chart;
}

// Collects the visible row texts of a list widget in row order, for comparing against an expected
// QStringList.
QStringList rows(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Labels of the collection's images in stored order, to check the model apart from the list
// widget.
QStringList labels(const ImageChartCollection &chart)
{
    QStringList texts;
    for (const ChartImage &i : chart.images())
        texts << i.label;
    return texts;
}

// What the dialog asked or told, answered with `answer`.
struct Prompts {
    // Every text the dialog prompted with, appended in call order, so a check can count prompts
    // and read the latest one.
    QStringList texts;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    void attach(CImageChartDlg &dialog)
    {
        // The lambda captures this, so the Prompts object must stay alive for as long as the
        // dialog may still prompt; every prompt gets the current answer.
        dialog.prompt = [this](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
            texts << text;
            return answer;
        };
    }
};

// Compares red, green and blue separately and ignores alpha; with a tolerance of 24, (100,100,100)
// matches (120,90,110) but not (130,100,100).
bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// How many columns of the picture (inside `area`) hold the colour: a curve
// across the chart covers most of them, a legend marker a dozen.
int columnsWithColour(const QImage &picture, QColor colour, QRect area = {})
{
    // Converting to RGB32 first lets pixel() return comparable values whatever format the picture
    // was rendered in.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // A null rectangle means the whole picture.
    if (area.isNull())
        area = rgb.rect();
    // Clipping to the picture keeps pixel() within bounds when the given plot area reaches past
    // the image edge.
    area &= rgb.rect();
    int columns = 0;
    // Each column counts at most once: the scan of a column stops at its first matching pixel.
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (near(rgb.pixel(x, y), colour.rgb(), 24)) {
                ++columns;
                break;
            }
    return columns;
}

// Three series across an hour; the third stays flat.
TrendChart threeSeriesTrend()
{
    // Series 0 runs 20..26, series 1 runs 30..36, and series 2 stays at 45, which equals yMax, so
    // the flat curve lies on the top edge of the plot.
    TrendChart trend;
    trend.timeFormat = QStringLiteral("hh:mm:ss");
    // Milliseconds since the epoch as a double, the unit used for the x range and the point
    // positions.
    const double start = double(QDateTime(QDate(2024, 3, 1), QTime(10, 0)).toMSecsSinceEpoch());
    const char *names[] = {"DataS1", "DataR1-Avg", "DataR1-Max"};
    for (int s = 0; s < 3; ++s) {
        TrendSeries series{QLatin1String(names[s]), {}};
        for (int i = 0; i <= 6; ++i)
            series.points.push_back(
                {QStringLiteral("%1.IRI").arg(i), start + i * 600'000.0, s == 2 ? 45.0 : 20.0 + s * 10 + i});
        trend.series.push_back(series);
    }
    trend.xMin = start;
    trend.xMax = start + 3'600'000.0;
    trend.yMin = 20.0;
    trend.yMax = 45.0;
    // Tick positions come from niceTimeTicks over the same x range, with 8 as its count argument.
    trend.timeTicks = niceTimeTicks(trend.xMin, trend.xMax, 8);
    return trend;
}

// A 40 × 30 IRI image: AD `cold` with a hot patch of `hot` at the top left,
// a spot S1, a rectangle R1 over the patch's edge and a two-point D1.
void writeImage(const QString &file, const char *time, int cold, int hot)
{
    formats::IriImage iri;
    iri.directory = formats::IriDirectory::fresh13();
    iri.header = test::neutralHeader("QB202", test::linearCurve(4096, -400, 1), 40, 30);
    iri.header.ReferenceTemp = 200;
    // Copies exactly 19 characters with no terminator, so time must hold at least 19 characters,
    // the length of "yyyy-MM-dd hh:mm:ss".
    std::copy(time, time + 19, iri.header.captureTime.begin());
    // Pixels with x < 20 and y < 15 take hot; the rest take cold + x, so with cold = 150 the
    // background rises from 150 at x = 0 to 189 at x = 39.
    iri.pixels = test::makePixels(40, 30, [&](int x, int y) { return x < 20 && y < 15 ? hot : cold + x; });
    formats::SpotRecord s;
    s.common.setName("S1");
    s.position = {30, 20};
    formats::BoxRecord box;
    box.common.setName("R1");
    box.left = 10;
    box.top = 5;
    box.right = 30;
    box.bottom = 25;
    formats::DeltaTwoRecord delta;
    delta.common.setName("D1");
    delta.a = {2, 2};
    delta.b = {35, 25};
    iri.objects = {{formats::ObjectType::Spot, 1, s},
                   {formats::ObjectType::Rectangle, 1, box},
                   {formats::ObjectType::DeltaTwo, 1, delta}};
    // A failing QVERIFY here records the failure and returns only from this helper; the calling
    // test keeps running.
    QVERIFY(formats::writeIriFile(file, iri).ok());
}

QStringList chartDataFiles()
{
    // Names of the OX_*.ini files in the system temporary folder, listed before and after a chart
    // is built to see whether a data file was left behind.
    return QDir::temp().entryList({QStringLiteral("OX_*.ini")}, QDir::Files);
}

} // namespace

class ImageChartDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Registers the document formats on the shared io before any test reads or writes IRI files
    // through the dialog or a document.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        formats::registerDocumentFormats(*m_io, analysis::measuringObjectFactory());
    }

    void moveUpDownAndRemoveKeepTheObjectsWithTheirImages()
    {
        CImageChartDlg dialog({});
        dialog.setCollection(threeImages());
        QListWidget *images = dialog.imageList();
        QListWidget *objects = dialog.objectList();
        QCOMPARE(rows(images), (QStringList{"a.IRI", "b.IRI", "c.IRI"}));
        // Six object rows, two per image, listed image by image, so row 2 is b's S1.
        QCOMPARE(objects->count(), 6);
        QCOMPARE(objects->item(2)->text(), QStringLiteral("S1  (b.IRI)"));
        // An area row's tooltip names the three series it contributes.
        QCOMPARE(objects->item(3)->toolTip(), QStringLiteral("DataR1-Avg, DataR1-Min, DataR1-Max"));

        dialog.setCurrentImage(0);
        // The first image is selected, so moving it up leaves the order unchanged.
        child<QToolButton>(&dialog, "moveUp")->click(); // nothing above the first
        QCOMPARE(labels(dialog.collection()), (QStringList{"a.IRI", "b.IRI", "c.IRI"}));
        child<QToolButton>(&dialog, "moveDown")->click();
        QCOMPARE(labels(dialog.collection()), (QStringList{"b.IRI", "a.IRI", "c.IRI"}));
        QCOMPARE(rows(images), (QStringList{"b.IRI", "a.IRI", "c.IRI"}));
        QCOMPARE(dialog.currentImage(), 1); // the selection moves with the image
        // The objects follow their images' order.
        QCOMPARE(objects->item(0)->text(), QStringLiteral("S1  (b.IRI)"));
        child<QToolButton>(&dialog, "moveDown")->click();
        QCOMPARE(labels(dialog.collection()), (QStringList{"b.IRI", "c.IRI", "a.IRI"}));
        // The image is already last, so the order stays b, c, a and the selection stays on row 2.
        child<QToolButton>(&dialog, "moveDown")->click(); // nothing below the last
        QCOMPARE(dialog.currentImage(), 2);
        child<QToolButton>(&dialog, "moveUp")->click();
        QCOMPARE(labels(dialog.collection()), (QStringList{"b.IRI", "a.IRI", "c.IRI"}));
        QCOMPARE(dialog.currentImage(), 1);

        // Remove "a": its two object records go with it, the others stay.
        const std::uint32_t removed = dialog.collection().images()[1].id;
        child<QToolButton>(&dialog, "remove")->click();
        QCOMPARE(rows(images), (QStringList{"b.IRI", "c.IRI"}));
        // Two images remain with two objects each.
        QCOMPARE(dialog.collection().objects().size(), std::size_t(4));
        for (const ChartObject &object : dialog.collection().objects())
            QVERIFY(object.imageId != removed);
        QCOMPARE(rows(objects), (QStringList{"S1  (b.IRI)", "R1  (b.IRI)", "S1  (c.IRI)", "R1  (c.IRI)"}));

        // The check boxes are the records' check states.
        images->item(0)->setCheckState(Qt::Unchecked);
        // Unchecking the list item writes through to the image record's checked flag.
        QVERIFY(!dialog.collection().images()[0].checked);
        // Only c is checked, and its S1 (one series) and R1 (Avg, Min, Max) give 1 + 3 = 4 series.
        QCOMPARE(child<QLabel>(&dialog, "summary")->text(),
                 QStringLiteral("1 of 2 images checked, 4 series"));
        objects->item(3)->setCheckState(Qt::Unchecked); // R1 of c
        // With c's R1 unchecked, only its S1 is left: 1 series.
        QCOMPARE(child<QLabel>(&dialog, "summary")->text(),
                 QStringLiteral("1 of 2 images checked, 1 series"));
        const auto unchecked =
            std::count_if(dialog.collection().objects().begin(), dialog.collection().objects().end(),
                          [](const ChartObject &o) { return !o.checked; });
        QCOMPARE(unchecked, 1);

        child<QPushButton>(&dialog, "clearAll")->click();
        QCOMPARE(images->count(), 0);
        QCOMPARE(objects->count(), 0);
        QVERIFY(dialog.collection().empty());
        // Nothing selected: the buttons do nothing.
        child<QToolButton>(&dialog, "remove")->click();
        child<QToolButton>(&dialog, "moveUp")->click();
        QVERIFY(dialog.collection().empty());
    }

    void openingADatabaseIntoAListAnsweredNoKeepsTheEntries()
    {
        // The file: b (with other values than the dialog's b) and a new d.
        ImageChartCollection file;
        // The file's b holds S1 = 99, unlike the dialog's 22.3, so the check can tell which copy
        // survives a merge.
        file.addImage(image("b.IRI", "/d/b.IRI", "2024-03-01 10:05:00"), {spot("S1", 99.0f)});
        file.addImage(image("d.IRI", "/d/d.IRI", "2024-03-01 10:15:00"),
                      {spot("S1", 40.0f), spot("S2", 41.0f)});
        file.setText("kept by the file");
        const QString path = m_dir.filePath(QStringLiteral("merge.IRD"));
        QVERIFY(saveChartDatabase(path, file).ok());

        CImageChartDlg dialog({});
        Prompts prompts;
        prompts.attach(dialog);
        ImageChartCollection listed = threeImages();
        // Removing index 2 leaves a and b in the dialog.
        listed.removeImage(2); // a and b
        dialog.setCollection(listed);

        prompts.answer = QMessageBox::No;
        // The callback receives true for a save and false for an open; here only an open yields a
        // path.
        dialog.askDatabasePath = [&](bool save) { return save ? QString() : path; };
        child<QPushButton>(&dialog, "openFile")->click();
        // Answering No makes exactly one prompt, whose text is the application string 61241.
        QCOMPARE(prompts.texts, QStringList{core::appString(61241)});
        // The merge keeps a and b and appends only d, so b is not listed twice.
        QCOMPARE(rows(dialog.imageList()), (QStringList{"a.IRI", "b.IRI", "d.IRI"}));
        // b keeps the values it had; d comes with its two objects.
        const ChartImage &b = dialog.collection().images()[1];
        // b keeps the dialog's value 22.3, not the file's 99.
        QCOMPARE(dialog.collection().value(b, ChartSeries{"S1", SeriesPart::Value}).value_or(0.0f), 22.3f);
        // a's and b's two objects each, plus d's two spots; the file's copy of b brings none.
        QCOMPARE(dialog.collection().objects().size(), std::size_t(4 + 2));
        QCOMPARE(dialog.objectList()->count(), 6);

        // Yes: the file's lists replace them.
        prompts.answer = QMessageBox::Yes;
        // Yes replaces the lists and takes the file's text as well.
        QVERIFY(dialog.openDatabase(path));
        QCOMPARE(prompts.texts.size(), 2);
        QCOMPARE(rows(dialog.imageList()), (QStringList{"b.IRI", "d.IRI"}));
        QCOMPARE(dialog.collection().text(), std::string("kept by the file"));
        const ChartImage &fileB = dialog.collection().images()[0];
        QCOMPARE(dialog.collection().value(fileB, ChartSeries{"S1", SeriesPart::Value}).value_or(0.0f),
                 99.0f);

        // An empty chart takes the file without asking.
        CImageChartDlg empty({});
        Prompts none;
        none.attach(empty);
        QVERIFY(empty.openDatabase(path));
        QVERIFY(none.texts.isEmpty());
        QCOMPARE(empty.imageList()->count(), 2);

        // A damaged file changes nothing and says why, naming the file.
        QFile damaged(m_dir.filePath(QStringLiteral("damaged.IRD")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(300, '\1'));
        damaged.close();
        // The failed open returns false, adds one prompt naming the file, and leaves the two
        // listed images in place.
        QVERIFY(!dialog.openDatabase(damaged.fileName()));
        QCOMPARE(prompts.texts.size(), 3);
        QVERIFY(prompts.texts.last().contains(damaged.fileName()));
        QCOMPARE(dialog.imageList()->count(), 2);
    }

    void saveFileWritesTheDatabaseUnderItsExtension()
    {
        CImageChartDlg dialog({});
        dialog.setCollection(threeImages());
        // The name has no extension; the loader below expects the dialog to have added ".IRD".
        const QString name = m_dir.filePath(QStringLiteral("saved"));
        dialog.askDatabasePath = [&](bool save) { return save ? name : QString(); };
        child<QPushButton>(&dialog, "saveFile")->click();
        const auto loaded = loadChartDatabase(name + QStringLiteral(".IRD"));
        // The loader's error text is shown if the file cannot be read back.
        QVERIFY2(loaded.ok(), loaded.error().c_str());
        QCOMPARE(labels(loaded.value()), labels(dialog.collection()));
        QCOMPARE(loaded->objects().size(), dialog.collection().objects().size());
    }

    void chartPictureHoldsOneCurvePerSeries()
    {
        const TrendChart trend = threeSeriesTrend();
        // The command-line tool's picture.
        const QImage picture = renderTrendPicture(trend, kChartWindowSize);
        // The rendered picture has the chart window's size.
        QCOMPARE(picture.size(), kChartWindowSize);
        // Each of the three curves must cover more than half of the columns, a width that legend
        // markers alone cannot reach.
        for (std::size_t s = 0; s < 3; ++s)
            QVERIFY2(columnsWithColour(picture, trendSeriesColour(s)) > picture.width() / 2,
                     qPrintable(QStringLiteral("series %1").arg(s)));
        // A fourth colour must be absent, since only three series exist.
        QCOMPARE(columnsWithColour(picture, trendSeriesColour(3)), 0);

        // The window draws the same: each curve inside the plot area.
        ImageChartWindow window;
        window.showTrend(trend);
        window.show();
        // Waiting until the window is exposed lets its chart lay out the plot area before it is
        // grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.chart()->series().size(), 3);
        const QImage shown = window.picture();
        // Counting only inside the plot area keeps the legend's colour markers out of the count.
        const QRect plot = window.chart()->plotArea().toAlignedRect();
        // A plot wider than 400 pixels keeps the half-width threshold meaningful.
        QVERIFY(plot.width() > 400);
        for (std::size_t s = 0; s < 3; ++s)
            QVERIFY2(columnsWithColour(shown, trendSeriesColour(s), plot) > plot.width() / 2,
                     qPrintable(QStringLiteral("series %1").arg(s)));
        QCOMPARE(columnsWithColour(shown, trendSeriesColour(3), plot), 0);
    }

    void buildChartShowsTheDataFileAndDeletesIt()
    {
        CImageChartDlg dialog({});
        Prompts prompts;
        prompts.attach(dialog);
        dialog.setCollection(threeImages());
        const QStringList before = chartDataFiles();
        ImageChartWindow *window = dialog.buildChart();
        QVERIFY(window);
        // The file list in the temporary folder is unchanged, so building the chart leaves no data
        // file behind.
        QCOMPARE(chartDataFiles(), before);
        QVERIFY(window->isVisible());
        QCOMPARE(window->size(), kChartWindowSize);
        // A new chart window opens at (100, 100) with the standard chart window size, and the
        // dialog tracks it.
        QCOMPARE(window->pos(), QPoint(100, 100));
        QCOMPARE(dialog.chartWindows(), QList<ImageChartWindow *>{window});

        const TrendChart &trend = window->trend();
        QVERIFY(trend.timeAxis);
        // S1 gives one series and R1 gives Avg, Min and Max, so 1 + 3 = 4 series.
        QCOMPARE(trend.series.size(), std::size_t(4));
        QCOMPARE(window->chart()->series().size(), 4);
        QCOMPARE(window->seriesLine(0)->name(), QStringLiteral("DataS1"));
        // One point per image, and b's point carries its S1 value 22.3.
        QCOMPARE(window->seriesLine(0)->count(), 3);
        QCOMPARE(window->seriesLine(0)->at(1).y(), 22.3);

        // The pointer a few pixels from b's point of DataS1 names b and its value.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const TrendPoint &b = trend.series[0].points[1];
        // The pointer rests 3 pixels right of and 2 above b's point, close enough to count as a
        // hover on it.
        const QPoint near = (window->pointPosition(0, b) + QPointF(3, -2)).toPoint();
        QTest::mouseMove(window->view()->viewport(), near);
        // The hover text joins the image label, its capture time, and the series name with its
        // value in degrees Celsius, one per line.
        QTRY_COMPARE(window->hoverText(), QStringLiteral("b.IRI\n2024-03-01 10:05:00\nDataS1: 22.3 \u00B0C"));
        QTRY_VERIFY(QToolTip::isVisible());
        // The pause after the move asks for a tooltip: it stays the point's.
        QHelpEvent pause(QEvent::ToolTip, near, window->view()->viewport()->mapToGlobal(near));
        QApplication::sendEvent(window->view()->viewport(), &pause);
        // The wait outlasts the 300 ms after which a tooltip asked to hide would be gone.
        QTest::qWait(400); // a tooltip asked to hide goes after 300 ms
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), window->hoverText());
        // Far from every point: no tooltip.
        QTest::mouseMove(window->view()->viewport(), near + QPoint(60, 60));
        QTRY_VERIFY(window->hoverText().isEmpty());

        // Zoomed with the rubber band, "Reset Zoom" shows everything again.
        window->chart()->zoomIn(QRectF(window->chart()->plotArea().center(), QSizeF(50, 50)));
        QVERIFY(window->isZoomed());
        // The reset action is found by object name in the window's chartTools toolbar.
        child<QToolBar>(window, "chartTools")->findChild<QAction *>(QStringLiteral("resetZoom"))->trigger();
        QVERIFY(!window->isZoomed());

        // Nothing checked: nothing to chart.
        for (int i = 0; i < dialog.imageList()->count(); ++i)
            dialog.imageList()->item(i)->setCheckState(Qt::Unchecked);
        // With every image unchecked, buildChart returns null, prompts once, and opens no second
        // window.
        QVERIFY(!dialog.buildChart());
        QCOMPARE(prompts.texts.size(), 1);
        QCOMPARE(dialog.chartWindows().size(), 1);
        window->close(); // deletes itself
        // QTRY_VERIFY polls until the closed window has dropped out of the dialog's list.
        QTRY_VERIFY(dialog.chartWindows().isEmpty());
    }

    void savePictureWritesPngOrJpegAndRemembersTheFolder()
    {
        ImageChartWindow window;
        window.showTrend(threeSeriesTrend());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList folders;
        QStringList messages;
        // The answer is a path without an extension plus a filter index: 0 gives .png and 1 gives
        // .jpg.
        std::pair<QString, int> answer{m_dir.filePath(QStringLiteral("trend")), 0};
        window.askPicturePath = [&](const QString &folder, const QStringList &filters) {
            folders << folder;
            // The save callback is handed exactly two filters.
            Q_ASSERT(filters.size() == 2);
            return std::optional(answer);
        };
        window.warn = [&](const QString &text) { messages << text; };
        QSignalSpy moved(&window, &ImageChartWindow::pictureFolderChanged);

        QVERIFY(window.savePicture());
        QImage png;
        QVERIFY(png.load(m_dir.filePath(QStringLiteral("trend.png")), "PNG"));
        // The saved picture has the chart view's size, not the window's.
        QCOMPARE(png.size(), window.view()->size());
        QCOMPARE(window.pictureFolder(), m_dir.path());
        // Saving into a new folder emits pictureFolderChanged once.
        QCOMPARE(moved.count(), 1);

        answer = {m_dir.filePath(QStringLiteral("trend")), 1};
        QVERIFY(window.savePicture());
        // The folder offered for the second save is the one the first save used.
        QCOMPARE(folders.last(), m_dir.path()); // the second starts where the first saved
        QImage jpeg;
        QVERIFY(jpeg.load(m_dir.filePath(QStringLiteral("trend.jpg")), "JPEG"));
        QCOMPARE(jpeg.size(), window.view()->size());

        // The folder does not exist, so the write fails: savePicture returns false, warns once
        // naming the file, and writes nothing.
        answer = {m_dir.filePath(QStringLiteral("missing/trend.png")), 0};
        QVERIFY(!window.savePicture());
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.front().contains(QStringLiteral("trend.png")));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("missing/trend.png"))));

        // "Copy" puts what the window shows on the clipboard.
        QGuiApplication::clipboard()->clear();
        child<QToolBar>(&window, "chartTools")
            ->findChild<QAction *>(QStringLiteral("copyPicture"))
            ->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().size(), window.view()->size());
    }

    void exportDataWritesTheTableAndSaysWhere()
    {
        CImageChartDlg dialog({});
        Prompts prompts;
        prompts.attach(dialog);
        int asked = 0;
        std::pair<QString, int> answer{m_dir.filePath(QStringLiteral("table")), 0};
        dialog.askExportPath = [&](const QStringList &filters) {
            ++asked;
            // The export callback is offered exactly these two filters, text first, then Excel.
            Q_ASSERT(filters == (QStringList{"txt File (*.txt)", "Excel File (*.xls)"}));
            return std::optional(answer);
        };
        // With no images the dialog never asks for a path.
        child<QPushButton>(&dialog, "exportData")->click(); // no image: nothing
        QCOMPARE(asked, 0);

        dialog.setCollection(threeImages());
        child<QPushButton>(&dialog, "exportData")->click();
        QFile table(m_dir.filePath(QStringLiteral("table.txt")));
        QVERIFY(table.open(QIODevice::ReadOnly));
        // The text file's bytes equal chartTextTable of the same collection with true as its
        // second argument.
        QCOMPARE(table.readAll(), chartTextTable(dialog.collection(), true));
        // A single prompt follows, telling where the file was saved.
        QCOMPARE(prompts.texts, QStringList{core::savedFileMessage(table.fileName())});

        answer = {m_dir.filePath(QStringLiteral("sheet")), 1};
        dialog.exportData();
        QFile sheet(m_dir.filePath(QStringLiteral("sheet.xls")));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        // The .xls output is checked only by its first two bytes, the ZIP signature "PK".
        QVERIFY(sheet.read(2) == "PK");
        QCOMPARE(prompts.texts.last(), core::savedFileMessage(sheet.fileName()));
    }

    void addImageOpensTheFilesFromTheImageFolder()
    {
        // Capture times are twenty minutes apart across eight images.
        const char *times[] = {"2024-03-01 09:00:00", "2024-03-01 09:20:00", "2024-03-01 09:40:00",
                               "2024-03-01 10:00:00", "2024-03-01 10:20:00", "2024-03-01 10:40:00",
                               "2024-03-01 11:00:00", "2024-03-01 11:20:00"};
        QStringList files;
        for (int i = 0; i < 8; ++i) {
            files << m_dir.filePath(QStringLiteral("cabinet%1.IRI").arg(i + 1));
            // The hot patch warms through the morning, the rest stays near 20 °C.
            writeImage(files.last(), times[i], 150, 260 + 25 * i - (i > 5 ? 60 : 0));
        }
        // A path with no file behind it, to check that one unreadable file does not stop the
        // others.
        files << m_dir.filePath(QStringLiteral("missing.IRI"));

        ImageChartContext context;
        context.settings = &m_settings;
        context.io = m_io;
        context.imageFolder = m_dir.path();
        context.imageFilters = QStringList{QStringLiteral("IR Files (*.IRI *.iri)")};
        QString told;
        // The callback receives the last requested path even though that file could not be read.
        context.imagesAdded = [&](const QString &last) { told = last; };
        CImageChartDlg dialog(std::move(context));
        Prompts prompts;
        prompts.attach(dialog);
        QString startedIn;
        QStringList filtersGiven;
        dialog.askImageFiles = [&](const QString &folder, const QStringList &filters) {
            startedIn = folder;
            filtersGiven = filters;
            return files;
        };
        child<QPushButton>(&dialog, "addImage")->click();
        QCOMPARE(startedIn, m_dir.path());
        QCOMPARE(filtersGiven, QStringList{QStringLiteral("IR Files (*.IRI *.iri)")});
        QCOMPARE(told, files.last());
        // Eight images are listed; the missing file is skipped.
        QCOMPARE(dialog.imageList()->count(), 8);
        QCOMPARE(dialog.imageList()->item(0)->text(), QStringLiteral("cabinet1.IRI"));
        QCOMPARE(dialog.collection().images()[7].captureTime, QString::fromLatin1(times[7]));
        // One message names the file that could not be read.
        QCOMPARE(prompts.texts.size(), 1);
        QVERIFY(prompts.texts.front().contains(QStringLiteral("missing.IRI")));
        // Each image's own objects and the automatic spots.
        QStringList names;
        for (const ChartObject &object : dialog.collection().objects())
            if (object.imageId == dialog.collection().images()[0].id)
                names << QString::fromStdString(object.name);
        names.sort();
        // The first image's own S1, R1 and D1, plus the automatically added Max, Min and S0.
        QCOMPARE(names, (QStringList{"D1", "Max", "Min", "R1", "S0", "S1"}));
        // Adding the same file again is refused, and said so.
        dialog.addImageFiles({files.front()});
        QCOMPARE(dialog.imageList()->count(), 8);
        QCOMPARE(prompts.texts.size(), 2);

        // The chart of R1 and the spot S1.
        dialog.objectList()->setCurrentRow(0);
        // Keeps only the S1 and R1 rows of every image checked.
        for (int i = 0; i < dialog.objectList()->count(); ++i) {
            QListWidgetItem *item = dialog.objectList()->item(i);
            const bool keep = item->text().startsWith(QLatin1String("R1 ")) ||
                              item->text().startsWith(QLatin1String("S1 "));
            item->setCheckState(keep ? Qt::Checked : Qt::Unchecked);
        }
        dialog.setCurrentImage(2);
        saveShot(dialog, QStringLiteral("/tmp/shots/imagechart-dialog.png"));
        ImageChartWindow *window = dialog.buildChart();
        QVERIFY(window);
        // S1 plus R1's three parts, each with one point per image: 4 series of 8 points.
        QCOMPARE(window->trend().series.size(), std::size_t(4));
        for (const TrendSeries &series : window->trend().series)
            QCOMPARE(series.points.size(), std::size_t(8));
        // The hot patch warms the rectangle's maximum from image to image.
        const TrendSeries &maximum = window->trend().series[3];
        QCOMPARE(maximum.name, QStringLiteral("DataR1-Max"));
        // The sixth image's rectangle maximum must exceed the first's by more than 5, following
        // the hot patch's raw rise from 260 to 385.
        QVERIFY(maximum.points[5].value > maximum.points[0].value + 5.0);
        saveShot(*window, QStringLiteral("/tmp/shots/imagechart-window.png"));
    }

    void openImageListsTheImagesOpenInTheProgram()
    {
        const QString file = m_dir.filePath(QStringLiteral("open.IRI"));
        writeImage(file, "2024-03-02 08:00:00", 600, 800);
        // The document gets the shared io and the analysis, then opens the file and recomputes, so
        // its objects are measured before the dialog reads them.
        core::COrvexMfDoc document(m_settings);
        document.setIo(m_io.get());
        analysis::installAnalysis(document);
        QVERIFY(document.OnOpenDocument(file));
        analysis::recomputeAll(document);

        ImageChartContext context;
        std::vector<const core::COrvexMfDoc *> open;
        // Capturing by reference lets the later assignment to open change what the dialog sees.
        context.openImages = [&] { return open; };
        CImageChartDlg dialog(std::move(context));
        Prompts prompts;
        prompts.attach(dialog);
        child<QPushButton>(&dialog, "openImage")->click();
        // With no open image, the button only prompts with this message.
        QCOMPARE(prompts.texts, QStringList{QStringLiteral("No thermal image is open.")});

        open = {&document};
        child<QPushButton>(&dialog, "openImage")->click();
        // A second click on the same open document does not list it again.
        child<QPushButton>(&dialog, "openImage")->click(); // listed once
        QCOMPARE(rows(dialog.imageList()), QStringList{QStringLiteral("open.IRI")});
        QCOMPARE(dialog.collection().images()[0].path, file);
        // Every object of the open document becomes one chart object record.
        QCOMPARE(dialog.collection().objects().size(), document.objects().size());
    }

private:
    // Holds all files the tests write and is removed when the test object is destroyed.
    QTemporaryDir m_dir;
    core::MemorySettings m_settings;
    // One io shared by the dialog contexts and the document, so the formats registered at start
    // serve them all.
    std::shared_ptr<core::DocumentIo> m_io = std::make_shared<core::DocumentIo>();
};

// QTEST_MAIN creates the application and runs each private slot as a test; the moc include
// supplies the Q_OBJECT code for this class.
QTEST_MAIN(ImageChartDlgTest)
#include "imagechartdlg_test.moc"
