/*
 * Edits isotherm bands, each a colour plus a lower and an upper temperature in tenths of a degree.
 * IsothermWindowModel works on a caller's band vector held by reference: selecting a band turns
 * its bounds into slider positions counted down from the top of the scale, and each slider move is
 * written straight back into the band. MultiIsothermModel keeps each band as a "lower-upper" text
 * line with a colour. Its save parses the lines back, writes every line to the Isotherm section of
 * the file settings, and passes only well-ordered bands to the document list, which
 * LoadMultiIsotherms can later rebuild from the same keys.
 */
#include "thermavist/analysis/isotherms.h"

#include "thermavist/analysis/temptext.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/settings.h"

#include <algorithm>
#include <cmath>

namespace tv::analysis {

namespace {

const QString kSection = QStringLiteral("Isotherm");
constexpr std::uint32_t kDefaultColour = 16711680; // COLORREF of blue
constexpr std::uint32_t kBuildColour = 255;        // red

QString key(const char *name, int i)
{
    return QString::fromLatin1(name) + QString::number(i);
}

} // namespace

// The model keeps a reference to the caller's vector, so the vector must outlive the model and
// every edit here changes it directly. hi10 and lo10 are the top and bottom of the scale in
// tenths.
IsothermWindowModel::IsothermWindowModel(std::vector<IsothermBand> &bands, int hi10, int lo10)
    : m_bands(bands), m_hi10(hi10), m_lo10(lo10)
{}

QStringList IsothermWindowModel::listTexts() const
{
    QStringList texts;
    for (std::size_t i = 0; i < m_bands.size(); ++i)
        texts << QStringLiteral("Isotherm-%1").arg(i);
    return texts;
}

void IsothermWindowModel::add()
{
    IsothermBand band;
    band.colour = 0;
    // The new band starts span()/2 above the bottom, using integer division, and is span()×0.05
    // wide, truncated. With lo10 = 200 and span() = 100 it covers 250 to 255.
    band.lowerTemp10 = m_lo10 + span() / 2;
    band.upperTemp10 = static_cast<std::int32_t>(span() * 0.05 + band.lowerTemp10);
    m_bands.push_back(band);
}

// Nothing changes without a valid selection. After erasing, the selection is cleared because later
// bands have moved down one index.
bool IsothermWindowModel::removeSelected()
{
    if (m_selected < 0 || m_selected >= static_cast<int>(m_bands.size()))
        return false;
    m_bands.erase(m_bands.begin() + m_selected);
    m_selected = -1;
    return true;
}

int IsothermWindowModel::clampPosition(int p) const
{
    return std::clamp(p, 0, std::max(span(), 0));
}

void IsothermWindowModel::setScale(int hi10, int lo10)
{
    m_hi10 = hi10;
    m_lo10 = lo10;
    select(m_selected);
}

// Passing -1 deselects and leaves the old slider positions in place. A position is the distance
// below hi10: with hi10 = 500 and an upper bound of 300, the upper slider sits at 200. Clamping
// puts a band that lies outside the scale at the nearer end.
bool IsothermWindowModel::select(int index)
{
    if (index < -1 || index >= static_cast<int>(m_bands.size()))
        return false;
    m_selected = index;
    if (index >= 0) {
        const IsothermBand &b = m_bands[static_cast<std::size_t>(index)];
        m_upperPos = clampPosition(m_hi10 - b.upperTemp10);
        m_lowerPos = clampPosition(m_hi10 - b.lowerTemp10);
    }
    return true;
}

// This is the inverse of the mapping in select. Because positions are clamped, a band that lay
// outside the scale is rewritten to the scale's edge on the first slider move.
void IsothermWindowModel::storeFromSliders()
{
    if (m_selected < 0)
        return;
    IsothermBand &b = m_bands[static_cast<std::size_t>(m_selected)];
    b.upperTemp10 = m_hi10 - m_upperPos;
    b.lowerTemp10 = m_hi10 - m_lowerPos;
}

void IsothermWindowModel::moveUpperSlider(int position)
{
    if (m_selected < 0)
        return;
    m_upperPos = clampPosition(position);
    if (m_upperPos > m_lowerPos) // the upper temperature went below the lower one
        m_lowerPos = m_upperPos;
    storeFromSliders();
}

void IsothermWindowModel::moveLowerSlider(int position)
{
    if (m_selected < 0)
        return;
    m_lowerPos = clampPosition(position);
    if (m_lowerPos < m_upperPos)
        m_upperPos = m_lowerPos;
    storeFromSliders();
}

bool IsothermWindowModel::setColour(std::uint32_t colour)
{
    if (m_selected < 0)
        return false;
    m_bands[static_cast<std::size_t>(m_selected)].colour = colour;
    return true;
}

// Bounds are in tenths, so 255 and 300 become 25.5 and 30.0 before formatting in the given unit.
// The result is empty when nothing is selected.
QString IsothermWindowModel::rangeText(core::TempUnit unit, bool decimalComma) const
{
    if (m_selected < 0)
        return {};
    const IsothermBand &b = m_bands[static_cast<std::size_t>(m_selected)];
    return TemperatureText(b.lowerTemp10 * 0.1, unit, decimalComma) + QLatin1Char('-') +
           TemperatureText(b.upperTemp10 * 0.1, unit, decimalComma);
}

// The dash is searched from the second character, so a minus sign on the lower value is not taken
// for the separator: "-5.0--3.0" splits into "-5.0" and "-3.0". Unless both halves parse, lower
// and upper are left untouched.
bool SplitBandText(const QString &text, double &lower, double &upper)
{
    const QString t = text.trimmed();
    const qsizetype dash = t.indexOf(QLatin1Char('-'), 1);
    if (dash < 0)
        return false;
    const auto lo = core::parseNumber(t.left(dash));
    const auto hi = core::parseNumber(t.mid(dash + 1));
    if (!lo || !hi)
        return false;
    lower = *lo;
    upper = *hi;
    return true;
}

std::vector<IsothermBand> LoadMultiIsotherms(const core::Settings &settings)
{
    using core::Store;
    const int count = std::clamp(settings.readInt(Store::File, kSection, QStringLiteral("Count"), 0), 0,
                                 MultiIsothermModel::kMaxLines);
    std::vector<IsothermBand> bands;
    bands.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        IsothermBand b;
        b.colour = static_cast<std::uint32_t>(settings.readInt(
            Store::File, kSection, key("Isotherm_Color_", i), static_cast<int>(kDefaultColour)));
        b.upperTemp10 = settings.readInt(Store::File, kSection, key("Isotherm_Maxtemp_", i), 0);
        b.lowerTemp10 = settings.readInt(Store::File, kSection, key("Isotherm_Mintemp_", i), 0);
        bands.push_back(b);
    }
    return bands;
}

