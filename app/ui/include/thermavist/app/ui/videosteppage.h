#pragma once

#include "thermavist/app/setupmodel.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QSpinBox;

namespace tv::app::ui {

class FolderField;

// The "Video" page of the setup sheet: film and capture folders, the live
// palette, track and frame rates, and what a captured image does next.
class CVideoStepPage : public QWidget {
    Q_OBJECT

public:
    explicit CVideoStepPage(QWidget *parent = nullptr);

    void setValues(const VideoPageValues &values);
    VideoPageValues values() const;

    // The fields the sheet sends the user back to when a value is out of range.
    QSpinBox *trackRateField() const { return m_trackRate; }
    QSpinBox *frameRateField() const { return m_frameRate; }

private:
    FolderField *m_filmPath = nullptr;
    QComboBox *m_palette = nullptr;
    QSpinBox *m_trackRate = nullptr;
    FolderField *m_capturePath = nullptr;
    QSpinBox *m_frameRate = nullptr;
    QSpinBox *m_kinescopeRate = nullptr;
    QButtonGroup *m_afterCapture = nullptr;
    int m_shownAfterCapture = 1; // kept when no button is checked
};

} // namespace tv::app::ui
