#pragma once

// "Image Fusion": how the infrared layer lies over the visible picture, kept
// per camera model in the settings file.

#include "thermavist/analysis/fusion.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace tv::core {
class COrvexMfDoc;
class Settings;
} // namespace tv::core

namespace tv::analysis::ui {

class CImageFusionDlg : public QDialog {
    Q_OBJECT

public:
    // Starts from the document model's section of the settings file.
    CImageFusionDlg(core::COrvexMfDoc &doc, core::Settings &settings, QWidget *parent = nullptr);

    // The settings as the dialog shows them, right and bottom placed.
    FusionSettings fusionSettings() const;

    // Runs after every change with the settings to preview (may be empty).
    std::function<void(const FusionSettings &)> previewChanged;

    // Writes every key of the section, then closes.
    void accept() override;

private:
    // A fraction 0…1 with two decimals, printed with the document's decimal sign.
    class FractionBox;

    void zoomBy(int tenths);
    void lowChanged();
    void highChanged();
    void changed();

    core::COrvexMfDoc &m_doc;
    core::Settings &m_settings;
    QString m_section;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_zoomTenths = 10;
    QCheckBox *m_blend = nullptr;
    QSlider *m_weight = nullptr;
    QSpinBox *m_angle = nullptr;
    FractionBox *m_low = nullptr;
    FractionBox *m_high = nullptr;
    QLabel *m_zoom = nullptr;
    QPushButton *m_zoomIn = nullptr;
    QPushButton *m_zoomOut = nullptr;
    QSpinBox *m_left = nullptr;
    QSpinBox *m_top = nullptr;
    QLabel *m_extent = nullptr;
};

} // namespace tv::analysis::ui
