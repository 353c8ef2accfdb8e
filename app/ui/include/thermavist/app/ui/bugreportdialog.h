#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QUrl;

namespace tv::app::ui {

// "BUG REPORT": gathers a system-information file and an infrared picture and
// hands them to the user's mail program. The system-information file is
// written to `systemInfoPath` and removed again when the dialog closes.
class CBugReportDlg : public QDialog {
    Q_OBJECT

public:
    explicit CBugReportDlg(QString systemInfoPath, QWidget *parent = nullptr);
    ~CBugReportDlg() override;

    // Where browsing for the picture starts while its field is empty.
    void setPictureFolder(const QString &folder) { m_pictureFolder = folder; }

    void done(int result) override;

protected:
    // Hooks for tests: how a message is shown and how a link is opened.
    virtual void showMessage(const QString &message);
    virtual bool openUrl(const QUrl &url);

private:
    void createSystemInfo();
    void openSystemInfo();
    void browsePicture();
    void sendMail();
    void updateButtons();
    void removeCreatedFile();

    QString m_systemInfoPath;
    QString m_pictureFolder;
    bool m_createdFile = false;
    QLineEdit *m_systemInfo = nullptr;
    QLineEdit *m_picture = nullptr;
    QPushButton *m_openSystemInfo = nullptr;
};

} // namespace tv::app::ui
