#pragma once

// "Select Device Type": which kind of camera a new live window talks to.

#include <QDialog>

#include <optional>

class QComboBox;

namespace tv::core {
class Settings;
}

namespace tv::video::ui {

class CSelectDeviceDlg : public QDialog {
    Q_OBJECT

public:
    // Starts at the "DefaultDevice" entry of the settings file.
    explicit CSelectDeviceDlg(const core::Settings &settings, QWidget *parent = nullptr);

    QString chosenName() const;
    int chosenIndex() const;

    // Runs the dialog; on OK stores the choice as the new default and returns
    // its name, on Cancel nothing.
    static std::optional<QString> ask(core::Settings &settings, QWidget *parent = nullptr);

private:
    QComboBox *m_devices = nullptr;
};

} // namespace tv::video::ui
