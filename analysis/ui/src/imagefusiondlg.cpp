/*
 * Edits the image fusion settings of a document: whether the infrared image is blended, the blend
 * weight, a low-high fraction band, and the infrared layer's position, rotation and zoom. Values
 * are read from the document's section of the settings when the dialog is built and written back
 * there only on OK. Every widget change goes through changed, which rebuilds a FusionSettings from
 * the widgets, shows the layer's right and bottom edges and passes the settings to the optional
 * previewChanged callback. Zoom is kept as a whole number of tenths and stepped by buttons within
 * the kFusionZoom limits.
 */
#include "thermavist/analysis/ui/imagefusiondlg.h"

#include "thermavist/core/document.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/settings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace tv::analysis::ui {

namespace {

// Far enough for a layer pushed partly off any picture the program opens.
constexpr int kPositionLimit = 32767;

} // namespace

// Printed and read through the program's own number functions, so the
// interface locale never decides the decimal sign.
class CImageFusionDlg::FractionBox : public QDoubleSpinBox {
public:
    FractionBox(bool decimalComma, QWidget *parent) : QDoubleSpinBox(parent), m_decimalComma(decimalComma)
    {
        setRange(0.0, 1.0);
        setDecimals(2);
        setSingleStep(0.01);
        setAlignment(Qt::AlignRight);
    }

    QString textFromValue(double value) const override
    {
        return core::withDecimalComma(core::formatFixedText(value, 2), m_decimalComma);
    }

    double valueFromText(const QString &text) const override
    {
        // Unreadable text counts as 0, and readable values are pulled into the box's 0 to 1 range.
        return std::clamp(core::parseNumber(text).value_or(0.0), minimum(), maximum());
    }

    QValidator::State validate(QString &input, int &) const override
    {
        // No minus sign is accepted, since the range starts at zero.
        const QString allowed =
            m_decimalComma ? QStringLiteral("0123456789.,") : QStringLiteral("0123456789.");
        if (!std::all_of(input.cbegin(), input.cend(), [&](QChar c) { return allowed.contains(c); }))
            return QValidator::Invalid;
        const std::optional<double> number = core::parseNumber(input);
        if (!number)
            return QValidator::Intermediate;
        // A readable but out-of-range value such as 1.5 stays Intermediate, so it is not accepted
        // as it stands.
        return *number >= minimum() && *number <= maximum() ? QValidator::Acceptable
                                                            : QValidator::Intermediate;
    }

private:
    bool m_decimalComma = false;
};

