#pragma once

#include "thermavist/analysis/objectdefaults.h"
#include "thermavist/analysis/ui/objectpropertydialog.h"

#include <functional>
#include <memory>

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis {
class AnalysisObject;
}

namespace tv::analysis::ui {

struct PropertyEditHooks {
    // Tells the user why OK was refused; a warning box when empty.
    std::function<void(QWidget *dialog, const QString &text)> refused;
    // Repaints the view during the circle's live preview; when empty the
    // parent and everything inside it are updated.
    std::function<void()> repaint;
    // The fields as the user left them, after an OK that changed the object
    // (the transparency as chosen, which the object's alpha only approximates).
    std::function<void(const ObjectProperties &)> stored;
};

// The property dialog of a type code (1…7; a Complex gets the rectangle's
// fields titled "Complex Property"); nullptr for other codes.
std::unique_ptr<ObjectPropertyDialog> makePropertyDialog(int typeCode, const ObjectProperties &properties,
                                                         QWidget *parent);

// Opens the object's property dialog modally and stores the fields on OK
// (recomputing and marking the document modified). True when the object changed.
bool editObjectProperties(QWidget *parent, AnalysisObject &object, core::COrvexMfDoc &document,
                          const PropertyEditHooks &hooks = {});

// The same dialog for the defaults of new objects of a type. True when they changed.
bool editObjectDefaults(QWidget *parent, int typeCode, TypeDefaults &defaults,
                        const PropertyEditHooks &hooks = {});

} // namespace tv::analysis::ui
