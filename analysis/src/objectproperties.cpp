/*
 * Moves object properties between analysis objects or per-type defaults and the flat
 * ObjectProperties record that a dialog edits. propertiesOf reads an object or defaults into that
 * record, and checkProperties validates its name and emissivity text. applyProperties validates,
 * resolves the record into a StoredFields snapshot, and stores and recomputes only if that
 * snapshot differs from the object's current one. storedOf and resolve both produce StoredFields,
 * and its defaulted equality decides whether anything changed. Fields that only spots or only
 * areas have go through dynamic casts, so other kinds keep their values.
 */
#include "thermavist/analysis/objectproperties.h"

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/objectstats.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/core/document.h"
#include "thermavist/core/numbers.h"

#include <QCoreApplication>

#include <string>

namespace tv::analysis {

namespace {

// The record keeps 20 bytes for the name, the last one its terminator.
constexpr int kMaxNameBytes = 19;

bool decimalCommaOf(const core::COrvexMfDoc &document)
{
    return !document.decimalPoint();
}

double imageEmissivityPercent(const core::COrvexMfDoc &document)
{
    // The same fallback as FrameContext: 98 % without a frame.
    return document.hasFrame() ? document.converter()->currentEmissivity() : 98.0;
}

// What the object holds of the dialog's fields, as stored.
struct StoredFields {
    std::string name;
    std::uint32_t colour = 0;
    // Whole percent; 0 means the image's emissivity.
    int emissivity = 0;
    bool locked = false;
    bool showTemp = false;
    // 0 means no temperature label; otherwise 1 to 3, as resolvedLabelMode allows.
    int labelMode = 0;
    bool showMaxPos = false;
    bool showMinPos = false;

