/*
 * A push button that shows the chosen colour as a swatch, with a drop-down menu holding a grid of
 * preset colours and an entry that opens the standard colour dialog. Colours are kept as 24-bit
 * 0xRRGGBB values. The grid cells, the dialog and outside callers all go through setColour, which
 * masks the value, skips unchanged values, refreshes the swatch and emits colourChanged.
 */
#include "thermavist/analysis/ui/colourbutton.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QWidgetAction>

namespace tv::analysis::ui {

namespace {

constexpr int kColumns = 5;
constexpr int kCell = 18;

QIcon swatch(std::uint32_t rgb, QSize size)
{
    QPixmap pixmap(size);
    // Setting the top byte makes the fill fully opaque, whatever alpha bits the caller passes.
    pixmap.fill(QColor::fromRgb(rgb | 0xFF000000u));
    QPainter painter(&pixmap);
    painter.setPen(QColor(96, 96, 96));
    // The last pixel row and column are at size minus one, so the one-pixel grey frame lands
    // inside the pixmap.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(pixmap);
}

} // namespace

const std::vector<std::uint32_t> &ColourButton::gridColours()
{
    // Greys, then light to dark shades of red, orange, yellow, green, cyan, blue and magenta.
    static const std::vector<std::uint32_t> colours = {
        0x000000, 0x404040, 0x808080, 0xC0C0C0, 0xFFFFFF, //
        0xFFC0C0, 0xFF8080, 0xFF0000, 0xC00000, 0x800000, //
        0xFFE0C0, 0xFFC080, 0xFF8000, 0xC06000, 0x804000, //
        0xFFFFC0, 0xFFFF80, 0xFFFF00, 0xC0C000, 0x808000, //
        0xC0FFC0, 0x80FF80, 0x00FF00, 0x00C000, 0x008000, //
        0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0, 0x008080, //
        0xC0C0FF, 0x8080FF, 0x0000FF, 0x0000C0, 0x000080, //
        0xFFC0FF, 0xFF80FF, 0xFF00FF, 0xC000C0, 0x800080,
    };
    return colours;
}

ColourButton::ColourButton(QWidget *parent) : QPushButton(parent)
{
    setIconSize(QSize(48, 14));

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("colourPopup"));
    auto *grid = new QWidget(m_popup);
    auto *layout = new QGridLayout(grid);
    layout->setSpacing(2);
    layout->setContentsMargins(4, 4, 4, 4);
    const auto &colours = gridColours();
    for (int i = 0; i < static_cast<int>(colours.size()); ++i) {
        const std::uint32_t rgb = colours[static_cast<std::size_t>(i)];
        auto *cell = new QToolButton(grid);
        cell->setObjectName(QStringLiteral("colour%1").arg(i));
        cell->setAutoRaise(true);
        cell->setIconSize(QSize(kCell, kCell));
        cell->setIcon(swatch(rgb, QSize(kCell, kCell)));
        cell->setToolTip(QColor::fromRgb(rgb).name());
        // rgb is captured by value, so each cell sets its own colour, and the menu is closed
        // before the change is announced.
        connect(cell, &QToolButton::clicked, this, [this, rgb] {
            m_popup->close();
            setColour(rgb);
        });
        // Row and column come from the index: with five columns, index 7 lands in row 1, column 2.
        layout->addWidget(cell, i / kColumns, i % kColumns);
    }
    auto *gridAction = new QWidgetAction(m_popup);
    gridAction->setDefaultWidget(grid);
    m_popup->addAction(gridAction);
    m_popup->addSeparator();
    QAction *other = m_popup->addAction(tr("Other Colors..."));
    other->setObjectName(QStringLiteral("otherColours"));
    connect(other, &QAction::triggered, this, &ColourButton::chooseOther);
    setMenu(m_popup);
    updateSwatch();
}

void ColourButton::setColour(std::uint32_t rgb)
{
    // Only the low 24 bits are kept, so 0xFF123456 and 0x00123456 count as the same colour and no
    // duplicate signal is sent.
    rgb &= 0x00FFFFFFu;
    if (rgb == m_colour)
        return;
    m_colour = rgb;
    updateSwatch();
    emit colourChanged(m_colour);
}

void ColourButton::chooseOther()
{
    const QColor chosen =
        QColorDialog::getColor(QColor::fromRgb(m_colour | 0xFF000000u), this, tr("Other Colors"));
    // QColorDialog returns an invalid colour when the user cancels, which leaves the current
    // colour untouched.
    if (chosen.isValid())
        setColour(chosen.rgb());
}

void ColourButton::updateSwatch()
{
    setIcon(swatch(m_colour, iconSize()));
    setToolTip(QColor::fromRgb(m_colour).name());
}

} // namespace tv::analysis::ui
