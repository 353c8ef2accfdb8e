#pragma once

#include "thermavist/analysis/ui/objectpropertydialog.h"

namespace tv::analysis::ui {

// "Polygon Property": the common fields and the area switches.
class CPolygonPropertyDlg : public ObjectPropertyDialog {
    Q_OBJECT

public:
    explicit CPolygonPropertyDlg(const ObjectProperties &properties, QWidget *parent = nullptr);
};

} // namespace tv::analysis::ui
