// The focus dialog and the QA102 control page, driven with mouse and keys
// against a sink that records what would go to the camera.

#include "thermavist/video/serialcommands.h"
#include "thermavist/video/ui/devicecontroldlg.h"
#include "thermavist/video/ui/qa102controldlg.h"

#include "widget_lookup.h"

#include <QCheckBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

using tv::test::child;
using namespace tv::video;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The span is only valid during the call, so each block is copied into the record.
class RecordingSink : public CommandSink {
public:
    void sendBlock(std::span<const std::uint8_t> block) override
    {
        blocks.emplace_back(block.begin(), block.end());
    }
    std::vector<Bytes> blocks;
};

// The requested delays are recorded instead of slept, so tests run without waiting and can check
// the timings.
class NoWaitPause : public Pause {
public:
    void pause(int milliseconds) override { waits.push_back(milliseconds); }
    std::vector<int> waits;
};

// Each curve reload request is recorded with its index and path, and nothing is read from disk.
class RecordingCurves : public CurveReloader {
public:
    void reloadCurve(int curveIndex, const QString &path) override { loads.emplace_back(curveIndex, path); }
    std::vector<std::pair<int, QString>> loads;
};

Bytes bytesOf(const ShortBlock &block)
{
    return Bytes(block.begin(), block.end());
}

// The expected blocks are built with the same commandBlock encoder the dialogs use. The encoding
// itself is pinned separately by the byte-level check in heldF3IsSentOnceDownAndOnceUp.
std::vector<Bytes> commands(std::initializer_list<std::string_view> texts)
{
    std::vector<Bytes> blocks;
    for (const std::string_view text : texts)
        blocks.push_back(commandBlock(text));
    return blocks;
}

// sendEvent delivers the key synchronously to the given widget. The test therefore picks the
// receiver and the auto-repeat flag regardless of which widget has focus.
void sendKey(QWidget *to, QEvent::Type type, int key, bool autoRepeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(to, &event);
}

// The move reports the left button as held with no press, which is what a drag looks like while
// the button is down.
void moveHeldMouse(QWidget *on, QPoint local)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(on->mapToGlobal(local)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &move);
}

// Expected curve paths are this folder followed by QA102/irCurN.dat.
const QString kFolder = QStringLiteral("/opt/thermavist/");

} // namespace

class ControlDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row names a focus button and the exact block its press must send.
    void focusButtonRunsTheMotorWhileHeld_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Bytes>("start");
        QTest::newRow("one way") << "focusOneWay" << bytesOf({0xFF, 0xFF, 0x04, 0x46, 0x30, 0x32, 0x40});
        QTest::newRow("other way") << "focusOtherWay" << bytesOf({0xFF, 0xFF, 0x04, 0x46, 0x30, 0x31, 0x43});
    }

    // A press sends the start block and a 10 ms pause, grabs the mouse and holds the button down.
    // The release sends the stop block and a 50 ms pause and releases the grab.
    void focusButtonRunsTheMotorWhileHeld()
    {
        QFETCH(QString, button);
        QFETCH(Bytes, start);
        RecordingSink sink;
        NoWaitPause pause;
        ui::CDeviceControlDlg dialog(sink, pause);
        QCOMPARE(dialog.windowTitle(), QString("Device Control"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *focus = child<QPushButton>(&dialog, button.toLatin1().constData());

        QTest::mousePress(focus, Qt::LeftButton);
        QCOMPARE(sink.blocks, std::vector<Bytes>{start});
        QCOMPARE(pause.waits, std::vector<int>{10});
        QVERIFY(dialog.isFocusing());
        QVERIFY(focus->isDown());
        QCOMPARE(QWidget::mouseGrabber(), focus);

        QTest::mouseRelease(focus, Qt::LeftButton);
        QCOMPARE(sink.blocks, (std::vector<Bytes>{start, bytesOf(kFocusStopBlock)}));
        QCOMPARE(pause.waits, (std::vector<int>{10, 50}));
        QVERIFY(!dialog.isFocusing());
        QVERIFY(QWidget::mouseGrabber() == nullptr);
    }

    // Dragging off the button does not let it go. The cursor is pulled back to the button's right
    // edge at the height it was moved to, and only one block has been sent by then.
    void pointerLeavingTheHeldButtonKeepsTheMotorRunning()
    {
        RecordingSink sink;
        NoWaitPause pause;
        ui::CDeviceControlDlg dialog(sink, pause);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *focus = child<QPushButton>(&dialog, "focusOneWay");
        // This point lies 40 pixels past the button's right edge, at half its height.
        const QPoint outside(focus->width() + 40, focus->height() / 2);

        QTest::mousePress(focus, Qt::LeftButton);
        moveHeldMouse(focus, outside);
        QCOMPARE(sink.blocks.size(), std::size_t(1));
        QVERIFY(focus->isDown());
        // Put back on the button's right edge, at the height it was moved to.
        QCOMPARE(QCursor::pos(), focus->mapToGlobal(QPoint(focus->width() - 1, focus->height() / 2)));

        // A release the button itself would not count as one still stops.
        QTest::mouseRelease(focus, Qt::LeftButton, Qt::NoModifier, outside);
        QCOMPARE(sink.blocks, (std::vector<Bytes>{bytesOf(kFocusOneWayBlock), bytesOf(kFocusStopBlock)}));
        QVERIFY(!dialog.isFocusing());
    }

    void closingOrLeavingTheDialogStopsTheMotor()
    {
        RecordingSink sink;
        NoWaitPause pause;
        ui::CDeviceControlDlg dialog(sink, pause);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *oneWay = child<QPushButton>(&dialog, "focusOneWay");
        auto *otherWay = child<QPushButton>(&dialog, "focusOtherWay");
        tv::test::saveShot(dialog, "device-control.png");

        QTest::mousePress(otherWay, Qt::LeftButton);
        // Closing while the button is held succeeds and sends the stop block by itself.
        QVERIFY(dialog.close());
        QCOMPARE(sink.blocks, (std::vector<Bytes>{bytesOf(kFocusOtherWayBlock), bytesOf(kFocusStopBlock)}));
        QVERIFY(QWidget::mouseGrabber() == nullptr);
        // The late release finds nothing left to stop.
        QTest::mouseRelease(otherWay, Qt::LeftButton);
        QCOMPARE(sink.blocks.size(), std::size_t(2));

        // The same dialog is shown again, so it must still work after a close.
        sink.blocks.clear();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mousePress(oneWay, Qt::LeftButton);
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&dialog, &deactivate);
        QCOMPARE(sink.blocks, (std::vector<Bytes>{bytesOf(kFocusOneWayBlock), bytesOf(kFocusStopBlock)}));
        QTest::mouseRelease(oneWay, Qt::LeftButton);

        // Space holds the button as the mouse does, and Tab away lets go.
        sink.blocks.clear();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        oneWay->setFocus();
        // An auto-repeated Space press must not send the start block a second time.
        sendKey(oneWay, QEvent::KeyPress, Qt::Key_Space, false);
        sendKey(oneWay, QEvent::KeyPress, Qt::Key_Space, true);
        QCOMPARE(sink.blocks, std::vector<Bytes>{bytesOf(kFocusOneWayBlock)});
        // Tab moves the keyboard focus away, and that alone sends the stop block.
        QTest::keyClick(oneWay, Qt::Key_Tab);
        QCOMPARE(sink.blocks, (std::vector<Bytes>{bytesOf(kFocusOneWayBlock), bytesOf(kFocusStopBlock)}));
    }

    // The sink and pause are declared before the dialog so they outlive it, because destroying the
    // dialog still sends the stop block through them.
    void destroyingTheDialogWhileHeldStopsTheMotor()
    {
        RecordingSink sink;
        NoWaitPause pause;
        auto dialog = std::make_unique<ui::CDeviceControlDlg>(sink, pause);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTest::mousePress(child<QPushButton>(dialog.get(), "focusOneWay"), Qt::LeftButton);
        dialog.reset();
        QCOMPARE(sink.blocks, (std::vector<Bytes>{bytesOf(kFocusOneWayBlock), bytesOf(kFocusStopBlock)}));
    }

    // An F3 press sends "021,32" once, and the auto-repeated release and press pairs send nothing.
    // Only the final real release sends "051,32", and neither needs a pause.
    void heldF3IsSentOnceDownAndOnceUp()
    {
        RecordingSink sink;
        NoWaitPause pause;
        RecordingCurves curves;
        ui::CQA102ControlDlg dialog(sink, pause, curves, kFolder, 1);
        QCOMPARE(dialog.windowTitle(), QString("QA102 Control"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Whatever part of the page has the keyboard hands the key over.
        QWidget *field = child<QDoubleSpinBox>(&dialog, "temperature");

        sendKey(field, QEvent::KeyPress, Qt::Key_F3, false);
        for (int i = 0; i < 3; ++i) {
            sendKey(field, QEvent::KeyRelease, Qt::Key_F3, true);
            sendKey(field, QEvent::KeyPress, Qt::Key_F3, true);
        }
        QCOMPARE(sink.blocks, commands({"021,32"}));
        sendKey(field, QEvent::KeyRelease, Qt::Key_F3, false);
        QCOMPARE(sink.blocks, commands({"021,32", "051,32"}));
        // The byte before the final one is the XOR of the six text characters, as the expression
        // spells out.
        QCOMPARE(commandBlock("021,32"), (Bytes{0x06, 0, 0, 0, 6, '0', '2', '1', ',', '3', '2',
                                                0x30 ^ 0x32 ^ 0x31 ^ 0x2C ^ 0x33 ^ 0x32, 0x08}));
        QVERIFY(pause.waits.empty());

        // F4 still held when the page loses the keyboard is released then.
        sink.blocks.clear();
        // F4 goes to the dialog itself. The deactivation sends its release, and the later real
        // release finds nothing left to send.
        sendKey(&dialog, QEvent::KeyPress, Qt::Key_F4, false);
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&dialog, &deactivate);
        QCOMPARE(sink.blocks, commands({"021,4", "051,4"}));
        // Its real release later has nothing left to send.
        sendKey(&dialog, QEvent::KeyRelease, Qt::Key_F4, false);
        QCOMPARE(sink.blocks, commands({"021,4", "051,4"}));

        sink.blocks.clear();
        // Closing while F3 is held sends its release.
        sendKey(field, QEvent::KeyPress, Qt::Key_F3, false);
        dialog.close();
        QCOMPARE(sink.blocks, commands({"021,32", "051,32"}));
    }

    void specialButtonSendsItsCommand()
    {
        RecordingSink sink;
        NoWaitPause pause;
        RecordingCurves curves;
        ui::CQA102ControlDlg dialog(sink, pause, curves, kFolder, 1);
        // The button sends its command without reloading a curve.
        QTest::mouseClick(child<QPushButton>(&dialog, "special"), Qt::LeftButton);
        QCOMPARE(sink.blocks, commands({"021,2048"}));
        QVERIFY(curves.loads.empty());
    }

    void applyingATemperatureSwitchesTheRange()
    {
        // The field reads a point whatever the user's locale says.
        const QLocale before;
        // The German default locale is set while typing. Restoring it before the comparison checks
        // that "40.0" was read with a point.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        RecordingSink sink;
        NoWaitPause pause;
        RecordingCurves curves;
        ui::CQA102ControlDlg dialog(sink, pause, curves, kFolder, 1);
        QSignalSpy switched(&dialog, &ui::CQA102ControlDlg::rangeSwitched);
        auto *field = child<QDoubleSpinBox>(&dialog, "temperature");
        auto *message = child<QLabel>(&dialog, "message");
        auto *apply = child<QPushButton>(&dialog, "apply");
        QVERIFY(child<QCheckBox>(&dialog, "automatic")->isChecked());

        // Selecting all first makes the typed text replace the current value instead of being
        // appended to it.
        field->selectAll();
        QTest::keyClicks(field, "40.0");
        QLocale::setDefault(before);
        QCOMPARE(field->value(), 40.0);
        QTest::mouseClick(apply, Qt::LeftButton);
        // A range switch sends three commands with a 100 ms pause between each. For 40.0 it
        // selects range 2, sent as "030,1", and reloads curve index 1 from irCur2.dat.
        QCOMPARE(sink.blocks, commands({"074,0", "030,1", "072,0"}));
        QCOMPARE(pause.waits, (std::vector<int>{100, 100}));
        QCOMPARE(curves.loads, (std::vector<std::pair<int, QString>>{{1, kFolder + "QA102/irCur2.dat"}}));
        QCOMPARE(message->text(), QString("The system switched to measuring range 2."));
        QCOMPARE(dialog.currentRange(), 2);
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.at(0).at(0).toInt(), 2);
        QVERIFY(child<QPushButton>(&dialog, "range2")->isChecked());

        // 99.9 is still range 2: nothing goes out.
        sink.blocks.clear();
        field->setValue(99.9);
        QTest::mouseClick(apply, Qt::LeftButton);
        // A value already in the current range sends nothing, changes only the message and emits
        // no signal.
        QVERIFY(sink.blocks.empty());
        QCOMPARE(message->text(), QString("The camera is already in measuring range 2."));
        QCOMPARE(switched.count(), 1);

        // For 100.0 the switch is sent as "030,3" and reloads curve index 2 from irCur3.dat.
        field->setValue(100.0);
        QTest::mouseClick(apply, Qt::LeftButton);
        QCOMPARE(sink.blocks, commands({"074,0", "030,3", "072,0"}));
        QCOMPARE(curves.loads.back(), (std::pair<int, QString>{2, kFolder + "QA102/irCur3.dat"}));
        tv::test::saveShot(dialog, "qa102-control.png");
    }

    void manualRangesWorkWithoutAutomatic()
    {
        RecordingSink sink;
        NoWaitPause pause;
        RecordingCurves curves;
        // The last argument 2 opens the page with range2 checked. With automatic on, the manual
        // range buttons are disabled.
        ui::CQA102ControlDlg dialog(sink, pause, curves, kFolder, 2);
        auto *range1 = child<QPushButton>(&dialog, "range1");
        auto *apply = child<QPushButton>(&dialog, "apply");
        QVERIFY(!range1->isEnabled());
        QVERIFY(child<QPushButton>(&dialog, "range2")->isChecked());

        // Turning automatic off enables the range buttons and disables apply. A range click then
        // sends the same three-command sequence, here with "030,0", and reloads curve 0.
        child<QCheckBox>(&dialog, "automatic")->setChecked(false);
        QVERIFY(range1->isEnabled());
        QVERIFY(!apply->isEnabled());
        QTest::mouseClick(range1, Qt::LeftButton);
        QCOMPARE(sink.blocks, commands({"074,0", "030,0", "072,0"}));
        QCOMPARE(curves.loads, (std::vector<std::pair<int, QString>>{{0, kFolder + "QA102/irCur1.dat"}}));
        QCOMPARE(child<QLabel>(&dialog, "message")->text(),
                 QString("The system switched to measuring range 1."));
        QVERIFY(range1->isChecked());
        QCOMPARE(dialog.currentRange(), 1);
    }
};

QTEST_MAIN(ControlDialogsTest)
#include "controldialogs_test.moc"
