/*
 * Shows the shared object property form in its area kind under a circle title, and adds a Preview
 * check box that stays hidden until setPreview supplies a callback. While the box is checked, each
 * toggle or appearance change pushes the current colour with its transparency through that
 * callback. Unchecking the box or rejecting the dialog pushes std::nullopt once to take the
 * preview back.
 */
#include "thermavist/analysis/ui/circlepropertydlg.h"

#include <QCheckBox>

namespace tv::analysis::ui {

CCirclePropertyDlg::CCirclePropertyDlg(const ObjectProperties &properties, QWidget *parent)
    : ObjectPropertyDialog(ObjectPropertyForm::Kind::Area, properties, parent)
{
    setObjectName(QStringLiteral("CCirclePropertyDlg"));
    setWindowTitle(tr("Circle Property"));
    m_preview = new QCheckBox(tr("Preview"), this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setVisible(false); // only where there is an object to show it on
    addRow(m_preview);
    connect(m_preview, &QCheckBox::toggled, this, &CCirclePropertyDlg::updatePreview);
    connect(form(), &ObjectPropertyForm::appearanceChanged, this, &CCirclePropertyDlg::updatePreview);
}

void CCirclePropertyDlg::setPreview(PreviewApply apply)
{
    m_apply = std::move(apply);
    m_preview->setVisible(static_cast<bool>(m_apply));
}

void CCirclePropertyDlg::reject()
{
    // m_previewing records that a colour was pushed, so nullopt is sent only when there is a
    // preview to undo.
    if (m_apply && m_previewing)
        m_apply(std::nullopt);
    m_previewing = false;
    ObjectPropertyDialog::reject();
}

void CCirclePropertyDlg::updatePreview()
{
    if (!m_apply)
        return;
    if (m_preview->isChecked()) {
        const ObjectProperties p = properties();
        m_previewing = true;
        m_apply(colourWithTransparency(p.rgb, p.transparency));
    } else if (m_previewing) {
        m_previewing = false;
        m_apply(std::nullopt);
    }
}

} // namespace tv::analysis::ui
