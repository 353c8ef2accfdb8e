/*
 * Drives the dew point dialog through its named child widgets with Qt Test. The tests check what
 * the dialog shows for a given record, unit and decimal-separator flag, and how typed text becomes
 * the stored tenths of a degree. They also check how the humidity and colour controls map back to
 * the record. The sound file chooser and the refusal message are replaced through the dialog's
 * function members, so no modal box opens. Each test reads the result through settings(): OK
 * writes the controls into it, while Cancel or a refused entry leaves it as constructed.
 */
#include "thermavist/analysis/ui/colourbutton.h"
#include "thermavist/analysis/ui/dewpointdlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "widget_lookup.h"

using namespace tv;
using namespace tv::analysis;
using namespace tv::analysis::ui;

using tv::test::child;
using tv::test::saveShot;

namespace {

void typeAirTemp(CDewPointDlg &dialog, const QString &text)
{
    // selectAll first, so the typed keys replace the current text instead of being inserted into
    // it.
    auto *field = child<QLineEdit>(&dialog, "airTemp");
    field->selectAll();
    QTest::keyClicks(field, text);
}

void pressOk(CDewPointDlg &dialog)
{
    // Clicking the button box's OK runs the dialog's own accept handling, including its
    // validation.
    child<QDialogButtonBox>(&dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
}

} // namespace

class DewPointDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheRecord()
    {
        DewPointSettings dew;
        dew.humidity = 65;
        dew.atmosphereTemp10 = 235;
        dew.soundFile = QStringLiteral("/sounds/drip.wav");
        // With the last argument true the field shows and reads a decimal comma, as 23,5 here and
        // 21,7 in decimalCommaIsRead.
        CDewPointDlg dialog(dew, core::TempUnit::Celsius, true);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dew Point Identification"));
        QCOMPARE(child<QCheckBox>(&dialog, "enabled")->text(), QStringLiteral("Calculating the dew point"));
        // The spin box text includes its % suffix.
        QCOMPARE(child<QSpinBox>(&dialog, "humidity")->text(), QStringLiteral("65%"));
        QCOMPARE(child<QLineEdit>(&dialog, "airTemp")->text(), QStringLiteral("23,5"));
        QCOMPARE(child<QLabel>(&dialog, "airTempUnit")->text(), QStringLiteral("°C"));
        QCOMPARE(child<QLineEdit>(&dialog, "soundFile")->text(), dew.soundFile);
        // Browsing is disabled because alarmSound is off in this record.
        QVERIFY(!child<QPushButton>(&dialog, "browseSound")->isEnabled());
        saveShot(dialog, "/tmp/dewpoint-dialog.png");
    }

    void showsFahrenheitWithAPoint()
    {
        DewPointSettings dew;
        dew.atmosphereTemp10 = 200;
        CDewPointDlg dialog(dew, core::TempUnit::Fahrenheit, false);
        // 200 tenths is 20.0 °C, shown as 68.0 °F with one decimal and a point, since the flag is
        // false.
        QCOMPARE(child<QLineEdit>(&dialog, "airTemp")->text(), QStringLiteral("68.0"));
        QCOMPARE(child<QLabel>(&dialog, "airTempUnit")->text(), QStringLiteral("°F"));
    }

    void seventyCelsiusIsStoredAs600()
    {
        DewPointSettings dew;
        dew.changed = false;
        CDewPointDlg dialog(dew, core::TempUnit::Celsius, false);
        dialog.show();
        child<QCheckBox>(&dialog, "enabled")->setChecked(true);
        typeAirTemp(dialog, QStringLiteral("70"));
        pressOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // 70 °C is 700 tenths, which is clamped to 600.
        QCOMPARE(dialog.settings().atmosphereTemp10, 600);
        QVERIFY(dialog.settings().enabled);
        // Accepting marks the record changed even though it started unchanged.
        QVERIFY(dialog.settings().changed);
    }

    void fahrenheitEntryIsConvertedFirst()
    {
        CDewPointDlg dialog(DewPointSettings(), core::TempUnit::Fahrenheit, false);
        dialog.show();
        typeAirTemp(dialog, QStringLiteral("158"));
        pressOk(dialog);
        // The Fahrenheit text is converted to Celsius before truncating and clamping: 158 °F → 70
        // °C → 600.
        QCOMPARE(dialog.settings().atmosphereTemp10, 600); // 70 °C
    }

    void decimalCommaIsRead()
    {
        CDewPointDlg dialog(DewPointSettings(), core::TempUnit::Celsius, true);
        dialog.show();
        typeAirTemp(dialog, QStringLiteral("21,7"));
        pressOk(dialog);
        QCOMPARE(dialog.settings().atmosphereTemp10, 217);
    }

