/*
 * Turns analysis objects into data-table rows and into name-keyed published values. objectRows
 * gives each visible spot, area or DeltaTwo object one to three rows, with the object name only on
 * the first row. dataViewRows joins these rows for a whole document. liveDataViewRows puts the
 * spot named "Max" first, followed by a band-radiance row, then "S0", then the remaining objects
 * in their given order. dataViewClipboardText turns rows into tab-separated text, and
 * publishedValues gives readings with one decimal.
 */
#include "thermavist/analysis/dataview.h"

#include "thermavist/analysis/bandradiance.h"
#include "thermavist/analysis/deltatwo.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/analysis/temptext.h"
#include "thermavist/core/document.h"
#include "thermavist/core/numbers.h"

#include <cmath>

namespace tv::analysis {

namespace {

// Formats the value in the unit's shown form, then swaps the decimal point for a comma when
// decimalComma is set.
QString valueText(float value, core::TempUnit unit, bool decimalComma)
{
    return core::withDecimalComma(ShownTemperatureText(value, unit), decimalComma);
}

QString name(const AnalysisObject &o)
{
    return QString::fromStdString(o.name());
}

} // namespace

std::vector<DataRow> objectRows(const AnalysisObject &object, bool decimalComma)
{
    std::vector<DataRow> rows;
    // Hidden objects contribute no rows at all, not even blank ones.
    if (!object.visible())
        return rows;
    const core::TempUnit unit = object.unit();
    if (object.isArea()) {
        const auto &area = static_cast<const AreaObject &>(object);
        const auto &s = area.stats();
        // Without stats, each of the three rows keeps its label but gets an empty value cell; the
        // 0.0f arguments are never formatted.
        auto text = [&](float v) { return s ? valueText(v, unit, decimalComma) : QString(); };
        rows.push_back({name(object), text(s ? s->maxTemp : 0.0f), QStringLiteral("MaxTemp")});
        rows.push_back({QString(), text(s ? s->avgTemp : 0.0f), QStringLiteral("AvgTemp")});
        rows.push_back({QString(), text(s ? s->minTemp : 0.0f), QStringLiteral("MinTemp")});
    } else if (object.typeCode() == kSpot) {
        const auto &spot = static_cast<const SpotObject &>(object);
        QString value;
        // Out-of-range text takes priority over a reading; with neither, the row is still added
        // with an empty value.
        if (!spot.outOfRangeText().empty())
            value = QString::fromStdString(spot.outOfRangeText());
        else if (spot.hasValue())
            value = valueText(spot.temperature(), unit, decimalComma);
        rows.push_back({name(object), value, QStringLiteral("Temperature")});
    } else if (object.typeCode() == kDeltaTwo) {
        const auto &d = static_cast<const DeltaTwoObject &>(object);
        // If the object has no reading, all three value cells are empty.
        auto text = [&](float v) { return d.hasValue() ? valueText(v, unit, decimalComma) : QString(); };
        rows.push_back({name(object), text(d.tempA()), QStringLiteral("Temp-A")});
        rows.push_back({QString(), text(d.tempB()), QStringLiteral("Temp-B")});
        rows.push_back({QString(), text(d.delta()), QStringLiteral("DeltaTemp")});
    }
    return rows;
}

std::vector<DataRow> dataViewRows(const core::COrvexMfDoc &document)
{
    std::vector<DataRow> rows;
    for (const AnalysisObject *o : analysisObjects(document)) {
        // The document's decimalPoint flag is inverted to give the comma choice.
        auto more = objectRows(*o, !document.decimalPoint());
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
}

std::vector<DataRow> liveDataViewRows(std::span<AnalysisObject *const> objects, bool decimalComma,
                                      int radianceSteps)
{
    std::vector<DataRow> rows;
    auto append = [&](const AnalysisObject &o) {
        auto more = objectRows(o, decimalComma);
        rows.insert(rows.end(), more.begin(), more.end());
    };
    // Only the first spot named exactly "Max" and the first named "S0" are picked; later spots
    // with those names stay among the other objects.
    const AnalysisObject *max = nullptr, *centre = nullptr;
    for (const AnalysisObject *o : objects) {
        if (o->typeCode() == kSpot && o->name() == "Max" && !max)
            max = o;
        else if (o->typeCode() == kSpot && o->name() == "S0" && !centre)
            centre = o;
    }
    if (max) {
        append(*max);
        const auto &spot = static_cast<const SpotObject &>(*max);
        // The radiance is of the temperature in °C whatever the display unit.
        const double celsius = core::fromDisplayUnit(spot.temperature(), spot.unit());
        // The °C value times ten is truncated to an int before the lookup, e.g. 36.57 °C gives
        // 365, so differences under a tenth of a degree are dropped.
        const double radiance = BandRadiance(static_cast<int>(std::trunc(celsius * 10.0)), radianceSteps);
        // The row has no object name, so it reads as part of the Max block; the radiance is
        // formatted with precision 4 and the unit text appended without a space.
        rows.push_back({QString(),
                        core::withDecimalComma(
                            core::formatFixedText(radiance, 4) + QStringLiteral("W.sr-1.m-2"), decimalComma),
                        QStringLiteral("Radiate Power")});
    }
    if (centre)
        append(*centre);
    // Comparing pointers keeps max and centre from appearing twice; when either was not found it
    // is null and matches nothing.
    for (const AnalysisObject *o : objects)
        if (o != max && o != centre)
            append(*o);
    return rows;
}

// Each row becomes object, temperature and property separated by tabs and ended by a newline; an
// empty span gives an empty string.
QString dataViewClipboardText(std::span<const DataRow> rows)
{
    QString text;
    for (const DataRow &r : rows)
        text +=
            r.object + QLatin1Char('\t') + r.temperature + QLatin1Char('\t') + r.property + QLatin1Char('\n');
    return text;
}

// Unlike objectRows, this does not check visibility. Keys are the object name plus a suffix, e.g.
// a DeltaTwo named D1 yields D1_A, D1_B, D1_Delta and D1_Ratio.
std::vector<std::pair<QString, QString>> publishedValues(const AnalysisObject &object)
{
    std::vector<std::pair<QString, QString>> values;
    const QByteArray n = QByteArray::fromStdString(object.name());
    // The name is passed as an argument to a fixed format, so a '%' inside a name is copied, not
    // interpreted.
    auto key = [&](const char *format) { return QString::asprintf(format, n.constData()); };
    auto number = [](double v) { return core::formatFixedText(v, 1); };
    // DeltaTwo values are published even without a reading; recompute leaves them at zero in that
    // case.
    if (object.typeCode() == kDeltaTwo) {
        const auto &d = static_cast<const DeltaTwoObject &>(object);
        values.emplace_back(key("%s_A"), number(d.tempA()));
        values.emplace_back(key("%s_B"), number(d.tempB()));
        values.emplace_back(key("%s_Delta"), number(d.delta()));
        values.emplace_back(key("%s_Ratio"), number(d.ratio()));
    } else if (object.isArea()) {
        const auto &s = static_cast<const AreaObject &>(object).stats();
        // Areas without stats publish nothing.
        if (s) {
            values.emplace_back(key("%s_AVG"), number(s->avgTemp));
            values.emplace_back(key("%s_MAX"), number(s->maxTemp));
            values.emplace_back(key("%s_MIN"), number(s->minTemp));
        }
    } else if (object.typeCode() == kSpot) {
        const auto &spot = static_cast<const SpotObject &>(object);
        // A spot's key is its bare name with no suffix.
        values.emplace_back(QString::fromStdString(object.name()),
                            spot.outOfRangeText().empty() ? number(spot.temperature())
                                                          : QString::fromStdString(spot.outOfRangeText()));
    }
    return values;
}

} // namespace tv::analysis
