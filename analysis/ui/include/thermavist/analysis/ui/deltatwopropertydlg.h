#pragma once

#include "thermavist/analysis/ui/objectpropertydialog.h"

namespace tv::analysis::ui {

// "DeltaTwo Property": the common fields only.
class CDeltaTwoPropertyDlg : public ObjectPropertyDialog {
    Q_OBJECT

public:
    explicit CDeltaTwoPropertyDlg(const ObjectProperties &properties, QWidget *parent = nullptr);
};

} // namespace tv::analysis::ui
