/*
 * Shows a tip-of-the-day dialog whose text and startup flag come from a tips model built from the
 * settings and a tips file. The constructor opens the model before it reads the checkbox state and
 * the first tip from it. Next Tip advances the model and refreshes the label and the button. done
 * closes the model once, handing it the checkbox state only when the Close button ended the
 * dialog, and nullopt for Esc or the title bar.
 */
#include "thermavist/app/ui/tipdialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv::app::ui {

namespace {

// A light bulb, drawn rather than shipped so the dialog needs no image file.
QPixmap lightBulb(int size, qreal ratio)
{
    // The backing pixmap is in device pixels while drawing uses logical units: size 40 at ratio 2
    // gives an 80 by 80 image that shows at 40 by 40.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QRadialGradient glow(QPointF(s * 0.42, s * 0.3), s * 0.4);
    glow.setColorAt(0, QColor(255, 252, 200));
    glow.setColorAt(1, QColor(250, 200, 40));
    QPainterPath glass;
    glass.addEllipse(QRectF(s * 0.18, s * 0.04, s * 0.64, s * 0.6));
    glass.addRect(QRectF(s * 0.34, s * 0.5, s * 0.32, s * 0.2));
    p.setPen(QPen(QColor(150, 110, 0), s / 32));
    p.setBrush(glow);
    // simplified() merges the ellipse and the neck rectangle into one outline, so the pen does not
    // stroke their overlap inside the bulb.
    p.drawPath(glass.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 130));
    // Three screw bands sit at 0.71, 0.79 and 0.87 of the size, each 0.06 high; the tip below runs
    // from 0.93 to 0.99.
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(s * 0.33, s * (0.71 + i * 0.08), s * 0.34, s * 0.06), s / 40, s / 40);
    p.drawEllipse(QRectF(s * 0.42, s * 0.93, s * 0.16, s * 0.06));
    return pixmap;
}

} // namespace

TipDialog::TipDialog(core::Settings &settings, const QString &tipsFile, QWidget *parent)
    : QDialog(parent), m_model(settings, tipsFile)
{
    setWindowTitle(tr("Tip of the Day"));
    m_model.open();

    auto *bulb = new QLabel(this);
    bulb->setPixmap(lightBulb(40, devicePixelRatioF()));
    bulb->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto *heading = new QLabel(tr("Did you know..."), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("tipText"));
    // Plain text keeps any markup in a tip from being rendered as rich text.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setMinimumSize(360, 120);

    // The tip sits on a white panel with the bulb in a shaded strip beside it.
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setBackgroundRole(QPalette::Base);
    panel->setAutoFillBackground(true);
    auto *strip = new QFrame(panel);
    strip->setBackgroundRole(QPalette::Mid);
    strip->setAutoFillBackground(true);
    auto *stripLayout = new QVBoxLayout(strip);
    stripLayout->addWidget(bulb);
    stripLayout->addStretch(1);
    auto *line = new QFrame(panel);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *textColumn = new QVBoxLayout;
    textColumn->setContentsMargins(6, 10, 0, 0);
    textColumn->addWidget(heading);
    textColumn->addWidget(line);
    textColumn->addWidget(m_text, 1);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 12, 12);
    panelLayout->addWidget(strip);
    panelLayout->addLayout(textColumn, 1);

    m_showTips = new QCheckBox(tr("&Show Tips on StartUp"), this);
    m_showTips->setObjectName(QStringLiteral("showTips"));
    m_showTips->setChecked(m_model.showTipsChecked());
    m_next = new QPushButton(tr("&Next Tip"), this);
    m_next->setObjectName(QStringLiteral("nextTip"));
    // Without auto-default, Enter goes to Close, the default button, rather than to Next Tip.
    m_next->setAutoDefault(false);
    auto *close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_showTips);
    bottom->addStretch(1);
    bottom->addWidget(m_next);
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(bottom);

    connect(m_next, &QPushButton::clicked, this, &TipDialog::showNextTip);
    connect(close, &QPushButton::clicked, this, [this] {
        // Set before accept() so done() can tell the Close button apart from the other ways out.
        m_closeButton = true;
        accept();
    });
    showText();
}

void TipDialog::showNextTip()
{
    m_model.next();
    showText();
}

void TipDialog::showText()
{
    // The model's own messages, in the user's language.
    QString text = m_model.text();
    // Only these two marker strings are replaced; any other text is shown as the model returns it.
    if (text == QLatin1String(kTipsMissingText))
        text = tr("Tips file does not exist in the prescribed directory");
    else if (text == QLatin1String(kTipsTroubleText))
        text = tr("Trouble reading the tips file");
    m_text->setText(text);
    m_next->setEnabled(m_model.nextEnabled());
}

void TipDialog::done(int result)
{
    // Esc and the window's close box end here too, without m_closeButton.
    if (!m_closed) {
        // The flag makes the model close at most once, even if done() runs again.
        m_closed = true;
        m_model.close(m_closeButton ? std::optional<bool>(m_showTips->isChecked()) : std::nullopt);
    }
    QDialog::done(result);
}

} // namespace tv::app::ui
