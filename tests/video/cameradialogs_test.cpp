// The device selection and the curve choice, driven as a user drives them.

#include "thermavist/core/settings.h"
#include "thermavist/video/ui/loadcurvedlg.h"
#include "thermavist/video/ui/selectdevicedlg.h"

#include "when_modal.h"
#include "widget_lookup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using tv::core::MemorySettings;
using tv::core::Store;
using tv::test::child;
using tv::test::WhenModal;
using namespace tv::video;

class CameraDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // The stored default 5 must preselect "QA104" in an eight-entry list. Choosing index 7 and
    // confirming returns that entry's text and writes the index back, not the name. The setting is
    // written as an int but read back as the string "7", so the store keeps both forms of the
    // value.
    void selectionStartsAtTheStoredDefaultAndStoresTheChoice()
    {
        MemorySettings settings;
        settings.writeInt(Store::File, "Setting", "DefaultDevice", 5);
        // The callback acts as the user on the dialog that ask() opens, and it ends the dialog
        // with a button click.
        WhenModal answer([](QWidget *dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Select Device Type"));
            auto *devices = child<QComboBox>(dialog, "devices");
            QCOMPARE(devices->count(), 8);
            QCOMPARE(devices->currentText(), QString("QA104"));
            // findChild without a name returns the first QLabel it finds, so the prompt text must
            // belong to that label.
            QVERIFY(dialog->findChild<QLabel *>()->text().startsWith("Please select the thermal image"));
            tv::test::saveShot(*dialog, "select-device.png");
            devices->setCurrentIndex(7);
            child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
        });
        QCOMPARE(ui::CSelectDeviceDlg::ask(settings), std::optional<QString>("Radiometex V9"));
        QCOMPARE(settings.readString(Store::File, "Setting", "DefaultDevice", {}), QString("7"));
    }

    // A stored index past the end of the list (42) falls back to row 0. The user changes the row
    // to 3 and then cancels. ask() gives nullopt and the stored 42 stays as it was, so only a
    // confirmed choice writes the setting.
    void cancelledSelectionKeepsTheDefault()
    {
        MemorySettings settings;
        settings.writeInt(Store::File, "Setting", "DefaultDevice", 42); // past the list
        WhenModal answer([](QWidget *dialog) {
            QCOMPARE(child<QComboBox>(dialog, "devices")->currentIndex(), 0);
            child<QComboBox>(dialog, "devices")->setCurrentIndex(3);
            child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Cancel)->click();
        });
        QCOMPARE(ui::CSelectDeviceDlg::ask(settings), std::nullopt);
        QCOMPARE(settings.readString(Store::File, "Setting", "DefaultDevice", {}), QString("42"));
    }

    // The third CurveChoice field (1) is the row that is current when the dialog opens. ask()
    // returns the row current at Ok, which here is 2 after the user moves the selection.
    void curveDialogPreselectsTheCurrentCurve()
    {
        const CurveChoice choice{"/curves", {"irCur1.dat", "irCur2.dat", "wide.dat"}, 1};
        WhenModal answer([](QWidget *dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Load Curve"));
            auto *curves = child<QListWidget>(dialog, "curves");
            QCOMPARE(curves->count(), 3);
            QCOMPARE(curves->currentRow(), 1);
            tv::test::saveShot(*dialog, "load-curve.png");
            curves->setCurrentRow(2);
            child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
        });
        QCOMPARE(ui::CLoadCurveDlg::ask(choice), std::optional<int>(2));
    }

    // The dialog is built directly because no modal loop is needed. With selected -1 no row is
    // current, so Ok starts disabled and becomes enabled once a row is made current.
    void curveDialogWithoutSelectionCannotBeConfirmed()
    {
        ui::CLoadCurveDlg dialog(CurveChoice{"/curves", {"a.dat"}, -1});
        auto *ok = child<QDialogButtonBox>(&dialog, "buttons")->button(QDialogButtonBox::Ok);
        QVERIFY(!ok->isEnabled());
        child<QListWidget>(&dialog, "curves")->setCurrentRow(0);
        QVERIFY(ok->isEnabled());
    }
};

QTEST_MAIN(CameraDialogsTest)
#include "cameradialogs_test.moc"
