// The download dialog against the handheld-camera emulator: the count and the
// preset range, the range and folder checks, the copy, erase and the clock.

#include "thermavist/core/stringtable.h"
#include "thermavist/video/downloademulator.h"
#include "thermavist/video/ui/cameradownloaddlg.h"

#include "widget_lookup.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using tv::test::child;
using namespace tv::video;
using namespace tv::video::ui;

namespace {

// Each image is 2000 + i bytes filled with the byte i, so the header bytes that the fill would
// otherwise set must be zeroed.
std::vector<EmulatedImage> threeImages()
{
    std::vector<EmulatedImage> images;
    for (int i = 1; i <= 3; ++i) {
        QByteArray bytes(2000 + i, char(i));
        bytes[0] = 68;
        // Bytes 1 to 3 are cleared so the header length reads as 68.
        bytes[1] = bytes[2] = bytes[3] = 0;
        bytes[4] = 2; // version 2.0: no byte-sum trailer
        // Without this, the fill value would leave stray non-zero bytes after the version.
        bytes[5] = bytes[6] = bytes[7] = 0;
        images.push_back({bytes, std::uint32_t(i), EmulatedImage::Serving::AsIs});
    }
    return images;
}

} // namespace

// A QtTest object: each private slot runs as one test case under QTEST_MAIN below.
class DownloadDialogTest : public QObject {
    Q_OBJECT

private slots:
    void copiesTheRangeIntoANewFolderAfterAsking();
    void erasesAndSetsTheClock();
    void aCameraThatDoesNotAnswerShowsNoImages();
};

void DownloadDialogTest::copiesTheRangeIntoANewFolderAfterAsking()
{
    QTemporaryDir dir;
    auto camera = std::make_shared<DownloadCameraEmulator>(threeImages());
    // The dialog owns the link. Its last argument is the default folder, which the dialog creates.
    CCameraDownloadDlg dialog(DownloadCamera::RSeries, std::make_unique<LoopUsbLink>(camera),
                              dir.filePath("default"));
    QStringList messages, questions;
    // The hooks replace the modal boxes. askYesNo always answers yes and records each question.
    dialog.showMessage = [&](const QString &text) { messages << text; };
    dialog.askYesNo = [&](const QString &question) {
        questions << question;
        return true;
    };
    QCOMPARE(dialog.imageCount(), 3);
    QVERIFY(QDir(dir.filePath("default")).exists()); // the default folder is made when the dialog opens
    QCOMPARE(child<QSpinBox>(&dialog, "first")->value(), 1);
    // The range is preset to the whole camera: 1 to the count read when the dialog was built.
    QCOMPARE(child<QSpinBox>(&dialog, "last")->value(), 3);
    QVERIFY(child<QLabel>(&dialog, "cameraInfo")->text().contains("4B520012ABCD"));

    // A reversed range, 3..2, is refused with message 203 alone: nothing is asked and nothing is
    // copied.
    child<QSpinBox>(&dialog, "first")->setValue(3);
    child<QSpinBox>(&dialog, "last")->setValue(2);
    QTest::mouseClick(child<QPushButton>(&dialog, "download"), Qt::LeftButton);
    QCOMPARE(messages, QStringList{tv::core::appString(203)});

    // The target folder does not exist yet, so the only question is string 152. The yes answer
    // lets the copy go ahead into the new folder.
    const QString target = dir.filePath("new/photos");
    child<QLineEdit>(&dialog, "folder")->setText(target);
    child<QSpinBox>(&dialog, "first")->setValue(1);
    QTest::mouseClick(child<QPushButton>(&dialog, "download"), Qt::LeftButton);
    QCOMPARE(questions, QStringList{tv::core::appString(152)});
    QVERIFY(QFile::exists(QDir(target).filePath("IMAGE001.IRI")));
    QVERIFY(QFile::exists(QDir(target).filePath("IMAGE002.IRI")));
    // Last is still 2 from before, so image 3 stays on the camera.
    QVERIFY(!QFile::exists(QDir(target).filePath("IMAGE003.IRI")));
    // The progress bar ends at the number of images copied.
    QCOMPARE(child<QProgressBar>(&dialog, "progress")->value(), 2);
    QVERIFY(messages.last().startsWith("2 file(s) was read from KL Radiometex R-series."));
    // The screenshot goes into the folder named by TV_SAVE_SHOTS.
    tv::test::saveShot(dialog, QDir(qEnvironmentVariable("TV_SAVE_SHOTS")).filePath("download-rseries.png"));
}

void DownloadDialogTest::erasesAndSetsTheClock()
{
    QTemporaryDir dir;
    auto camera = std::make_shared<DownloadCameraEmulator>(threeImages());
    CCameraDownloadDlg dialog(DownloadCamera::RSeries, std::make_unique<LoopUsbLink>(camera), dir.path());
    QStringList messages;
    dialog.showMessage = [&](const QString &text) { messages << text; };
    const QDateTime fixed(QDate(2026, 12, 9), QTime(8, 15, 30));
    // A fixed clock hook makes the time sent by syncTime known in advance.
    dialog.clock = [&] { return fixed; };
    // The camera's clock must equal the hook's time, and the dialog then reports message 212.
    QTest::mouseClick(child<QPushButton>(&dialog, "syncTime"), Qt::LeftButton);
    QCOMPARE(camera->clock(), fixed);
    QCOMPARE(messages.last(), tv::core::appString(212));

    dialog.askYesNo = [](const QString &) { return false; }; // "No" keeps the images
    QTest::mouseClick(child<QPushButton>(&dialog, "erase"), Qt::LeftButton);
    QCOMPARE(camera->imageCount(), std::size_t(3));
    dialog.askYesNo = [](const QString &) { return true; };
    // Only a yes erases. The dialog then recounts, reports message 208 and disables download
    // because there are no images.
    QTest::mouseClick(child<QPushButton>(&dialog, "erase"), Qt::LeftButton);
    QCOMPARE(camera->imageCount(), std::size_t(0));
    QCOMPARE(dialog.imageCount(), 0);
    QCOMPARE(messages.last(), tv::core::appString(208));
    QVERIFY(!child<QPushButton>(&dialog, "download")->isEnabled());
}

void DownloadDialogTest::aCameraThatDoesNotAnswerShowsNoImages()
{
    QTemporaryDir dir;
    auto camera = std::make_shared<DownloadCameraEmulator>(threeImages());
    // The emulator is unplugged before the dialog exists, so the count during construction gets no
    // answer.
    camera->unplug();
    CCameraDownloadDlg dialog(DownloadCamera::R8,
                              std::make_unique<LoopUsbLink>(camera, QStringLiteral("r8_usb")), dir.path());
    // No answer is treated as zero images: the label shows 0 and download stays disabled, rather
    // than the dialog failing.
    QCOMPARE(dialog.imageCount(), 0);
    QVERIFY(child<QLabel>(&dialog, "count")->text().startsWith("Images in the camera: 0"));
    QVERIFY(!child<QPushButton>(&dialog, "download")->isEnabled());
    tv::test::saveShot(dialog,
                       QDir(qEnvironmentVariable("TV_SAVE_SHOTS")).filePath("download-unplugged.png"));
}

QTEST_MAIN(DownloadDialogTest)
#include "downloaddialog_test.moc"
