#include "thermavist/analysis/ui/scalelimitsdlg.h"

#include "thermavist/analysis/palette.h"
#include "thermavist/analysis/tempscale.h"
#include "thermavist/analysis/temptext.h"
#include "thermavist/core/document.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>
#include <cstdlib>

namespace tv::analysis::ui {

namespace {

// Room beside the travel so that a marker at either end keeps its whole handle.
constexpr int kSideMargin = 8;
constexpr int kBarTop = 3;
constexpr int kBarHeight = 16;
// The handles hang below the bar, apex up; texts stand beside them.
constexpr int kHandleTop = kBarTop + kBarHeight + 1;
constexpr int kHandleHeight = 9;
constexpr int kHandleHalfWidth = 5;
// A press this close to a marker grabs it (a 15-pixel target).
constexpr int kGrabHalfWidth = 7;
constexpr int kTextGap = 3;

QColor colourOf(std::uint32_t packed)
{
    return QColor::fromRgb(static_cast<QRgb>(packed & 0xFFFFFFu));
}

QImage gradientStrip(std::uint32_t low, std::uint32_t high)
{
    QImage strip(256, 1, QImage::Format_RGB32);
    const QColor from = colourOf(low), to = colourOf(high);
    for (int i = 0; i < 256; ++i) {
        const auto mix = [i](int a, int b) { return a + (b - a) * i / 255; };
        strip.setPixel(
            i, 0,
            qRgb(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())));
    }
    return strip;
}

} // namespace

CScaleLimitsDlg::CScaleLimitsDlg(core::COrvexMfDoc &document, QString programFolder, std::uint32_t lowColour,
                                 std::uint32_t highColour, ViewKind kind, QWidget *parent)
    : QWidget(parent), m_document(document), m_programFolder(std::move(programFolder)), m_kind(kind),
      m_model(document.displayRange(), document.paletteNumber(), lowColour, highColour, document.unit(), kind)
{
    setObjectName(QStringLiteral("CScaleLimitsDlg"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true); // the cursor shows where a marker can be grabbed
    loadStrip();
}

void CScaleLimitsDlg::setPalette(int number, std::uint32_t lowColour, std::uint32_t highColour)
{
    m_model.setPalette(number, lowColour, highColour);
    loadStrip();
    update();
}

void CScaleLimitsDlg::reload()
{
    m_model = ScaleLimitsModel(m_document.displayRange(), m_model.paletteNumber(), m_model.lowColour(),
                               m_model.highColour(), m_document.unit(), m_kind);
    m_dragged = 0;
    QToolTip::hideText();
    update();
}

// The horizontal picture first; without it the gauge's vertical one turned a
// quarter clockwise (its hot end is at the top); without either a gradient
// between palette entries 0 and 255, which still shows where cold and hot lie.
void CScaleLimitsDlg::loadStrip()
{
    const int number = m_model.paletteNumber();
    m_strip = QImage();
    if (number >= 0 && number < kPaletteCount) {
        m_strip.load(paletteBarStripPath(m_programFolder, number));
        if (m_strip.isNull()) {
            const QImage vertical(paletteStripPath(m_programFolder, number));
            if (!vertical.isNull())
                m_strip = vertical.transformed(QTransform().rotate(90));
        }
    }
    if (m_strip.isNull())
        m_strip = gradientStrip(m_model.lowColour(), m_model.highColour());
}

QRect CScaleLimitsDlg::travel() const
{
    return QRect(kSideMargin, kBarTop, std::max(2, width() - 2 * kSideMargin), kBarHeight);
}

int CScaleLimitsDlg::markerX(int marker) const
{
    const QRect t = travel();
    return t.left() + static_cast<int>(std::lround(m_model.markerFraction(marker) * (t.right() - t.left())));
}

double CScaleLimitsDlg::fractionAt(int x) const
{
    const QRect t = travel();
    return static_cast<double>(x - t.left()) / (t.right() - t.left());
}

int CScaleLimitsDlg::markerNear(int x) const
{
    const int upperX = markerX(ScaleLimitsModel::kUpperMarker);
    const int lowerX = markerX(ScaleLimitsModel::kLowerMarker);
    const int toUpper = std::abs(x - upperX), toLower = std::abs(x - lowerX);
    if (std::min(toUpper, toLower) > kGrabHalfWidth)
        return 0;
    if (toUpper != toLower)
        return toUpper < toLower ? ScaleLimitsModel::kUpperMarker : ScaleLimitsModel::kLowerMarker;
    // Markers on one pixel: the right side moves the upper bound, the left side the lower.
    return x >= upperX ? ScaleLimitsModel::kUpperMarker : ScaleLimitsModel::kLowerMarker;
}

QString CScaleLimitsDlg::markerText(int marker) const
{
    core::TempConverter *converter = m_document.converter();
    if (!converter)
        return {};
    ConverterScale scale(*converter);
    return TemperatureText(scale.temp10(m_model.markerAD(marker)) * 0.1, m_document.unit(),
                           !m_document.decimalPoint());
}

void CScaleLimitsDlg::showTooltip(const QPoint &globalPosition)
{
    core::TempConverter *converter = m_document.converter();
    if (!converter || !m_dragged)
        return;
    ConverterScale scale(*converter);
    QToolTip::showText(globalPosition, m_model.tooltip(m_dragged, scale, !m_document.decimalPoint()), this);
}

QSize CScaleLimitsDlg::sizeHint() const
{
    return {360, kStripHeight};
}

QSize CScaleLimitsDlg::minimumSizeHint() const
{
    return {160, kStripHeight};
}

void CScaleLimitsDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());

    // The palette is stretched between the markers as the picture maps it:
    // everything below the lower bound shows entry 0, above the upper entry 255.
    const QRect t = travel();
    const int upperX = markerX(ScaleLimitsModel::kUpperMarker);
    const int lowerX = markerX(ScaleLimitsModel::kLowerMarker);
    painter.fillRect(QRect(QPoint(t.left(), t.top()), QPoint(lowerX, t.bottom())),
                     colourOf(m_model.lowColour()));
    painter.fillRect(QRect(QPoint(upperX, t.top()), QPoint(t.right(), t.bottom())),
                     colourOf(m_model.highColour()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(lowerX, t.top()), QPoint(upperX, t.bottom())), m_strip);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(t.adjusted(-1, -1, 0, 0));

    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const int textTop = kHandleTop, textHeight = height() - kHandleTop;
    QString texts[3];
    QRect textRects[3];
    for (const int marker : {ScaleLimitsModel::kUpperMarker, ScaleLimitsModel::kLowerMarker}) {
        const int x = marker == ScaleLimitsModel::kUpperMarker ? upperX : lowerX;
        // A dark line with a light core shows on every palette.
        painter.setPen(QPen(Qt::black, 3));
        painter.drawLine(QPointF(x + 0.5, t.top()), QPointF(x + 0.5, t.bottom() + 1));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawLine(QPointF(x + 0.5, t.top() + 1), QPointF(x + 0.5, t.bottom()));

        QPainterPath handle;
        handle.moveTo(x + 0.5, kHandleTop);
        handle.lineTo(x + 0.5 + kHandleHalfWidth + 0.5, kHandleTop + kHandleHeight);
        handle.lineTo(x + 0.5 - kHandleHalfWidth - 0.5, kHandleTop + kHandleHeight);
        handle.closeSubpath();
        painter.setPen(QPen(palette().color(QPalette::Shadow), 1));
        painter.setBrush(marker == m_dragged ? palette().highlight() : palette().buttonText());
        painter.drawPath(handle);

        // The lower text stands left of its handle and the upper one right of
        // it, unless that would leave the widget.
        texts[marker] = markerText(marker);
        const int w = metrics.horizontalAdvance(texts[marker]);
        const int outside = marker == ScaleLimitsModel::kUpperMarker ? x + kHandleHalfWidth + kTextGap
                                                                     : x - kHandleHalfWidth - kTextGap - w;
        const int inside = marker == ScaleLimitsModel::kUpperMarker ? x - kHandleHalfWidth - kTextGap - w
                                                                    : x + kHandleHalfWidth + kTextGap;
        const int left = outside >= 0 && outside + w <= width() ? outside : inside;
        textRects[marker] = QRect(left, textTop, w, textHeight);
    }
    QRect &upperText = textRects[ScaleLimitsModel::kUpperMarker];
    QRect &lowerText = textRects[ScaleLimitsModel::kLowerMarker];
    if (upperText.intersects(lowerText)) {
        // Crowded at an end: both texts side by side around the markers.
        const int total = lowerText.width() + kTextGap + upperText.width();
        const int start = std::clamp((upperX + lowerX) / 2 - total / 2, 0, std::max(0, width() - total));
        lowerText.moveLeft(start);
        upperText.moveLeft(start + lowerText.width() + kTextGap);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    for (const int marker : {ScaleLimitsModel::kUpperMarker, ScaleLimitsModel::kLowerMarker})
        painter.drawText(textRects[marker], Qt::AlignLeft | Qt::AlignVCenter, texts[marker]);
}