// The frame width and height are captured once here, and every rebuild of the settings places the
// layer against them.
CImageFusionDlg::CImageFusionDlg(core::COrvexMfDoc &doc, core::Settings &settings, QWidget *parent)
    : QDialog(parent), m_doc(doc), m_settings(settings), m_section(fusionSection(doc)),
      m_frameWidth(doc.width()), m_frameHeight(doc.height())
{
    setObjectName(QStringLiteral("CImageFusionDlg"));
    setWindowTitle(tr("Image Fusion"));
    const FusionSettings read = readFusionSettings(settings, m_section);
    // A document without a decimal point shows numbers with a comma.
    const bool comma = !doc.decimalPoint();
    // The zoom factor from the settings becomes whole tenths, so the buttons step it exactly
    // instead of adding 0.1 again and again.
    m_zoomTenths = fusionZoomTenths(read.zoom);

    m_blend = new QCheckBox(tr("Image Fusion"), this);
    m_blend->setObjectName(QStringLiteral("imageBlend"));
    m_blend->setChecked(read.imageBlend);

    // The infrared end on the left: moving towards "VL" lowers the infrared weight.
    m_weight = new QSlider(Qt::Horizontal, this);
    m_weight->setObjectName(QStringLiteral("blendValue"));
    m_weight->setRange(0, 255);
    m_weight->setPageStep(16);
    m_weight->setInvertedAppearance(true);
    // Inverting the controls as well as the look keeps the arrow keys and the wheel moving the
    // handle in the direction they point.
    m_weight->setInvertedControls(true);
    m_weight->setValue(read.blendValue);
    m_weight->setMinimumWidth(m_weight->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24);

    m_angle = new QSpinBox(this);
    m_angle->setObjectName(QStringLiteral("angle"));
    m_angle->setRange(-180, 180);
    m_angle->setSuffix(QStringLiteral("\u00b0"));
    m_angle->setAlignment(Qt::AlignRight);
    m_angle->setValue(read.angle);

    m_low = new FractionBox(comma, this);
    m_low->setObjectName(QStringLiteral("low"));
    m_low->setValue(read.minPer);
    m_high = new FractionBox(comma, this);
    m_high->setObjectName(QStringLiteral("high"));
    m_high->setValue(read.maxPer);

    m_zoomOut = new QPushButton(tr("Zoom -"), this);
    m_zoomOut->setObjectName(QStringLiteral("zoomOut"));
    m_zoomOut->setAutoDefault(false);
    m_zoomIn = new QPushButton(tr("Zoom +"), this);
    m_zoomIn->setObjectName(QStringLiteral("zoomIn"));
    m_zoomIn->setAutoDefault(false);
    m_zoom = new QLabel(this);
    m_zoom->setObjectName(QStringLiteral("zoom"));
    m_zoom->setAlignment(Qt::AlignCenter);
    m_zoom->setMinimumWidth(m_zoom->fontMetrics().horizontalAdvance(QStringLiteral("10.0")) * 2);

    // The position boxes share one builder, and each allows kPositionLimit on either side of zero.
    const auto position = [this](const char *name, int value) {
        auto *box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(-kPositionLimit, kPositionLimit);
        box->setAlignment(Qt::AlignRight);
        box->setValue(value);
        return box;
    };
    m_left = position("left", read.left);
    m_top = position("top", read.top);
    m_extent = new QLabel(this);
    m_extent->setObjectName(QStringLiteral("extent"));

    const auto labelled = [this](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };

    auto *blendRow = new QHBoxLayout;
    blendRow->addWidget(new QLabel(tr("IR"), this));
    blendRow->addWidget(m_weight, 1);
    blendRow->addWidget(new QLabel(tr("VL"), this));

    auto *blendBox = new QGroupBox(tr("Blend"), this);
    auto *blendLayout = new QVBoxLayout(blendBox);
    blendLayout->addWidget(m_blend);
    blendLayout->addLayout(blendRow);

    auto *rangeBox = new QGroupBox(tr("Temperature band"), this);
    auto *rangeLayout = new QGridLayout(rangeBox);
    rangeLayout->addWidget(labelled(tr("Low"), m_low), 0, 0);
    rangeLayout->addWidget(m_low, 0, 1);
    rangeLayout->addWidget(labelled(tr("High"), m_high), 0, 2);
    rangeLayout->addWidget(m_high, 0, 3);
    rangeLayout->setColumnStretch(1, 1);
    rangeLayout->setColumnStretch(3, 1);

    auto *layerBox = new QGroupBox(tr("Infrared layer"), this);
    auto *layerLayout = new QGridLayout(layerBox);
    layerLayout->addWidget(labelled(tr("Left"), m_left), 0, 0);
    layerLayout->addWidget(m_left, 0, 1);
    layerLayout->addWidget(labelled(tr("Top"), m_top), 0, 2);
    layerLayout->addWidget(m_top, 0, 3);
    // The extent label spans all four columns under the position boxes and shows the computed
    // right and bottom edges.
    layerLayout->addWidget(m_extent, 1, 0, 1, 4);
    layerLayout->addWidget(labelled(tr("Rotate Angle"), m_angle), 2, 0, 1, 2);
    layerLayout->addWidget(m_angle, 2, 2, 1, 2);
    auto *zoomRow = new QHBoxLayout;
    zoomRow->addWidget(m_zoomOut);
    zoomRow->addWidget(m_zoom, 1);
    zoomRow->addWidget(m_zoomIn);
    layerLayout->addLayout(zoomRow, 3, 0, 1, 4);
    layerLayout->setColumnStretch(1, 1);
    layerLayout->setColumnStretch(3, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CImageFusionDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(blendBox);
    layout->addWidget(rangeBox);
    layout->addWidget(layerBox);
    layout->addSpacing(4);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Signals are connected only after every widget holds its stored value, so the setValue calls
    // above send no previews while the dialog is half built.
    connect(m_blend, &QCheckBox::toggled, this, &CImageFusionDlg::changed);
    connect(m_weight, &QSlider::valueChanged, this, &CImageFusionDlg::changed);
    connect(m_angle, &QSpinBox::valueChanged, this, &CImageFusionDlg::changed);
    connect(m_low, &QDoubleSpinBox::valueChanged, this, &CImageFusionDlg::lowChanged);
    connect(m_high, &QDoubleSpinBox::valueChanged, this, &CImageFusionDlg::highChanged);
    connect(m_left, &QSpinBox::valueChanged, this, &CImageFusionDlg::changed);
    connect(m_top, &QSpinBox::valueChanged, this, &CImageFusionDlg::changed);
    connect(m_zoomIn, &QPushButton::clicked, this, [this] { zoomBy(1); });
    connect(m_zoomOut, &QPushButton::clicked, this, [this] { zoomBy(-1); });
    // A zero step sets the zoom buttons' enabled state and the zoom label, and runs changed once
    // to fill the extent and send the first preview.
    zoomBy(0);
}

FusionSettings CImageFusionDlg::fusionSettings() const
{
    FusionSettings f;
    f.imageBlend = m_blend->isChecked();
    f.left = m_left->value();
    f.top = m_top->value();
    f.blendValue = m_weight->value();
    f.angle = m_angle->value();
    // Tenths become a factor here, so 12 tenths give 1.2.
    f.zoom = m_zoomTenths / 10.0;
    f.maxPer = m_high->value();
    f.minPer = m_low->value();
    // The right and bottom edges that changed shows are read after this call, which is given the
    // frame size.
    placeFusionLayer(f, m_frameWidth, m_frameHeight);
    return f;
}

void CImageFusionDlg::accept()
{
    // Cancel skips this step, so nothing reaches the settings unless OK is pressed.
    writeFusionSettings(m_settings, m_section, fusionSettings());
    QDialog::accept();
}

void CImageFusionDlg::zoomBy(int tenths)
{
    // The step is added and then clamped, so pressing past a limit leaves the zoom there; at the
    // maximum, +1 changes nothing.
    m_zoomTenths = std::clamp(m_zoomTenths + tenths, kFusionZoomMinTenths, kFusionZoomMaxTenths);
    // Each button is disabled at the end it would push beyond.
    m_zoomIn->setEnabled(m_zoomTenths < kFusionZoomMaxTenths);
    m_zoomOut->setEnabled(m_zoomTenths > kFusionZoomMinTenths);
    m_zoom->setText(
        core::withDecimalComma(core::formatFixedText(m_zoomTenths / 10.0, 1), !m_doc.decimalPoint()));
    changed();
}

// The band never turns over: the other end follows.
void CImageFusionDlg::lowChanged()
{
    // For example, typing 0.60 while high is 0.50 sets high to 0.60 as well.
    if (m_low->value() > m_high->value()) {
        // Blocking high's signals keeps highChanged from running and calling changed a second time
        // for one edit.
        const QSignalBlocker blocker(m_high);
        m_high->setValue(m_low->value());
    }
    changed();
}

void CImageFusionDlg::highChanged()
{
    // This mirrors lowChanged: a high below low pulls low down, with low's signals blocked for the
    // same reason.
    if (m_high->value() < m_low->value()) {
        const QSignalBlocker blocker(m_low);
        m_low->setValue(m_high->value());
    }
    changed();
}

void CImageFusionDlg::changed()
{
    const FusionSettings f = fusionSettings();
    m_extent->setText(tr("Right %1, Bottom %2").arg(f.right).arg(f.bottom));
    // The callback is optional; without it the dialog only updates its extent label.
    if (previewChanged)
        previewChanged(f);
}

} // namespace tv::analysis::ui
