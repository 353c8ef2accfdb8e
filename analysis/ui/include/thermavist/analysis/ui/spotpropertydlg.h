#pragma once

#include "thermavist/analysis/ui/objectpropertydialog.h"

namespace tv::analysis::ui {

// "Spot Property": the common fields and "Show Temperature".
class CSpotPropertyDlg : public ObjectPropertyDialog {
    Q_OBJECT

public:
    explicit CSpotPropertyDlg(const ObjectProperties &properties, QWidget *parent = nullptr);
};

} // namespace tv::analysis::ui
