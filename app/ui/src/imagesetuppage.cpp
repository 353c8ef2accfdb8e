/*
 * A settings page with three folder fields and a date-format combo box in one form. setValues and
 * values copy ImagePageValues into and out of the widgets. The combo's item order matches the
 * stored index. An index outside the items is kept in m_storedDateFormat, so values hands it back
 * unchanged instead of losing it.
 */
#include "thermavist/app/ui/imagesetuppage.h"

#include "folderfield.h"

#include <QComboBox>
#include <QFormLayout>

namespace tv::app::ui {

CImageSetupPage::CImageSetupPage(QWidget *parent) : QWidget(parent)
{
    m_imagePath = new FolderField(QStringLiteral("imagePath"), this);
    m_templatePath = new FolderField(QStringLiteral("templatePath"), this);
    m_reportPath = new FolderField(QStringLiteral("reportPath"), this);

    // The order is the order of the stored DateFormat index.
    m_dateFormat = new QComboBox(this);
    m_dateFormat->setObjectName(QStringLiteral("dateFormat"));
    m_dateFormat->addItems({tr("yy/mm/dd"), tr("dd/mm/yy"), tr("mm/dd/yy")});
    m_dateFormat->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto *form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(tr("Thermal Image Path:"), m_imagePath);
    form->addRow(tr("Report Template Path:"), m_templatePath);
    form->addRow(tr("Report Saved Path:"), m_reportPath);
    form->addRow(tr("Time Format"), m_dateFormat);
}

void CImageSetupPage::setValues(const ImagePageValues &values)
{
    m_imagePath->setText(values.imagePath);
    m_templatePath->setText(values.templatePath);
    m_reportPath->setText(values.reportPath);
    m_storedDateFormat = values.dateFormat;
    m_dateFormat->setCurrentIndex(
        values.dateFormat >= 0 && values.dateFormat < m_dateFormat->count() ? values.dateFormat : -1);
}

ImagePageValues CImageSetupPage::values() const
{
    return {m_imagePath->text(), m_templatePath->text(), m_reportPath->text(),
            m_dateFormat->currentIndex() >= 0 ? m_dateFormat->currentIndex() : m_storedDateFormat};
}

} // namespace tv::app::ui
