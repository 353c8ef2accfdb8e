/*
 * Provides a non-modal dialog for editing a document's isotherm bands. It shows a vertical palette
 * strip with each band's colour and temperature labels, two inverted sliders for the selected
 * band's upper and lower ends, a band list, Add and Del buttons and colour controls.
 * IsothermWindow passes every user action to an IsothermWindowModel constructed from the
 * document's isotherms and display range. It then redraws its widgets from that model through
 * refreshList and showSelection. Every action that alters a band ends in bandsChanged, which
 * re-renders the document, repaints the strip and calls the optional changed callback. The owner
 * calls followScale when the document's display range changes, so the model, the strip and the
 * slider ranges follow it.
 */
#include "thermavist/analysis/ui/isothermwindow.h"

#include "thermavist/analysis/isothermband.h"
#include "thermavist/analysis/palette.h"
#include "thermavist/analysis/temptext.h"
#include "thermavist/analysis/ui/colourbutton.h"
#include "thermavist/core/document.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace tv::analysis::ui {

namespace {

// Width in pixels of the palette strip; sizeHint adds it to the gaps, the tick and the label width
// to get the strip widget's fixed width.
constexpr int kStripWidth = 20;
// Gap in pixels at the strip's left edge and between a tick and its label column.
constexpr int kGap = 4;
// Length in pixels of the tick drawn right of the strip at each band end.
constexpr int kTick = 4;

// Builds one band slider over 0..span, with a negative span clamped to 0 so the range stays valid.
// It starts disabled; showSelection enables it once the model reports a selected band.
QSlider *bandSlider(const QString &name, const QString &tip, int span, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Vertical, parent);
    slider->setObjectName(name);
    slider->setToolTip(tip);
    slider->setRange(0, std::max(span, 0));
    slider->setPageStep(IsothermWindowModel::kPageSize);
    // Position 0 is the hottest end, so it sits at the top and the arrow keys move the way they point.
    slider->setInvertedAppearance(true);
    slider->setInvertedControls(true);
    slider->setEnabled(false);
    return slider;
}

// Turns a 0xRRGGBB value, as ColourButton and pickSelectedColour give it, into the form the model
// stores by passing the value shifted by 16, 8 and 0 to colorRef.
std::uint32_t colorRefOf(std::uint32_t rgb)
{
    return colorRef(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8), static_cast<int>(rgb));
}

} // namespace

// Keeps the document by reference for its bands, unit and decimal setting, and loads the palette
// image for the document's palette number from the program folder. The scale is in tenths of a
// degree, with hi10 at the top.
IsothermStrip::IsothermStrip(const core::COrvexMfDoc &doc, const QString &programFolder, int hi10, int lo10,
                             QWidget *parent)
    : QWidget(parent), m_doc(doc), m_palette(paletteStripPath(programFolder, doc.paletteNumber())),
      m_hi10(hi10), m_lo10(lo10)
{
    // The width is fixed to sizeHint's width, while the height stretches with the sliders beside
    // it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

// Called by followScale when the display range changes; the repaint is only scheduled.
void IsothermStrip::setScale(int hi10, int lo10)
{
    m_hi10 = hi10;
    m_lo10 = lo10;
    update();
}

// Room for the widest expected label, such as "-000.0", plus one gap.
int IsothermStrip::labelWidth() const
{
    return fontMetrics().horizontalAdvance(QStringLiteral("-000.0")) + kGap;
}

// With kGap 4, kStripWidth 20 and kTick 4, the width is 32 plus the label width; 240 is only the
// preferred height.
QSize IsothermStrip::sizeHint() const
{
    return {kGap + kStripWidth + kTick + kGap + labelWidth(), 240};
}

QSize IsothermStrip::minimumSizeHint() const
{
    return {sizeHint().width(), 120};
}

QRect IsothermStrip::stripRect() const
{
    // Inset by half a slider handle so that the strip's ends line up with the
    // handles' centres at the sliders' ends beside it.
    const int inset = style()->pixelMetric(QStyle::PM_SliderLength, nullptr, this) / 2;
    // The height is kept at least 1 so the rectangle stays valid when the widget is shorter than a
    // slider handle.
    return {kGap, inset, kStripWidth, std::max(height() - 2 * inset, 1)};
}

// Maps a temperature in tenths of a degree linearly onto the strip, with hi10 on its top row and
// lo10 on its bottom row. For example, with hi10 1000, lo10 0, a strip top of 10 and a height of
// 201, the value 250 lands at 10 + round(750 * 200 / 1000) = 160. Values outside the scale fall
// outside the strip, and a zero or negative span maps everything to the top.
int IsothermStrip::yOf(int temp10) const
{
    const QRect strip = stripRect();
    const int span = m_hi10 - m_lo10;
    if (span <= 0)
        return strip.top();
    return strip.top() +
           static_cast<int>(std::lround(static_cast<double>(m_hi10 - temp10) * (strip.height() - 1) / span));
}

// Paints the palette image scaled into the strip, then each band's fill, ticks and two labels, and
// finally the frame.
void IsothermStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect strip = stripRect();
    if (!m_palette.isNull())
        p.drawImage(strip, m_palette);

    // A document without a decimal point gets labels written with a comma.
    const bool comma = !m_doc.decimalPoint();
    const QFontMetrics metrics = fontMetrics();
    const int textHeight = metrics.height();
    // Labels start 2 pixels right of the tick ends.
    const int textLeft = strip.right() + 1 + kTick + 2;
    for (const IsothermBand &band : m_doc.isotherms()) {
        const int top = yOf(band.upperTemp10);
        const int bottom = yOf(band.lowerTemp10);
        // Bands lying wholly above or below the visible scale are skipped; partly visible ones are
        // clipped on the next line.
        if (bottom < strip.top() || top > strip.bottom())
            continue;
        const QRect shown = QRect(strip.left(), top, strip.width(), bottom - top + 1).intersected(strip);
        p.fillRect(shown, bandColour(band.colour));

        // The two labels stand at their ends but never overlap each other.
        int upperCentre = top;
        int lowerCentre = bottom;
        // For example, with ends at rows 100 and 104 and a text height of 14, the middle is 102,
        // so the label centres move to 95 and 109.
        if (lowerCentre - upperCentre < textHeight) {
            const int middle = (upperCentre + lowerCentre) / 2;
            upperCentre = middle - textHeight / 2;
            lowerCentre = upperCentre + textHeight;
        }
        p.setPen(palette().color(QPalette::WindowText));
        // Ticks stay at the true band ends even when the labels were pushed apart.
        p.drawLine(strip.right() + 1, top, strip.right() + kTick, top);
        p.drawLine(strip.right() + 1, bottom, strip.right() + kTick, bottom);
        // Converts tenths of a degree to degrees and formats them in the document's unit.
        const auto label = [&](int centre, int temp10) {
            p.drawText(QRect(textLeft, centre - textHeight / 2, width() - textLeft, textHeight),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       TemperatureNumber(temp10 * 0.1, m_doc.unit(), comma));
        };
        label(upperCentre, band.upperTemp10);
        label(lowerCentre, band.lowerTemp10);
    }

    // The frame is drawn last so band fills cannot cover it; the -1 adjustment keeps the outline
    // inside the strip.
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(strip.adjusted(0, 0, -1, -1));
}

