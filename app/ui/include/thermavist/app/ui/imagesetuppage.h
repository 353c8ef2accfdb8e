#pragma once

#include "thermavist/app/setupmodel.h"

#include <QWidget>

class QComboBox;

namespace tv::app::ui {

class FolderField;

// The "Thermal Image" page of the setup sheet: where images, templates and
// reports live, and how dates are written.
class CImageSetupPage : public QWidget {
    Q_OBJECT

public:
    explicit CImageSetupPage(QWidget *parent = nullptr);

    void setValues(const ImagePageValues &values);
    ImagePageValues values() const;

private:
    FolderField *m_imagePath = nullptr;
    FolderField *m_templatePath = nullptr;
    FolderField *m_reportPath = nullptr;
    QComboBox *m_dateFormat = nullptr;
    int m_storedDateFormat = 0; // kept when it names no entry of the list
};

} // namespace tv::app::ui
