/*
 * Asks which thermal image device type to use from a combo box of device choices, whose list
 * depends on whether the settings offer emulated cameras. The combo starts at the index stored
 * under Setting/DefaultDevice in the settings file. ask runs the dialog modally, stores the new
 * index on OK and returns the chosen name, or nothing on Cancel, in which case nothing is stored.
 */
#include "thermavist/video/ui/selectdevicedlg.h"

#include "thermavist/core/settings.h"
#include "thermavist/video/cameramodels.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace tv::video::ui {

namespace {

const QString kSection = QStringLiteral("Setting");
const QString kKey = QStringLiteral("DefaultDevice");

} // namespace

CSelectDeviceDlg::CSelectDeviceDlg(const core::Settings &settings, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CSelectDeviceDlg"));
    setWindowTitle(tr("Select Device Type"));

    m_devices = new QComboBox(this);
    m_devices->setObjectName(QStringLiteral("devices"));
    m_devices->addItems(deviceChoices(emulatedCamerasOffered(settings)));
    // 0 when nothing is stored; a negative stored value also falls back to the first entry below,
    // so with three devices both -1 and 5 start at index 0.
    const int stored = settings.readInt(core::Store::File, kSection, kKey, 0);
    // A stored number past the list starts at the first entry.
    m_devices->setCurrentIndex(stored >= 0 && stored < m_devices->count() ? stored : 0);

    auto *label = new QLabel(tr("Please select the thermal image device type:"), this);
    label->setBuddy(m_devices);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_devices);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_devices->setFocus();
}

// The visible text of the current entry, which is what ask hands back.
QString CSelectDeviceDlg::chosenName() const
{
    return m_devices->currentText();
}

int CSelectDeviceDlg::chosenIndex() const
{
    return m_devices->currentIndex();
}

std::optional<QString> CSelectDeviceDlg::ask(core::Settings &settings, QWidget *parent)
{
    CSelectDeviceDlg dialog(settings, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The index is stored, not the name, and the list it points into is rebuilt from
    // emulatedCamerasOffered each time, so the number is read against whatever list that gives
    // next time.
    settings.writeInt(core::Store::File, kSection, kKey, dialog.chosenIndex());
    return dialog.chosenName();
}

} // namespace tv::video::ui
