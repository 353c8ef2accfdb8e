/*
 * Shows the curve names from a CurveChoice in a list and lets the user pick one. ask builds the
 * dialog, runs it modally and returns the picked row index. It returns nothing when the dialog is
 * cancelled or no row is current, and the OK button is enabled only while a row is current.
 */
#include "thermavist/video/ui/loadcurvedlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv::video::ui {

CLoadCurveDlg::CLoadCurveDlg(const CurveChoice &choice, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CLoadCurveDlg"));
    setWindowTitle(tr("Load Curve"));

    m_curves = new QListWidget(this);
    m_curves->setObjectName(QStringLiteral("curves"));
    m_curves->addItems(choice.names);
    m_curves->setCurrentRow(choice.selected);
    // The list is at least as wide as 28 letter Ms in its own font, so typical curve names fit
    // without scrolling.
    m_curves->setMinimumWidth(m_curves->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 28);

    auto *label = new QLabel(tr("Select another curve"), this);
    label->setBuddy(m_curves);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    // OK starts enabled only if choice.selected gave the list a current row; afterwards it follows
    // every row change.
    ok->setEnabled(m_curves->currentRow() >= 0);
    connect(m_curves, &QListWidget::currentRowChanged, ok, [ok](int row) { ok->setEnabled(row >= 0); });
    connect(m_curves, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_curves, 1);
    layout->addWidget(buttons);
    m_curves->setFocus();
}

int CLoadCurveDlg::chosenIndex() const
{
    return m_curves->currentRow();
}

std::optional<int> CLoadCurveDlg::ask(const CurveChoice &choice, QWidget *parent)
{
    CLoadCurveDlg dialog(choice, parent);
    // Cancel, closing the window, or an accept while no row is current all give an empty result.
    if (dialog.exec() != QDialog::Accepted || dialog.chosenIndex() < 0)
        return std::nullopt;
    return dialog.chosenIndex();
}

} // namespace tv::video::ui
