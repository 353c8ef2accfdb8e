/*
 * Modal dialog that asks for a custom zoom as a whole percentage. ask runs it and returns the
 * factor, or nothing when it is cancelled. Each text change re-parses the entry through factor,
 * which decides whether OK is enabled and whether the hint shows in the warning colour.
 */
#include "thermavist/analysis/ui/setzoomdlg.h"

#include "thermavist/analysis/zoom.h"
#include "thermavist/core/numbers.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace tv::analysis::ui {

CSetZoomDlg::CSetZoomDlg(float currentZoom, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CSetZoomDlg"));
    setWindowTitle(tr("Custom Zoom"));

    m_percent = new QLineEdit(this);
    m_percent->setObjectName(QStringLiteral("percent"));
    // Digits only: a sign or a fraction is never a whole percentage.
    m_percent->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_percent));
    m_percent->setAlignment(Qt::AlignRight);
    m_percent->setMaximumWidth(m_percent->fontMetrics().horizontalAdvance(QStringLiteral("00000")) * 2);
    // A zoom of 1.5 shows as 150; a non-finite zoom shows 100.
    const double percent = std::round(static_cast<double>(currentZoom) * 100.0);
    m_percent->setText(core::formatFixedText(std::isfinite(percent) ? percent : 100.0, 0));

    auto *label = new QLabel(tr("&Zoom:"), this);
    label->setBuddy(m_percent);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_percent);
    row->addWidget(new QLabel(tr("%"), this));
    row->addStretch(1);

    m_hint = new QLabel(
        tr("Enter a whole number from %1 to %2.").arg(kCustomZoomMinPercent).arg(kCustomZoomMaxPercent),
        this);
    m_hint->setObjectName(QStringLiteral("hint"));
    // The range stays in view and turns to a warning colour while refused.
    QPalette colours = m_hint->palette();
    colours.setColor(QPalette::BrightText, QColor(0xB0, 0x00, 0x20));
    m_hint->setPalette(colours);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_percent, &QLineEdit::textChanged, this, &CSetZoomDlg::check);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_hint);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The prefilled text sets the first state of OK and the hint.
    check();
    m_percent->selectAll();
}

std::optional<float> CSetZoomDlg::factor() const
{
    const std::optional<double> percent = core::parseNumber(m_percent->text());
    // Text that does not parse, has a fraction or exceeds 1e6 in size is refused before the cast
    // to int.
    if (!percent || *percent != std::trunc(*percent) || std::fabs(*percent) > 1e6)
        return std::nullopt;
    // The whole percentage goes to CustomZoomFactor, and its result is returned as it stands.
    return CustomZoomFactor(static_cast<int>(*percent));
}

void CSetZoomDlg::check()
{
    // OK is enabled only while the entry yields a factor.
    const bool allowed = factor().has_value();
    m_ok->setEnabled(allowed);
    m_hint->setForegroundRole(allowed ? QPalette::WindowText : QPalette::BrightText);
}

std::optional<float> CSetZoomDlg::ask(float currentZoom, QWidget *parent)
{
    CSetZoomDlg dialog(currentZoom, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The factor is read again from the accepted text.
    return dialog.factor();
}

} // namespace tv::analysis::ui
