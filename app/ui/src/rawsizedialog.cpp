/*
 * Asks for the width and height of a RAW frame whose file size fits no camera's frame. Every
 * change to either spin box runs check. check enables Ok only when core::rawSizeAccepted accepts
 * the file size for the chosen size; otherwise it shows how many bytes that size would need. size
 * and setSize read and write the spin boxes, and setSize triggers check through the valueChanged
 * signal.
 */
#include "thermavist/app/ui/rawsizedialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tv::app::ui {

RawSizeDialog::RawSizeDialog(std::uint64_t fileSize, QWidget *parent)
    : QDialog(parent), m_fileSize(fileSize), m_width(new QSpinBox(this)), m_height(new QSpinBox(this)),
      m_hint(new QLabel(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(tr("RAW Image Size"));
    m_width->setObjectName(QStringLiteral("rawWidth"));
    m_height->setObjectName(QStringLiteral("rawHeight"));
    for (QSpinBox *side : {m_width, m_height}) {
        // Each side is at least 1; even 65535 by 65535 stays exact because check multiplies in 64
        // bits.
        side->setRange(1, 65535);
        side->setSuffix(tr(" pixels"));
        connect(side, &QSpinBox::valueChanged, this, &RawSizeDialog::check);
    }
    // These calls already emit valueChanged, so check runs during construction.
    m_width->setValue(320);
    m_height->setValue(240);
    auto *intro = new QLabel(
        tr("This RAW file holds %1 bytes, which no camera's frame size matches. Give the width and height "
           "of its frame: two bytes a pixel.")
            .arg(QString::number(fileSize)),
        this);
    intro->setWordWrap(true);
    auto *form = new QFormLayout;
    form->addRow(tr("Width:"), m_width);
    form->addRow(tr("Height:"), m_height);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(m_hint);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMinimumWidth(380);
    // The explicit call makes the Ok button and the hint match the starting size even if no value
    // change fired.
    check();
}

core::RawSize RawSizeDialog::size() const
{
    return {m_width->value(), m_height->value()};
}

void RawSizeDialog::setSize(core::RawSize size)
{
    m_width->setValue(size.width);
    m_height->setValue(size.height);
}

bool RawSizeDialog::acceptable() const
{
    return core::rawSizeAccepted(m_fileSize, size());
}

void RawSizeDialog::check()
{
    const bool ok = acceptable();
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(ok);
    // The byte count assumes two bytes a pixel; 320×240 makes 2×320×240 = 153600 bytes, shown
    // against the file's size when they are not accepted.
    const std::uint64_t bytes =
        2ull * static_cast<std::uint64_t>(m_width->value()) * static_cast<std::uint64_t>(m_height->value());
    m_hint->setText(ok ? QString()
                       : tr("%1 × %2 pixels make %3 bytes, not %4.")
                             .arg(m_width->value())
                             .arg(m_height->value())
                             .arg(QString::number(bytes), QString::number(m_fileSize)));
}

} // namespace tv::app::ui