void CScaleLimitsDlg::mousePressEvent(QMouseEvent *event)
{
    const int x = event->position().toPoint().x();
    const int marker = event->button() == Qt::LeftButton && m_document.converter() ? markerNear(x) : 0;
    if (!marker) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragged = marker;
    m_grabOffset = x - markerX(marker);
    showTooltip(event->globalPosition().toPoint());
    update();
}

void CScaleLimitsDlg::mouseMoveEvent(QMouseEvent *event)
{
    const int x = event->position().toPoint().x();
    if (!m_dragged) {
        setCursor(markerNear(x) ? Qt::SizeHorCursor : Qt::ArrowCursor);
        return;
    }
    m_model.dragMarker(m_dragged, fractionAt(x - m_grabOffset));
    showTooltip(event->globalPosition().toPoint());
    update();
}

void CScaleLimitsDlg::mouseReleaseEvent(QMouseEvent *event)
{
    core::TempConverter *converter = m_document.converter();
    if (!m_dragged || event->button() != Qt::LeftButton || !converter) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The markers stay where the last move put them: a click alone must not
    // shift a bound by the rounding of its pixel.
    m_dragged = 0;
    QToolTip::hideText();

    ConverterScale scale(*converter);
    m_model.release(scale);
    DisplayRange &range = m_document.editDisplayRange();
    range.upperAD = m_model.range().upperAD;
    range.lowerAD = m_model.range().lowerAD;
    range.upperTemp10 = m_model.range().upperTemp10;
    range.lowerTemp10 = m_model.range().lowerTemp10;
    update();
    emit rangeChanged();
}

} // namespace tv::analysis::ui
