#pragma once

// "Image Mosaic": two of the open images joined by an offset, previewed with
// "Build" and saved into a folder with "Apply".

#include "thermavist/analysis/mosaic.h"

#include <QDialog>

#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace tv::app::ui {

class FolderField;

class CImageMosaicDlg : public QDialog {
    Q_OBJECT

public:
    using Images = std::vector<std::pair<QString, core::COrvexMfDoc *>>; // title and image
    CImageMosaicDlg(Images images, const QString &folder, QWidget *parent = nullptr);

    QComboBox *master() const { return m_master; }
    QComboBox *second() const { return m_second; }
    QSpinBox *offsetX() const { return m_x; }
    QSpinBox *offsetY() const { return m_y; }
    void setStyle(analysis::MosaicStyle style);
    void setFolder(const QString &folder);
    // The preview of the two pictures at the offset.
    void build();
    // Saves the result; its path in the status line, or the reason in a message box.
    bool apply();
    // The second image right of the master, top edges level.
    void reset();
    QString lastSaved() const { return m_saved; }

private:
    core::COrvexMfDoc *imageAt(const QComboBox *choice) const;

    Images m_images;
    QComboBox *m_master;
    QComboBox *m_second;
    QSpinBox *m_x;
    QSpinBox *m_y;
    QRadioButton *m_jpg;
    QRadioButton *m_iri;
    FolderField *m_folder;
    QLabel *m_preview;
    QLabel *m_status;
    QString m_saved;
};

} // namespace tv::app::ui
