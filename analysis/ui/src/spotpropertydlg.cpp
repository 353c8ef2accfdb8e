/*
 * Property dialog for spot objects: the shared object-property dialog opened in its spot form,
 * with its own object name and title.
 */
#include "thermavist/analysis/ui/spotpropertydlg.h"

namespace tv::analysis::ui {

CSpotPropertyDlg::CSpotPropertyDlg(const ObjectProperties &properties, QWidget *parent)
    : ObjectPropertyDialog(ObjectPropertyForm::Kind::Spot, properties, parent)
{
    setObjectName(QStringLiteral("CSpotPropertyDlg"));
    setWindowTitle(tr("Spot Property"));
}

} // namespace tv::analysis::ui