MultiIsothermModel::MultiIsothermModel(const std::vector<IsothermBand> &documentList, bool decimalComma)
    : m_decimalComma(decimalComma)
{
    for (const IsothermBand &b : documentList)
        m_lines.push_back({lineText(b.lowerTemp10 * 0.1, b.upperTemp10 * 0.1), b.colour});
}

QString MultiIsothermModel::lineText(double lower, double upper) const
{
    return core::withDecimalComma(core::formatFixedText(lower, 1) + u'-' + core::formatFixedText(upper, 1),
                                  m_decimalComma);
}

bool MultiIsothermModel::build(const QString &minText, const QString &maxText, const QString &stepText)
{
    const auto start = core::parseNumber(minText);
    const auto end = core::parseNumber(maxText);
    const auto step = core::parseNumber(stepText);
    if (!start || !end || !step)
        return false;
    return build(*start, *end, *step);
}

bool MultiIsothermModel::build(double start, double end, double step)
{
    if (!(start < end) || !(step > 0.0))
        return false;
    if ((end - start) / step > kMaxLines)
        return false;
    std::vector<MultiIsothermLine> lines;
    for (int k = 0;; ++k) {
        // From the start each time, so that steps do not accumulate rounding.
        const double b = start + k * step;
        if (!(b < end))
            break;
        const double lower = k == 0 ? b : b + 0.1;
        lines.push_back({lineText(lower, std::min(b + step, end)), kBuildColour});
    }
    m_lines = std::move(lines);
    return true;
}

// Count is the number of lines, including lines that do not parse. Only parsed lines with lower
// strictly below upper reach documentList, so the list can be shorter than Count. The clamp to
// ±1e9 keeps the tenths within int32 range.
void MultiIsothermModel::save(core::Settings &settings, std::vector<IsothermBand> &documentList) const
{
    using core::Store;
    documentList.clear();
    settings.writeInt(Store::File, kSection, QStringLiteral("Count"), static_cast<int>(m_lines.size()));
    for (std::size_t n = 0; n < m_lines.size(); ++n) {
        const int i = static_cast<int>(n) + 1;
        double lower = 0.0, upper = 0.0;
        IsothermBand b;
        b.colour = m_lines[n].colour;
        if (SplitBandText(m_lines[n].text, lower, upper)) {
            b.lowerTemp10 = static_cast<std::int32_t>(std::clamp(lower * 10.0, -1e9, 1e9));
            b.upperTemp10 = static_cast<std::int32_t>(std::clamp(upper * 10.0, -1e9, 1e9));
            if (b.lowerTemp10 < b.upperTemp10)
                documentList.push_back(b);
        }
        settings.writeInt(Store::File, kSection, key("Isotherm_Color_", i), static_cast<int>(b.colour));
        settings.writeInt(Store::File, kSection, key("Isotherm_Maxtemp_", i), b.upperTemp10);
        settings.writeInt(Store::File, kSection, key("Isotherm_Mintemp_", i), b.lowerTemp10);
    }
}

// Saving straight away renumbers the settings keys and rebuilds the document list to match the
// shortened line list.
bool MultiIsothermModel::remove(int index, core::Settings &settings, std::vector<IsothermBand> &documentList)
{
    if (index < 0 || index >= static_cast<int>(m_lines.size()))
        return false;
    m_lines.erase(m_lines.begin() + index);
    save(settings, documentList);
    return true;
}

} // namespace tv::analysis
