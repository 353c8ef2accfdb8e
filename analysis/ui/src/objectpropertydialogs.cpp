/*
 * Maps analysis object type codes to property dialogs and runs them modally to edit either one
 * object or a type's defaults. editObjectProperties fills the dialog from the object and checks
 * input against the object and document. It lets a circle dialog preview colours on the live
 * object and restores the object's colour once the dialog closes. It applies the chosen properties
 * only when they differ. Both functions return true only when something was stored.
 */
#include "thermavist/analysis/ui/objectpropertydialogs.h"

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/analysis/ui/circlepropertydlg.h"
#include "thermavist/analysis/ui/deltatwopropertydlg.h"
#include "thermavist/analysis/ui/linepropertydlg.h"
#include "thermavist/analysis/ui/polygonpropertydlg.h"
#include "thermavist/analysis/ui/rectpropertydlg.h"
#include "thermavist/analysis/ui/spotpropertydlg.h"
#include "thermavist/core/document.h"

namespace tv::analysis::ui {

namespace {

// Fallback repaint when no repaint hook is given: the parent and all its descendant widgets. A
// null parent does nothing.
void repaintAll(QWidget *parent)
{
    if (!parent)
        return;
    parent->update();
    for (QWidget *child : parent->findChildren<QWidget *>())
        child->update();
}

// Only a set hook replaces refused, so otherwise showRefusal stays in place.
void useHooks(ObjectPropertyDialog &dialog, const PropertyEditHooks &hooks)
{
    if (hooks.refused)
        dialog.refused = hooks.refused;
}

} // namespace

// Unknown type codes give nullptr. A complex object reuses the rectangle dialog in its Complex
// shape.
std::unique_ptr<ObjectPropertyDialog> makePropertyDialog(int typeCode, const ObjectProperties &properties,
                                                         QWidget *parent)
{
    switch (typeCode) {
    case kSpot: return std::make_unique<CSpotPropertyDlg>(properties, parent);
    case kRectangle: return std::make_unique<CRectPropertyDlg>(properties, parent);
    case kCircle: return std::make_unique<CCirclePropertyDlg>(properties, parent);
    case kLine: return std::make_unique<CLinePropertyDlg>(properties, parent);
    case kPolygon: return std::make_unique<CPolygonPropertyDlg>(properties, parent);
    case kDeltaTwo: return std::make_unique<CDeltaTwoPropertyDlg>(properties, parent);
    case kComplex:
        return std::make_unique<CRectPropertyDlg>(properties, parent, CRectPropertyDlg::Shape::Complex);
    default: return nullptr;
    }
}

bool editObjectProperties(QWidget *parent, AnalysisObject &object, core::COrvexMfDoc &document,
                          const PropertyEditHooks &hooks)
{
    auto dialog = makePropertyDialog(object.typeCode(), propertiesOf(object, document), parent);
    if (!dialog)
        return false;
    useHooks(*dialog, hooks);
    dialog->form()->setNonCustomEmissivityText(imageEmissivityText(document));
    // The lambda holds references to object and document, which outlive it because the dialog is
    // destroyed when this function returns.
    dialog->check = [&](const ObjectProperties &p) { return checkProperties(object, p, document); };

    // Saved before any preview so the object's own colour can be restored whatever the dialog
    // does.
    const std::uint32_t ownColour = object.colour();
    const auto repaint = [&] {
        if (hooks.repaint)
            hooks.repaint();
        else
            repaintAll(parent);
    };
    // Only circle dialogs preview. An empty value falls back to the saved colour.
    if (auto *circle = dynamic_cast<CCirclePropertyDlg *>(dialog.get()))
        circle->setPreview([&](std::optional<std::uint32_t> argb) {
            object.setColour(argb.value_or(ownColour));
            repaint();
        });

    const bool accepted = dialog->exec() == QDialog::Accepted;
    // A preview is no change of its own: OK stores the fields on the object as it was.
    if (object.colour() != ownColour) {
        object.setColour(ownColour);
        repaint();
    }
    if (!accepted)
        return false;
    const ObjectProperties chosen = dialog->properties();
    // Unchanged properties leave the object as is and count as not stored.
    if (!propertiesChange(object, chosen))
        return false;
    // A true result from applyProperties ends the edit as not stored, and the stored hook is not
    // called.
    if (applyProperties(object, chosen, document))
        return false;
    if (hooks.stored)
        hooks.stored(chosen);
    return true;
}

// Uses the same dialogs for a type's defaults, checking only the emissivity. The defaults are
// overwritten only when the result differs, and the return value says whether they were.
bool editObjectDefaults(QWidget *parent, int typeCode, TypeDefaults &defaults, const PropertyEditHooks &hooks)
{
    auto dialog = makePropertyDialog(typeCode, propertiesOf(defaults), parent);
    if (!dialog)
        return false;
    useHooks(*dialog, hooks);
    // Here the non-custom emissivity text is the defaults' own text, not an image's.
    dialog->form()->setNonCustomEmissivityText(propertiesOf(defaults).emissivityText);
    dialog->check = [](const ObjectProperties &p) { return checkEmissivity(p); };
    if (dialog->exec() != QDialog::Accepted)
        return false;
    const TypeDefaults chosen = defaultsFrom(dialog->properties(), defaults);
    if (chosen == defaults)
        return false;
    defaults = chosen;
    return true;
}

} // namespace tv::analysis::ui
