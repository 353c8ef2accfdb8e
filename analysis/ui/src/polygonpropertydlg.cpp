/*
 * Property dialog for polygons: the shared area form with its own object name and title.
 */
#include "thermavist/analysis/ui/polygonpropertydlg.h"

namespace tv::analysis::ui {

CPolygonPropertyDlg::CPolygonPropertyDlg(const ObjectProperties &properties, QWidget *parent)
    : ObjectPropertyDialog(ObjectPropertyForm::Kind::Area, properties, parent)
{
    setObjectName(QStringLiteral("CPolygonPropertyDlg"));
    setWindowTitle(tr("Polygon Property"));
}

} // namespace tv::analysis::ui
