/*
 * Provides the base dialog for analysis object properties: an ObjectPropertyForm, a layout for
 * extra rows and OK/Cancel buttons. accept runs the optional check on the form's properties. If
 * the check returns a message, accept reports it through refused, moves focus to the field at
 * fault and keeps the dialog open.
 */
#include "thermavist/analysis/ui/objectpropertydialog.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QVBoxLayout>

namespace tv::analysis::ui {

// refused starts as showRefusal; callers may replace it or clear it.
ObjectPropertyDialog::ObjectPropertyDialog(ObjectPropertyForm::Kind kind, const ObjectProperties &properties,
                                           QWidget *parent)
    : QDialog(parent), refused(showRefusal)
{
    m_form = new ObjectPropertyForm(kind, this);
    m_form->setObjectName(QStringLiteral("propertyForm"));
    m_form->setProperties(properties);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_extra = new QVBoxLayout;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_form);
    layout->addLayout(m_extra);
    layout->addSpacing(4);
    layout->addWidget(buttons);
}

// Extra rows sit between the form and the buttons.
void ObjectPropertyDialog::addRow(QWidget *widget)
{
    m_extra->addWidget(widget);
}

void ObjectPropertyDialog::accept()
{
    const ObjectProperties p = properties();
    if (check) {
        if (const auto message = check(p)) {
            if (refused)
                refused(this, *message);
            // Focus goes to emissivity when checkEmissivity also reports a problem; otherwise the
            // name is taken as the field at fault.
            if (checkEmissivity(p))
                m_form->focusEmissivity();
            else
                m_form->focusName();
            return;
        }
    }
    QDialog::accept();
}

// With a null dialog, the message box gets an empty title.
void showRefusal(QWidget *dialog, const QString &text)
{
    QMessageBox::warning(dialog, dialog ? dialog->windowTitle() : QString(), text);
}

} // namespace tv::analysis::ui
