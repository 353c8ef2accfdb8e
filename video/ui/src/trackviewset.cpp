/*
 * Edits the track view's upper and lower limits, the fixed-range flag and the background and curve
 * colors. The limits are free text formatted with the caller's decimal-comma choice and read by
 * trackLimitFromText. accept keeps the dialog open until both fields parse, so result after an
 * accepted exec has both values. ColorButton shows its color as a swatch and opens a menu holding
 * a five-column grid of fixed colors plus an entry for the standard color dialog; every choice
 * goes through setColor, which emits colorChanged.
 */
#include "thermavist/video/ui/trackviewset.h"

#include "thermavist/core/stringtable.h"

#include "limitfields.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace tv::video::ui {

namespace {

constexpr int kColumns = 5;

QIcon swatch(const QColor &color, QSize size)
{
    // The swatch is the fill color with a one-pixel grey outline; drawing to width - 1 and height
    // - 1 keeps the outline inside the pixmap.
    QPixmap pixmap(size);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(pixmap);
}

QColor fromRgb(std::uint32_t rgb)
{
    return QColor::fromRgb(QRgb(rgb & 0xffffffu));
}

std::uint32_t toRgb(const QColor &color)
{
    // The alpha byte is dropped, so stored settings carry only the 24 color bits that fromRgb
    // reads back.
    return std::uint32_t(color.rgb() & 0xffffffu);
}

} // namespace

ColorButton::ColorButton(QColor color, QWidget *parent) : QToolButton(parent)
{
    // A click anywhere on the button opens the menu at once.
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(40, 16));
    setColor(color);

    auto *menu = new QMenu(this);
    auto *grid = new QWidget(menu);
    auto *layout = new QGridLayout(grid);
    layout->setSpacing(2);
    layout->setContentsMargins(4, 4, 4, 4);
    const QList<QColor> &colors = gridColors();
    for (int i = 0; i < colors.size(); ++i) {
        auto *cell = new QToolButton(grid);
        cell->setAutoRaise(true);
        cell->setIconSize(QSize(16, 16));
        cell->setIcon(swatch(colors[i], QSize(16, 16)));
        cell->setToolTip(colors[i].name());
        cell->setObjectName(QStringLiteral("color%1").arg(i));
        // A click on a widget inside a QWidgetAction does not close the menu by itself, so the
        // cell closes it before applying its own captured color.
        connect(cell, &QToolButton::clicked, this, [this, menu, color = colors[i]] {
            menu->close();
            setColor(color);
        });
        // Color i goes to row i / 5, column i % 5; for example, color 7 lands in row 1, column 2,
        // and the twenty colors fill four rows.
        layout->addWidget(cell, i / kColumns, i % kColumns);
    }
    auto *gridAction = new QWidgetAction(menu);
    gridAction->setDefaultWidget(grid);
    menu->addAction(gridAction);
    menu->addSeparator();
    // The same string-table text is used for this menu entry and as the color dialog's title.
    menu->addAction(core::appString(138), this, &ColorButton::chooseOther);
    setMenu(menu);
}

void ColorButton::setColor(const QColor &color)
{
    m_color = color;
    setIcon(swatch(color, iconSize()));
    // The signal is emitted even when the color is unchanged, and also from the constructor's
    // first call, before anything can be connected.
    emit colorChanged(color);
}

const QList<QColor> &ColorButton::gridColors()
{
    // A function-local static, built on the first call and shared by every button.
    static const QList<QColor> colors = {
        QColor(0x00, 0x00, 0x00), QColor(0x40, 0x40, 0x40), QColor(0x80, 0x80, 0x80),
        QColor(0xc0, 0xc0, 0xc0), QColor(0xff, 0xff, 0xff), QColor(0x80, 0x00, 0x00),
        QColor(0xff, 0x00, 0x00), QColor(0xff, 0x80, 0x00), QColor(0xff, 0xff, 0x00),
        QColor(0x80, 0x80, 0x00), QColor(0x00, 0x80, 0x00), QColor(0x00, 0xff, 0x00),
        QColor(0x00, 0x80, 0x80), QColor(0x00, 0xff, 0xff), QColor(0x00, 0x00, 0x80),
        QColor(0x00, 0x00, 0xff), QColor(0x80, 0x00, 0x80), QColor(0xff, 0x00, 0xff),
        QColor(0xff, 0x80, 0xc0), QColor(0x80, 0x40, 0x00),
    };
    return colors;
}

void ColorButton::chooseOther()
{
    const QColor chosen = QColorDialog::getColor(m_color, this, core::appString(138));
    // getColor returns an invalid color when the dialog is cancelled, and the button keeps its
    // color.
    if (chosen.isValid())
        setColor(chosen);
}

CTrackViewSet::CTrackViewSet(const TrackViewSettings &settings, bool decimalComma, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CTrackViewSet"));
    setWindowTitle(tr("Track View Setting"));

    const auto limitField = [this](const char *name, double value, bool comma) {
        auto *field = new QLineEdit(trackLimitText(value, comma), this);
        field->setObjectName(QLatin1String(name));
        // Twelve characters at most can be typed into each limit field.
        field->setMaxLength(12);
        return field;
    };
    m_upper = limitField("upper", settings.upper, decimalComma);
    m_lower = limitField("lower", settings.lower, decimalComma);
    m_fixed = new QCheckBox(tr("&Keep these limits (otherwise they follow the frame)"), this);
    m_fixed->setObjectName(QStringLiteral("fixedRange"));
    m_fixed->setChecked(settings.fixedRange);
    m_background = new ColorButton(fromRgb(settings.background), this);
    m_background->setObjectName(QStringLiteral("background"));
    m_curve = new ColorButton(fromRgb(settings.curve), this);
    m_curve->setObjectName(QStringLiteral("curve"));

    auto *form = new QFormLayout;
    form->addRow(tr("&Upper limit"), m_upper);
    form->addRow(tr("&Lower limit"), m_lower);
    form->addRow(m_fixed);
    form->addRow(tr("&Background"), m_background);
    form->addRow(tr("&Curve"), m_curve);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

std::optional<TrackViewSettings> CTrackViewSet::result() const
{
    // Either field failing to parse gives no settings at all; ask reaches this only after accept
    // has checked both.
    const std::optional<double> upper = trackLimitFromText(m_upper->text());
    const std::optional<double> lower = trackLimitFromText(m_lower->text());
    if (!upper || !lower)
        return std::nullopt;
    TrackViewSettings s;
    s.upper = *upper;
    s.lower = *lower;
    s.fixedRange = m_fixed->isChecked();
    s.background = toRgb(m_background->color());
    s.curve = toRgb(m_curve->color());
    return s;
}

void CTrackViewSet::accept()
{
    // The check uses the same parser as result, so any text accepted here also parses there.
    if (limitFieldsReadable(this, {m_upper, m_lower},
                            [](const QString &text) { return trackLimitFromText(text).has_value(); }))
        QDialog::accept();
}

std::optional<TrackViewSettings> CTrackViewSet::ask(const TrackViewSettings &settings, bool decimalComma,
                                                    QWidget *parent)
{
    CTrackViewSet dialog(settings, decimalComma, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.result();
}

} // namespace tv::video::ui