    void anEmptyTemperatureIsRefused()
    {
        CDewPointDlg dialog(DewPointSettings(), core::TempUnit::Celsius, false);
        QString refusal;
        // The hook receives the refusal text instead of a message box being shown.
        dialog.refused = [&](QWidget *, const QString &text) { refusal = text; };
        dialog.show();
        child<QLineEdit>(&dialog, "airTemp")->clear();
        pressOk(dialog);
        QVERIFY(!refusal.isEmpty());
        // After a refusal the dialog stays open and its record keeps the constructed defaults.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.settings(), DewPointSettings());
    }

    void humidityAndColourRoundTrip()
    {
        DewPointSettings dew;
        dew.humidity = 42;
        dew.alarmColour = true;
        dew.colourValue = 0x00FF8000u; // COLORREF: blue 0xFF, green 0x80, red 0
        CDewPointDlg dialog(dew, core::TempUnit::Celsius, false);
        dialog.show();
        auto *humidity = child<QSpinBox>(&dialog, "humidity");
        auto *colour = child<ColourButton>(&dialog, "colour");
        QCOMPARE(humidity->value(), 42);
        // The button holds 0xRRGGBB while the record holds red in the low byte, so the dialog
        // swaps red and blue both ways.
        QCOMPARE(colour->colour(), 0x0080FFu);
        QVERIFY(child<QCheckBox>(&dialog, "alarmColour")->isChecked());
        pressOk(dialog);
        QCOMPARE(dialog.settings().humidity, 42);
        QCOMPARE(dialog.settings().colourValue, 0x00FF8000u);

        CDewPointDlg again(dialog.settings(), core::TempUnit::Celsius, false);
        again.show();
        child<QSpinBox>(&again, "humidity")->setValue(99);
        child<ColourButton>(&again, "colour")->setColour(0xFF0000u); // red
        child<QCheckBox>(&again, "alarmColour")->setChecked(false);
        pressOk(again);
        QCOMPARE(again.settings().humidity, 99);
        // Red 0xFF0000 on the button becomes 0x000000FF in the record.
        QCOMPARE(again.settings().colourValue, 0x000000FFu);
        QVERIFY(!again.settings().alarmColour);
    }

    void humidityStaysWithinTwoDigits()
    {
        CDewPointDlg dialog(DewPointSettings(), core::TempUnit::Celsius, false);
        auto *humidity = child<QSpinBox>(&dialog, "humidity");
        QCOMPARE(humidity->minimum(), 0);
        // Humidity 100 cannot be entered here, even though DewPoint accepts it.
        QCOMPARE(humidity->maximum(), 99);
    }

    void theSoundChooserSetsTheFile()
    {
        CDewPointDlg dialog(DewPointSettings(), core::TempUnit::Celsius, false);
        QString offered;
        // The hook gets the current sound file text and returns the chosen path. It is empty here
        // because the record has no file.
        dialog.chooseSoundFile = [&](QWidget *, const QString &current) {
            offered = current;
            return QStringLiteral("/sounds/alarm.wav");
        };
        dialog.show();
        auto *sound = child<QCheckBox>(&dialog, "alarmSound");
        auto *browse = child<QPushButton>(&dialog, "browseSound");
        sound->setChecked(true);
        // Checking the sound alarm enables the browse button.
        QVERIFY(browse->isEnabled());
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(offered, QString());
        QCOMPARE(child<QLineEdit>(&dialog, "soundFile")->text(), QStringLiteral("/sounds/alarm.wav"));
        child<QCheckBox>(&dialog, "autoCapture")->setChecked(true);
        pressOk(dialog);
        QVERIFY(dialog.settings().alarmSound);
        QVERIFY(dialog.settings().autoCapture);
        QCOMPARE(dialog.settings().soundFile, QStringLiteral("/sounds/alarm.wav"));
    }

    void aCancelledChooserKeepsTheFile()
    {
        DewPointSettings dew;
        dew.alarmSound = true;
        dew.soundFile = QStringLiteral("/sounds/old.wav");
        CDewPointDlg dialog(dew, core::TempUnit::Celsius, false);
        QString offered;
        dialog.chooseSoundFile = [&](QWidget *, const QString &current) {
            offered = current;
            // An empty return means the choice was cancelled, so the field keeps the old file.
            return QString();
        };
        dialog.show();
        QTest::mouseClick(child<QPushButton>(&dialog, "browseSound"), Qt::LeftButton);
        QCOMPARE(offered, dew.soundFile);
        QCOMPARE(child<QLineEdit>(&dialog, "soundFile")->text(), dew.soundFile);
    }

    void cancelKeepsTheRecord()
    {
        DewPointSettings dew;
        dew.changed = false;
        CDewPointDlg dialog(dew, core::TempUnit::Celsius, false);
        dialog.show();
        typeAirTemp(dialog, QStringLiteral("30"));
        child<QDialogButtonBox>(&dialog, "buttons")->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The typed 30 is dropped, and the record still equals the original, changed flag
        // included.
        QCOMPARE(dialog.settings(), dew);
    }
};

// QTEST_MAIN supplies main(). The moc include below is needed because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_MAIN(DewPointDialogTest)
#include "dewpointdlg_test.moc"
