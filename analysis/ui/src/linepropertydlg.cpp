/*
 * Line property dialog: the shared object property dialog with the Area form, which adds position
 * and temperature label options, under its own title.
 */
#include "thermavist/analysis/ui/linepropertydlg.h"

namespace tv::analysis::ui {

CLinePropertyDlg::CLinePropertyDlg(const ObjectProperties &properties, QWidget *parent)
    : ObjectPropertyDialog(ObjectPropertyForm::Kind::Area, properties, parent)
{
    setObjectName(QStringLiteral("CLinePropertyDlg"));
    setWindowTitle(tr("Line Property"));
}

} // namespace tv::analysis::ui
