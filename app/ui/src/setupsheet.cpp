/*
 * A modal setup dialog with an image tab and a video tab, filled from the model's page values. On
 * Ok, accept copies both pages back into the model and asks the model to accept them. Depending on
 * the model's answer, the dialog either closes or stays open. When it stays open, it switches to
 * the video tab, names the rejected value with its allowed range, and selects that field for
 * re-entry.
 */
#include "thermavist/app/ui/setupsheet.h"

#include "thermavist/app/appcore.h"
#include "thermavist/app/ui/imagesetuppage.h"
#include "thermavist/app/ui/videosteppage.h"
#include "thermavist/core/stringtable.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tv::app::ui {

CSetupSheet::CSetupSheet(tv::app::AppCore &app, QWidget *parent)
    : QDialog(parent), m_model(app), m_tabs(new QTabWidget(this)), m_imagePage(new CImageSetupPage),
      m_videoPage(new CVideoStepPage)
{
    setWindowTitle(core::appString(200));
    setModal(true);
    m_tabs->setObjectName(QStringLiteral("pages"));
    m_tabs->addTab(m_imagePage, tr("Thermal Image"));
    m_tabs->addTab(m_videoPage, tr("Video"));
    m_imagePage->setValues(m_model.imagePage());
    m_videoPage->setValues(m_model.videoPage());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSetupSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSetupSheet::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

void CSetupSheet::accept()
{
    // Both pages are written back before the model checks them, so the model always judges the
    // values now on screen.
    m_model.imagePage() = m_imagePage->values();
    m_model.videoPage() = m_videoPage->values();
    if (!m_model.accept()) {
        QDialog::accept();
        return;
    }

    // Refused: name the first value out of range and go back to it. The range
    // text is the model's message, here in the user's language.
    const VideoPageValues &video = m_model.videoPage();
    // Only two fields are considered: the track rate is tested first, and if it is within range,
    // the frame rate is taken to be the one refused.
    const bool trackOut = video.updateTrackRate < kMinTrackRate || video.updateTrackRate > kMaxTrackRate;
    QSpinBox *field = trackOut ? m_videoPage->trackRateField() : m_videoPage->frameRateField();
    const QString what = trackOut ? tr("Update track view: %1 ms").arg(video.updateTrackRate)
                                  : tr("Frame Rate: %1").arg(video.frameRate);
    const QString range =
        trackOut ? tr("Please enter an integer between %1 and %2.").arg(kMinTrackRate).arg(kMaxTrackRate)
                 : tr("Please enter an integer between %1 and %2.").arg(kMinFrameRate).arg(kMaxFrameRate);
    // The tab is switched before the message and the focus change, so the field is visible when it
    // gets focus.
    m_tabs->setCurrentWidget(m_videoPage);
    showRangeMessage(what + QStringLiteral("\n\n") + range);
    field->setFocus(Qt::OtherFocusReason);
    // Selecting the whole value lets the user's typing replace the refused number.
    field->selectAll();
}

void CSetupSheet::showRangeMessage(const QString &message)
{
    QMessageBox::warning(this, windowTitle(), message);
}

} // namespace tv::app::ui