// The model gets its own copy of the scale from the document's display range; followScale later
// compares against it to detect changes.
IsothermWindow::IsothermWindow(core::COrvexMfDoc &doc, const QString &programFolder,
                               std::function<void()> changed, QWidget *parent)
    : QDialog(parent), m_doc(doc),
      m_model(doc.isotherms(), doc.displayRange().upperTemp10, doc.displayRange().lowerTemp10),
      m_changed(std::move(changed))
{
    setWindowTitle(tr("Isotherm Setting"));
    // Non-modal, so the image behind stays usable while bands are edited.
    setModal(false);
    // Default colour picker, which returns nullopt when the dialog is cancelled.
    // pickSelectedColour calls whatever pickColour holds, so it can be replaced after
    // construction.
    pickColour = [this](const QColor &initial) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(initial, this, tr("Color Picker"));
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    };

    // The strip starts on the same scale as the model, so the slider ends line up with the strip
    // ends.
    m_strip = new IsothermStrip(doc, programFolder, doc.displayRange().upperTemp10,
                                doc.displayRange().lowerTemp10, this);
    m_strip->setObjectName(QStringLiteral("strip"));
    m_upper = bandSlider(QStringLiteral("upper"), tr("Upper temperature"), m_model.span(), this);
    m_lower = bandSlider(QStringLiteral("lower"), tr("Lower temperature"), m_model.span(), this);
    connect(m_upper, &QSlider::valueChanged, this, &IsothermWindow::upperMoved);
    connect(m_lower, &QSlider::valueChanged, this, &IsothermWindow::lowerMoved);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("bands"));
    m_list->setMinimumWidth(m_list->fontMetrics().horizontalAdvance(QStringLiteral("Isotherm-0000")) * 2);
    // refreshList blocks this signal while it rebuilds the rows, so only user selection reaches
    // selectBand.
    connect(m_list, &QListWidget::currentRowChanged, this, &IsothermWindow::selectBand);

    auto *add = new QPushButton(tr("Add"), this);
    add->setObjectName(QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, &IsothermWindow::addBand);
    m_delete = new QPushButton(tr("Del"), this);
    m_delete->setObjectName(QStringLiteral("delete"));
    connect(m_delete, &QPushButton::clicked, this, &IsothermWindow::deleteBand);

    m_colour = new ColourButton(this);
    m_colour->setObjectName(QStringLiteral("colour"));
    connect(m_colour, &ColourButton::colourChanged, this, &IsothermWindow::applyColour);
    m_picker = new QPushButton(tr("Color Picker"), this);
    m_picker->setObjectName(QStringLiteral("colourPicker"));
    connect(m_picker, &QPushButton::clicked, this, &IsothermWindow::pickSelectedColour);

    m_range = new QLabel(this);
    m_range->setObjectName(QStringLiteral("range"));
    m_range->setAlignment(Qt::AlignCenter);
    m_range->setFrameShape(QFrame::StyledPanel);
    m_range->setMinimumHeight(m_range->fontMetrics().height() + 8);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *scale = new QHBoxLayout;
    scale->setSpacing(2);
    scale->addWidget(m_strip);
    scale->addWidget(m_upper);
    scale->addWidget(m_lower);

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(add);
    listButtons->addWidget(m_delete);
    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(m_colour);
    colourRow->addWidget(m_picker, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(m_list, 1);
    side->addLayout(listButtons);
    side->addLayout(colourRow);
    side->addWidget(m_range);

    auto *body = new QHBoxLayout;
    body->addLayout(scale);
    body->addSpacing(8);
    body->addLayout(side, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    // Fills the list and sets every control's enabled state before the dialog is first shown.
    refreshList();
}

// The list is rebuilt before rendering so the new band's row and the model's selection appear
// together.
void IsothermWindow::addBand()
{
    m_model.add();
    refreshList();
    bandsChanged();
}

// When the model reports that nothing was removed, nothing is refreshed or re-rendered.
void IsothermWindow::deleteBand()
{
    if (!m_model.removeSelected())
        return;
    refreshList();
    bandsChanged();
}

// Selection alone leaves the bands unchanged, so there is no re-render.
void IsothermWindow::selectBand(int row)
{
    m_model.select(row);
    showSelection();
}

// The model turns the slider position into a band end. showSelection then writes the model's
// slider positions back with signals blocked, so any position the model adjusts is shown without
// calling this slot again.
void IsothermWindow::upperMoved(int position)
{
    m_model.moveUpperSlider(position);
    showSelection();
    bandsChanged();
}

void IsothermWindow::lowerMoved(int position)
{
    m_model.moveLowerSlider(position);
    showSelection();
    bandsChanged();
}

// Does nothing without a selected band or a picker. The picker opens on the band's current colour
// as the document holds it.
void IsothermWindow::pickSelectedColour()
{
    if (m_model.selected() < 0 || !pickColour)
        return;
    const IsothermBand &band = m_doc.isotherms()[static_cast<std::size_t>(m_model.selected())];
    const std::optional<QColor> chosen = pickColour(bandColour(band.colour));
    if (chosen && chosen->isValid())
        applyColour(chosen->rgb() & 0x00FFFFFFu);
}

// Reached from both ColourButton and the picker. A false result from the model skips the re-render
// and the callback.
void IsothermWindow::applyColour(std::uint32_t rgb)
{
    if (!m_model.setColour(colorRefOf(rgb)))
        return;
    showSelection();
    bandsChanged();
}

void IsothermWindow::refreshList()
{
    // Blocks currentRowChanged so clearing the rows and restoring the model's selection does not
    // call selectBand. A selection of -1 leaves no current row.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    m_list->addItems(m_model.listTexts());
    m_list->setCurrentRow(m_model.selected());
    showSelection();
}

// The five selection controls are enabled only while the model reports enabled sliders. Slider
// values and the colour button are set with signals blocked, so upperMoved, lowerMoved and
// applyColour do not fire and re-render. The range text is updated in every case.
void IsothermWindow::showSelection()
{
    const bool selected = m_model.slidersEnabled();
    for (QWidget *w :
         {static_cast<QWidget *>(m_upper), static_cast<QWidget *>(m_lower), static_cast<QWidget *>(m_delete),
          static_cast<QWidget *>(m_picker), static_cast<QWidget *>(m_colour)})
        w->setEnabled(selected);
    if (selected) {
        const QSignalBlocker upper(m_upper);
        const QSignalBlocker lower(m_lower);
        m_upper->setValue(m_model.upperSlider());
        m_lower->setValue(m_model.lowerSlider());
        const QSignalBlocker colour(m_colour);
        const IsothermBand &band = m_doc.isotherms()[static_cast<std::size_t>(m_model.selected())];
        m_colour->setColour(bandColour(band.colour).rgb());
    }
    m_range->setText(m_model.rangeText(m_doc.unit(), !m_doc.decimalPoint()));
}

// Returns early when the display range matches the model's scale, so repeated calls cost nothing.
void IsothermWindow::followScale()
{
    const int hi10 = m_doc.displayRange().upperTemp10, lo10 = m_doc.displayRange().lowerTemp10;
    if (hi10 == m_model.hi10() && lo10 == m_model.lo10())
        return;
    m_model.setScale(hi10, lo10);
    m_strip->setScale(hi10, lo10);
    // setRange can clamp a slider's value and emit valueChanged; blocking stops that from moving
    // the band before showSelection repositions both sliders.
    for (QSlider *slider : {m_upper, m_lower}) {
        const QSignalBlocker blocker(slider);
        slider->setRange(0, std::max(m_model.span(), 0));
    }
    showSelection();
}

// Both sliders share one range, so the upper one's maximum stands for both.
int IsothermWindow::sliderMaximum() const
{
    return m_upper->maximum();
}

// Renders the document before repainting the strip and calling the callback, so both see the new
// bands.
void IsothermWindow::bandsChanged()
{
    m_doc.render();
    m_strip->update();
    if (m_changed)
        m_changed();
}

} // namespace tv::analysis::ui
