#pragma once

// The download dialogs of the "External Device Manager" menu: how many images
// the camera holds, the range and the target folder, the copy with its
// progress, and for the R-series the camera information, erase and the clock.

#include "thermavist/video/cameradownload.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace tv::video::ui {

class CCameraDownloadDlg : public QDialog {
    Q_OBJECT

public:
    // Opens the link and reads the count (0 when the link does not open, with the reason shown).
    CCameraDownloadDlg(DownloadCamera camera, std::unique_ptr<UsbLink> link, const QString &folder,
                       QWidget *parent = nullptr);
    ~CCameraDownloadDlg() override;

    int imageCount() const { return m_count; }
    QString folder() const;

    // The dialog's questions and messages (tests replace them).
    std::function<OverwriteAnswer(int image, const QString &path, const QString &detail)> askOverwrite;
    std::function<bool(const QString &question)> askYesNo; // strings 152 and 61219
    std::function<void(const QString &text)> showMessage;
    std::function<QDateTime()> clock;

    // The buttons' work.
    void download();
    void erase();
    void synchronizeTime();

private:
    void readCount();
    void browse();

    DownloadCamera m_camera;
    std::unique_ptr<UsbLink> m_link;
    std::unique_ptr<CameraDownload> m_download;
    int m_count = 0;
    QLabel *m_countLabel = nullptr;
    QLabel *m_info = nullptr;
    QSpinBox *m_first = nullptr;
    QSpinBox *m_last = nullptr;
    QLineEdit *m_folder = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_downloadButton = nullptr;
    bool m_cancel = false;
    bool m_running = false;
};

} // namespace tv::video::ui
