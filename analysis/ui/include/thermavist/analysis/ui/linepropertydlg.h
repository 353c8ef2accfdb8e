#pragma once

#include "thermavist/analysis/ui/objectpropertydialog.h"

namespace tv::analysis::ui {

// "Line Property": the common fields and the area switches.
class CLinePropertyDlg : public ObjectPropertyDialog {
    Q_OBJECT

public:
    explicit CLinePropertyDlg(const ObjectProperties &properties, QWidget *parent = nullptr);
};

} // namespace tv::analysis::ui
