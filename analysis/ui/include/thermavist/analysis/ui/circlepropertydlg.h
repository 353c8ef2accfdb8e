#pragma once

#include "thermavist/analysis/ui/objectpropertydialog.h"

#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;

namespace tv::analysis::ui {

// "Circle Property": the area's fields and "Preview", which shows colour and
// transparency on the object while the dialog is open.
class CCirclePropertyDlg : public ObjectPropertyDialog {
    Q_OBJECT

public:
    using PreviewApply = std::function<void(std::optional<std::uint32_t> argb)>;

    explicit CCirclePropertyDlg(const ObjectProperties &properties, QWidget *parent = nullptr);

    // Shows "Preview": while it is on, `apply` gets the colour (ARGB) at each
    // change; switching it off or Cancel gives nullopt (put the object's own back).
    void setPreview(PreviewApply apply);

    void reject() override;

private:
    void updatePreview();

    QCheckBox *m_preview = nullptr;
    PreviewApply m_apply;
    bool m_previewing = false;
};

} // namespace tv::analysis::ui
