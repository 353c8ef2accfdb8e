/*
 * Shows a modal dialog for one thermal image. A read-only group lists the file name, camera model,
 * pixel size and two parameter texts of the document. An editable group holds the measurement
 * parameters, filled from imageParametersOf. Each edit box gets an object name, and field finds
 * the box again by that name through findChild, so the names in the constructor and the lookups in
 * accept must match. On OK, accept gathers the texts and passes them to applyImageParameters; the
 * dialog closes as accepted only when that returns a good Status.
 */
#include "thermavist/app/ui/imagepropertydialog.h"

#include "thermavist/analysis/imageparameters.h"
#include "thermavist/core/document.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/core/units.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace tv::app::ui {

namespace {

// Wraps the text in a label whose text the user can select with the mouse; the given parent owns
// the label, so it is deleted with the group.
QLabel *selectableLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

ImagePropertyDialog::ImagePropertyDialog(core::COrvexMfDoc &document, QWidget *parent)
    : QDialog(parent), m_document(document)
{
    setWindowTitle(tr("Image Property"));
    const core::FrameHeader &header = document.header();

    auto *shot = new QGroupBox(tr("Image"), this);
    auto *shotForm = new QFormLayout(shot);
    shotForm->addRow(tr("File:"), selectableLabel(QFileInfo(document.path()).fileName(), shot));
    shotForm->addRow(
        tr("Camera:"),
        selectableLabel(
            QString::fromLatin1(header.model().data(), static_cast<qsizetype>(header.model().size())), shot));
    shotForm->addRow(tr("Size:"),
                     selectableLabel(tr("%1 × %2 pixels").arg(header.width).arg(header.height), shot));
    shotForm->addRow(tr("Captured:"),
                     selectableLabel(document.ParamText(7) + u' ' + document.ParamText(8), shot));

    const analysis::ImageParameters shown = analysis::imageParametersOf(document);
    // The three temperature labels below carry the document's current unit suffix.
    const QString unit = QString::fromUtf8(core::unitSuffix(document.unit()));
    auto *measure = new QGroupBox(tr("Measurement"), this);
    auto *form = new QFormLayout(measure);
    // The object name set here is the key that field() later searches for. The boxes are children
    // of the measurement group, not of the dialog, but findChild searches recursively by default,
    // so it still reaches them.
    const auto addField = [&](const char *name, const QString &label, const QString &text) {
        auto *edit = new QLineEdit(text, measure);
        edit->setObjectName(QString::fromLatin1(name));
        form->addRow(label, edit);
    };
    addField("emissivity", tr("Emissivity (0.01–1):"), shown.emissivity);
    addField("distance", tr("Distance (m):"), shown.distance);
    addField("humidity", tr("Relative humidity (%):"), shown.humidity);
    addField("reflected", tr("Reflected temperature (%1):").arg(unit), shown.reflected);
    addField("ambient", tr("Ambient temperature (%1):").arg(unit), shown.ambient);
    addField("reference", tr("Reference temperature (%1):").arg(unit), shown.reference);
    addField("remark", tr("Remark:"), shown.remark);
    // This must come after the remark box was added, since field looks it up among the existing
    // children.
    field(QStringLiteral("remark"))->setMinimumWidth(260);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ImagePropertyDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(shot);
    layout->addWidget(measure);
    layout->addWidget(buttons);
}

QLineEdit *ImagePropertyDialog::field(const QString &name) const
{
    // Returns null if no child box has this name; the callers here use only names the constructor
    // created.
    return findChild<QLineEdit *>(name);
}

void ImagePropertyDialog::accept()
{
    // Starts from a default-constructed ImageParameters and fills only its seven text fields from
    // the boxes.
    analysis::ImageParameters edited;
    edited.emissivity = field(QStringLiteral("emissivity"))->text();
    edited.distance = field(QStringLiteral("distance"))->text();
    edited.humidity = field(QStringLiteral("humidity"))->text();
    edited.reflected = field(QStringLiteral("reflected"))->text();
    edited.ambient = field(QStringLiteral("ambient"))->text();
    edited.reference = field(QStringLiteral("reference"))->text();
    edited.remark = field(QStringLiteral("remark"))->text();
    const core::Status status = analysis::applyImageParameters(m_document, edited);
    if (!status.ok()) {
        // The Status error text is shown in a warning box whose title is app string 128. Returning
        // before QDialog::accept keeps the dialog open with the user's edits, so they can be
        // corrected and OK pressed again.
        QMessageBox::warning(this, core::appString(128), QString::fromStdString(status.error()));
        return;
    }
    QDialog::accept();
}

} // namespace tv::app::ui