    // Member-wise equality, used to tell an untouched dialog from a real change.
    friend bool operator==(const StoredFields &, const StoredFields &) = default;
};

StoredFields storedOf(const AnalysisObject &object)
{
    StoredFields s;
    s.name = object.name();
    s.colour = object.colour();
    s.emissivity = object.emissivity();
    s.locked = object.locked();
    // The spot and area checks are made independently; an object that is neither keeps false and 0
    // in these fields.
    if (const auto *spot = dynamic_cast<const SpotObject *>(&object))
        s.showTemp = spot->showTemp();
    if (const auto *area = dynamic_cast<const AreaObject *>(&object)) {
        s.labelMode = area->labelMode();
        s.showMaxPos = area->showMaxPos();
        s.showMinPos = area->showMinPos();
    }
    return s;
}

int resolvedLabelMode(const ObjectProperties &p)
{
    if (!p.showTemperature)
        return labelModeForShowTemperature(false);
    // Show-temperature off forces mode 0; on with a mode outside 1 to 3 falls back to mode 1.
    return p.labelMode >= 1 && p.labelMode <= 3 ? p.labelMode : labelModeForShowTemperature(true);
}

// The object's fields after OK; fields the object's kind has not keep their value.
StoredFields resolve(const AnalysisObject &object, const ObjectProperties &p)
{
    // Starts from the stored values, so fields the dialog shows but this kind lacks stay as they
    // are.
    StoredFields s = storedOf(object);
    s.name = p.name.toStdString();
    s.colour = colourWithTransparency(p.rgb, p.transparency);
    // Custom emissivity off and out-of-range text both store 0, so the object then follows the
    // image emissivity.
    s.emissivity = p.customEmissivity ? customEmissivityPercent(p.emissivityText).value_or(0) : 0;
    s.locked = p.locked;
    if (dynamic_cast<const SpotObject *>(&object))
        s.showTemp = p.showTemp;
    if (dynamic_cast<const AreaObject *>(&object)) {
        s.labelMode = resolvedLabelMode(p);
        s.showMaxPos = p.showMaxPos;
        s.showMinPos = p.showMinPos;
    }
    return s;
}

void store(AnalysisObject &object, const StoredFields &s)
{
    object.setName(s.name);
    object.setColour(s.colour);
    object.setEmissivity(s.emissivity);
    object.setLocked(s.locked);
    if (auto *spot = dynamic_cast<SpotObject *>(&object))
        spot->setShowTemp(s.showTemp);
    if (auto *area = dynamic_cast<AreaObject *>(&object)) {
        area->setLabelMode(s.labelMode);
        area->setShowMaxPos(s.showMaxPos);
        area->setShowMinPos(s.showMinPos);
    }
}

std::optional<QString> checkName(const AnalysisObject &object, const QString &name,
                                 const core::COrvexMfDoc &document)
{
    if (name.trimmed().isEmpty())
        return QCoreApplication::translate("tv::analysis::ObjectProperties",
                                           "Please enter a name for the object.");
    // Counts UTF-8 bytes, not characters: ten two-byte characters make 20 bytes and are refused.
    if (name.toUtf8().size() > kMaxNameBytes)
        return QCoreApplication::translate("tv::analysis::ObjectProperties",
                                           "The name \"%1\" is too long: a name holds at most %2 characters.")
            .arg(name)
            .arg(kMaxNameBytes);
    const std::string wanted = name.toStdString();
    // The object itself is skipped, so keeping its own name is not a clash.
    for (const auto &other : document.objects())
        if (other.get() != &object && other->name() == wanted)
            return QCoreApplication::translate(
                       "tv::analysis::ObjectProperties",
                       "The name \"%1\" is already used by another object. Please choose another one.")
                .arg(name);
    return std::nullopt;
}

} // namespace

ObjectProperties propertiesOf(const AnalysisObject &object, const core::COrvexMfDoc &document)
{
    const StoredFields s = storedOf(object);
    ObjectProperties p;
    p.name = QString::fromStdString(s.name);
    // Splits the stored colour: the low 24 bits give the colour, and the top byte goes back to a
    // percent.
    p.rgb = s.colour & 0x00FFFFFFu;
    p.transparency = transparencyOf(s.colour);
    p.customEmissivity = s.emissivity != 0;
    p.emissivityText =
        emissivityFieldText(s.emissivity, imageEmissivityPercent(document), decimalCommaOf(document));
    p.showTemp = s.showTemp;
    p.showMaxPos = s.showMaxPos;
    p.showMinPos = s.showMinPos;
    // The show-temperature switch is derived from the mode, with 0 meaning off.
    p.showTemperature = s.labelMode != 0;
    p.labelMode = s.labelMode;
    p.locked = s.locked;
    return p;
}

QString imageEmissivityText(const core::COrvexMfDoc &document)
{
    return emissivityFieldText(0, imageEmissivityPercent(document), decimalCommaOf(document));
}

std::optional<QString> checkEmissivity(const ObjectProperties &properties, bool decimalComma)
{
    // With custom emissivity off, the text is not checked at all.
    if (!properties.customEmissivity || customEmissivityPercent(properties.emissivityText))
        return std::nullopt;
    return QCoreApplication::translate(
               "tv::analysis::ObjectProperties",
               "The emissivity \"%1\" is not valid: please enter a number from %2 to %3.")
        .arg(properties.emissivityText.trimmed(),
             core::withDecimalComma(QStringLiteral("0.01"), decimalComma),
             core::withDecimalComma(QStringLiteral("1.00"), decimalComma));
}

std::optional<QString> checkProperties(const AnalysisObject &object, const ObjectProperties &properties,
                                       const core::COrvexMfDoc &document)
{
    // Name errors are reported before emissivity errors; only the first message is returned.
    if (auto message = checkName(object, properties.name, document))
        return message;
    return checkEmissivity(properties, decimalCommaOf(document));
}

bool propertiesChange(const AnalysisObject &object, const ObjectProperties &properties)
{
    // Compares what OK would store, not the raw dialog record, so an emissivity text changed from
    // 0.98 to 0.980 gives the same percent and counts as unchanged.
    return resolve(object, properties) != storedOf(object);
}

std::optional<QString> applyProperties(AnalysisObject &object, const ObjectProperties &properties,
                                       core::COrvexMfDoc &document)
{
    if (auto message = checkProperties(object, properties, document))
        return message;
    const StoredFields wanted = resolve(object, properties);
    if (wanted == storedOf(object))
        return std::nullopt; // an untouched OK must not make the document ask to be saved
    store(object, wanted);
    // The object's own values first; then everything that depends on it.
    object.recompute(frameContextOf(document));
    recomputeAll(document);
    document.setModified(true);
    return std::nullopt;
}

ObjectProperties propertiesOf(const TypeDefaults &defaults, bool decimalComma)
{
    ObjectProperties p;
    p.name = defaults.name;
    p.rgb = defaults.colour & 0x00FFFFFFu;
    p.transparency = defaults.transparency;
    p.customEmissivity = defaults.customEmissivity;
    // Defaults hold the emissivity as a fraction, and it is shown even when custom emissivity is
    // off.
    p.emissivityText = core::withDecimalComma(core::formatFixedText(defaults.emissivity, 2), decimalComma);
    p.showTemp = defaults.showTemp;
    p.showMaxPos = defaults.showMaxPos;
    p.showMinPos = defaults.showMinPos;
    p.showTemperature = defaults.labelMode != 0;
    p.labelMode = defaults.labelMode;
    return p;
}

TypeDefaults defaultsFrom(const ObjectProperties &properties, TypeDefaults base)
{
    base.name = properties.name;
    base.colour = colourWithTransparency(properties.rgb, properties.transparency);
    // Clamped the same way colourWithTransparency clamps, so the stored percent matches the one
    // the alpha byte was made from.
    base.transparency =
        properties.transparency < 0 ? 0 : (properties.transparency > 100 ? 100 : properties.transparency);
    base.showTemp = properties.showTemp;
    base.labelMode = resolvedLabelMode(properties);
    base.showMaxPos = properties.showMaxPos;
    base.showMinPos = properties.showMinPos;
    base.customEmissivity = properties.customEmissivity;
    // If custom emissivity is off or the text is invalid, the base's emissivity fraction is kept.
    if (properties.customEmissivity)
        if (const auto percent = customEmissivityPercent(properties.emissivityText))
            base.emissivity = *percent / 100.0;
    return base;
}

} // namespace tv::analysis
