/*
 * Opens the shared object property dialog in its plain form under the DeltaTwo title and adds
 * nothing of its own.
 */
#include "thermavist/analysis/ui/deltatwopropertydlg.h"

namespace tv::analysis::ui {

CDeltaTwoPropertyDlg::CDeltaTwoPropertyDlg(const ObjectProperties &properties, QWidget *parent)
    : ObjectPropertyDialog(ObjectPropertyForm::Kind::Plain, properties, parent)
{
    setObjectName(QStringLiteral("CDeltaTwoPropertyDlg"));
    setWindowTitle(tr("DeltaTwo Property"));
}

} // namespace tv::analysis::ui
