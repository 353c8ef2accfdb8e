/*
 * Builds a settings page for video: film and capture folders, a default palette, three numeric
 * rates with unit labels, and a radio group choosing what happens after a capture. setValues
 * copies a VideoPageValues into the widgets and remembers the capture value it was given. values()
 * reads the widgets back and returns that remembered value when no capture button is checked.
 */
#include "thermavist/app/ui/videosteppage.h"

#include "folderfield.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tv::app::ui {

namespace {

// Wide enough to type a value out of range, so that OK can say what the range is.
constexpr int kNumberFieldMax = 999999;

QSpinBox *numberField(const QString &name, QWidget *parent)
{
    auto *field = new QSpinBox(parent);
    field->setObjectName(name);
    field->setRange(0, kNumberFieldMax);
    field->setAlignment(Qt::AlignRight);
    field->setMinimumWidth(90);
    return field;
}

// A number with its unit labels after it.
QWidget *withUnits(QSpinBox *field, const QStringList &units, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The spin box is moved into the row, so the row and not the page becomes its parent; an empty
    // unit list, as for Frame Rate, leaves just the field and a stretch.
    field->setParent(row);
    layout->addWidget(field);
    for (const QString &unit : units)
        layout->addWidget(new QLabel(unit, row));
    layout->addStretch(1);
    // The focus proxy passes focus given to the row, such as from its form label, on to the spin
    // box.
    row->setFocusProxy(field);
    return row;
}

} // namespace

CVideoStepPage::CVideoStepPage(QWidget *parent) : QWidget(parent)
{
    m_filmPath = new FolderField(QStringLiteral("filmPath"), this);
    m_capturePath = new FolderField(QStringLiteral("capturePath"), this);

    m_palette = new QComboBox(this);
    m_palette->setObjectName(QStringLiteral("palette"));
    // Items run from Palette1 to PaletteN for N = kVideoPaletteCount, so combo index 0 is
    // Palette1.
    for (int i = 1; i <= kVideoPaletteCount; ++i)
        m_palette->addItem(tr("Palette%1").arg(i));
    m_palette->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    m_trackRate = numberField(QStringLiteral("trackRate"), this);
    m_frameRate = numberField(QStringLiteral("frameRate"), this);
    m_kinescopeRate = numberField(QStringLiteral("kinescopeRate"), this);

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(tr("Film Path:"), m_filmPath);
    form->addRow(tr("Default Palette:"), m_palette);
    form->addRow(tr("Update track view "), withUnits(m_trackRate, {tr("ms")}, this));
    form->addRow(tr("Capture Saved Path:"), m_capturePath);
    form->addRow(tr("Frame Rate"), withUnits(m_frameRate, {}, this));
    form->addRow(tr("Kinescope Rate:"), withUnits(m_kinescopeRate, {tr("/s"), tr("Frame")}, this));

    // Ids are the stored values; 1 ("open as new") is not offered.
    auto *capture = new QGroupBox(tr("Capture Image"), this);
    auto *captureLayout = new QVBoxLayout(capture);
    m_afterCapture = new QButtonGroup(this);
    const QString labels[] = {tr("Save as IRI or JPG file only."), tr("Open as new IRI or JPG File."),
                              tr("Save as IRI or JPG file and open it.")};
    for (int value = 0; value < 3; ++value) {
        auto *button = new QRadioButton(labels[value], capture);
        button->setObjectName(QStringLiteral("afterCapture%1").arg(value));
        m_afterCapture->addButton(button, value);
        captureLayout->addWidget(button);
    }
    // Once hidden, the button stays in the group with id 1, so lookups by id still find it.
    m_afterCapture->button(1)->hide();

    auto *page = new QVBoxLayout(this);
    page->addLayout(form);
    page->addWidget(capture);
    page->addStretch(1);
}

void CVideoStepPage::setValues(const VideoPageValues &values)
{
    m_filmPath->setText(values.filmPath);
    m_capturePath->setText(values.capturePath);
    m_palette->setCurrentIndex(values.paletteIndex); // -1 shows no palette
    m_trackRate->setValue(values.updateTrackRate);
    m_frameRate->setValue(values.frameRate);
    m_kinescopeRate->setValue(values.kinescopeRate);

    // Kept so values() can return the loaded value unchanged when setValues leaves every button
    // unchecked.
    m_shownAfterCapture = values.afterCapture;
    const int checked = checkedAfterCaptureButton(values.afterCapture);
    // An exclusive group cannot be unchecked button by button.
    m_afterCapture->setExclusive(false);
    for (QAbstractButton *button : m_afterCapture->buttons())
        button->setChecked(false);
    m_afterCapture->setExclusive(true);
    // A result of 0 checks no button; any other result is offset by kAfterCaptureButtonFirst to
    // get the button id.
    if (checked != 0)
        m_afterCapture->button(checked - kAfterCaptureButtonFirst)->setChecked(true);
}

VideoPageValues CVideoStepPage::values() const
{
    // Typed digits count even before the field loses focus.
    m_trackRate->interpretText();
    m_frameRate->interpretText();
    m_kinescopeRate->interpretText();

    VideoPageValues values;
    values.filmPath = m_filmPath->text();
    values.capturePath = m_capturePath->text();
    values.paletteIndex = m_palette->currentIndex();
    values.updateTrackRate = m_trackRate->value();
    values.frameRate = m_frameRate->value();
    values.kinescopeRate = m_kinescopeRate->value();
    // checkedId() is -1 when no button is checked, for example after setValues got a value mapped
    // to 0, and the stored value then passes through as it was.
    const int checked = m_afterCapture->checkedId();
    values.afterCapture = checked >= 0 ? checked : m_shownAfterCapture;
    return values;
}

} // namespace tv::app::ui
