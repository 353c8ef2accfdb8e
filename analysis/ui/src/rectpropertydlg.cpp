#include "thermavist/analysis/ui/rectpropertydlg.h"

namespace tv::analysis::ui {

CRectPropertyDlg::CRectPropertyDlg(const ObjectProperties &properties, QWidget *parent, Shape shape)
    : ObjectPropertyDialog(ObjectPropertyForm::Kind::Area, properties, parent)
{
    setObjectName(QStringLiteral("CRectPropertyDlg"));
    // The rectangle's title has two blanks, as the program has always shown it.
    setWindowTitle(shape == Shape::Complex ? tr("Complex Property") : tr("Rectangle  Property"));
}

} // namespace tv::analysis::ui
