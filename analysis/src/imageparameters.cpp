/*
 * Shows a document's measurement header as editable texts and writes edited texts back.
 * imageParametersOf formats the header words, such as emissivity in hundredths, distance in tenths
 * and temperatures in tenths of °C converted to the display unit, using the document's decimal
 * separator. applyImageParameters first parses and range-checks the six numeric fields and the
 * remark. It returns the first failure with nothing written, then rewrites only the fields whose
 * trimmed text differs from what imageParametersOf currently shows. Finally it signals the header
 * change and recomputes the statistics.
 */
#include "thermavist/analysis/imageparameters.h"

#include "thermavist/analysis/objectdefaults.h"
#include "thermavist/core/document.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/units.h"

#include <QCoreApplication>

#include <cmath>
#include <cstring>
#include <optional>

namespace tv::analysis {

namespace {

constexpr double kLowestCelsius = -273.1;
constexpr double kHighestCelsius = 3276.7; // the largest 0.1 °C a header word holds
// One byte less than the array, so a terminating zero always stays.
constexpr std::size_t kRemarkBytes = sizeof(core::FrameHeader::remark) - 1;

QString tr(const char *text)
{
    return QCoreApplication::translate("tv::analysis::ImageParameters", text);
}

QString temperatureText(int tenths, const core::COrvexMfDoc &document)
{
    // A decimal comma is used whenever the document's decimalPoint is false.
    return core::withDecimalComma(
        core::formatFixedText(core::toDisplayUnit(tenths * 0.1, document.unit()), 1),
        !document.decimalPoint());
}

QString numberText(double value, int precision, const core::COrvexMfDoc &document)
{
    return core::withDecimalComma(core::formatFixedText(value, precision), !document.decimalPoint());
}

// One numeric field: its text, its name for messages, its limits and how the
// typed value becomes the header word.
struct Field {
    // text and shown are references, so a Field is valid only while the strings it was built from
    // still exist.
    const QString &text;
    const QString &shown;
    const char *name;
    int precision;
    ParameterLimits limits;
};

std::optional<double> readField(const Field &field, const core::COrvexMfDoc &document, QString &message)
{
    const std::optional<double> value = core::parseNumber(field.text);
    // The 1e-9 slack lets a value that equals a limit pass despite floating-point rounding.
    if (value && *value >= field.limits.lowest - 1e-9 && *value <= field.limits.highest + 1e-9)
        return value;
    message = tr("The %1 \"%2\" is not valid: please enter a number from %3 to %4.")
                  .arg(tr(field.name), field.text.trimmed(),
                       numberText(field.limits.lowest, field.precision, document),
                       numberText(field.limits.highest, field.precision, document));
    return std::nullopt;
}

ParameterLimits temperatureLimits(core::TempUnit unit)
{
    // Rounded inwards to the tenth so that the limits shown are themselves accepted.
    const double low = std::ceil(core::toDisplayUnit(kLowestCelsius, unit) * 10.0) / 10.0;
    // For example, a converted low of -459.58 becomes -459.5 and a high of 5930.06 becomes 5930.0.
    const double high = std::floor(core::toDisplayUnit(kHighestCelsius, unit) * 10.0) / 10.0;
    return {low, high};
}

std::int16_t temperatureWord(double shown, core::TempUnit unit)
{
    // Rounded to the nearest tenth of °C and clamped to -2731..32767 so that it fits the 16-bit
    // word.
    const double tenths = std::lround(core::fromDisplayUnit(shown, unit) * 10.0);
    return static_cast<std::int16_t>(std::clamp(tenths, kLowestCelsius * 10.0, kHighestCelsius * 10.0));
}

} // namespace

ImageParameters imageParametersOf(const core::COrvexMfDoc &document)
{
    const core::FrameHeader &h = document.header();
    ImageParameters p;
    p.emissivity = numberText(h.emissivity * 0.01, 2, document);
    p.distance = numberText(h.distance * 0.1, 1, document);
    p.humidity = QString::number(h.humidity);
    p.reflected = temperatureText(h.reflected, document);
    p.ambient = temperatureText(h.ambient, document);
    p.reference = temperatureText(h.ReferenceTemp, document);
    const std::string_view remark = core::fixedText(h.remark);
    p.remark = QString::fromLocal8Bit(remark.data(), static_cast<qsizetype>(remark.size()));
    return p;
}

core::Status applyImageParameters(core::COrvexMfDoc &document, const ImageParameters &p)
{
    // The current header, formatted exactly as the editor received it, so unchanged texts can be
    // recognised below.
    const ImageParameters shown = imageParametersOf(document);
    const core::TempUnit unit = document.unit();
    const ParameterLimits temperatures = temperatureLimits(unit);
    const Field emissivity{p.emissivity,
                           shown.emissivity,
                           QT_TRANSLATE_NOOP("tv::analysis::ImageParameters", "emissivity"),
                           2,
                           {0.01, 1.0}};
    const Field distance{p.distance,
                         shown.distance,
                         QT_TRANSLATE_NOOP("tv::analysis::ImageParameters", "distance"),
                         1,
                         {0.0, 3276.7}};
    const Field humidity{p.humidity,
                         shown.humidity,
                         QT_TRANSLATE_NOOP("tv::analysis::ImageParameters", "humidity"),
                         0,
                         {0.0, 100.0}};
    const Field reflected{p.reflected, shown.reflected,
                          QT_TRANSLATE_NOOP("tv::analysis::ImageParameters", "reflected temperature"), 1,
                          temperatures};
    const Field ambient{p.ambient, shown.ambient,
                        QT_TRANSLATE_NOOP("tv::analysis::ImageParameters", "ambient temperature"), 1,
                        temperatures};
    const Field reference{p.reference, shown.reference,
                          QT_TRANSLATE_NOOP("tv::analysis::ImageParameters", "reference temperature"), 1,
                          temperatures};

    // Every field is checked before anything is written.
    QString message;
    std::optional<double> values[6];
    const Field *fields[6] = {&emissivity, &distance, &humidity, &reflected, &ambient, &reference};
    // The loop stops at the first invalid field and returns only that field's message.
    for (int i = 0; i < 6; ++i)
        if (!(values[i] = readField(*fields[i], document, message)))
            return core::Status::failure(message.toStdString());
    const QByteArray remark = p.remark.toLocal8Bit();
    // The limit counts bytes in the local 8-bit encoding, not characters.
    if (static_cast<std::size_t>(remark.size()) > kRemarkBytes)
        return core::Status::failure(
            tr("The remark is too long: it holds at most %1 bytes of text.").arg(kRemarkBytes).toStdString());

    // An unchanged field is not rewritten, so its stored precision is not lost to the rounding
    // used for display.
    const auto changed = [](const Field &field) { return field.text.trimmed() != field.shown; };
    core::FrameHeader &h = document.editHeader();
    if (changed(emissivity)) {
        // Emissivity is converted from the raw text by customEmissivityPercent rather than taken
        // from values[0], and both emissivity words receive it.
        h.emissivity = static_cast<std::uint16_t>(*customEmissivityPercent(p.emissivity));
        h.emissivityStored = static_cast<std::int16_t>(h.emissivity);
    }
    if (changed(distance))
        h.distance = static_cast<std::int16_t>(std::lround(*values[1] * 10.0));
    if (changed(humidity))
        h.humidity = static_cast<std::int16_t>(std::lround(*values[2]));
    if (changed(reflected))
        h.reflected = temperatureWord(*values[3], unit);
    if (changed(ambient))
        h.ambient = temperatureWord(*values[4], unit);
    if (changed(reference))
        h.ReferenceTemp = temperatureWord(*values[5], unit);
    if (p.remark != shown.remark) {
        // Clearing first leaves no old bytes behind a shorter remark, and the length check keeps
        // the last byte zero.
        h.remark.fill(0);
        std::memcpy(h.remark.data(), remark.constData(), static_cast<std::size_t>(remark.size()));
    }
    // The document is notified and its statistics recomputed even when no field changed.
    document.headerChanged();
    document.Statistics();
    return {};
}

} // namespace tv::analysis
