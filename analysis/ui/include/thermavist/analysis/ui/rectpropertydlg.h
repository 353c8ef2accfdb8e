#pragma once

#include "thermavist/analysis/ui/objectpropertydialog.h"

namespace tv::analysis::ui {

// "Rectangle  Property": the common fields and the area switches. A Complex
// object has the same fields, titled "Complex Property".
class CRectPropertyDlg : public ObjectPropertyDialog {
    Q_OBJECT

public:
    enum class Shape { Rectangle, Complex };

    explicit CRectPropertyDlg(const ObjectProperties &properties, QWidget *parent = nullptr,
                              Shape shape = Shape::Rectangle);
};

} // namespace tv::analysis::ui
