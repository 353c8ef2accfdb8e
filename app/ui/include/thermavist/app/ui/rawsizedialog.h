#pragma once

// The width and height of a RAW file whose size is not one the cameras
// write: OK only while 2 × width × height is the file's size.

#include "thermavist/core/rawfile.h"

#include <QDialog>

#include <cstdint>

class QDialogButtonBox;
class QLabel;
class QSpinBox;

namespace tv::app::ui {

class RawSizeDialog : public QDialog {
    Q_OBJECT

public:
    RawSizeDialog(std::uint64_t fileSize, QWidget *parent = nullptr);
    core::RawSize size() const;
    void setSize(core::RawSize size);
    bool acceptable() const;

private:
    void check();

    std::uint64_t m_fileSize;
    QSpinBox *m_width;
    QSpinBox *m_height;
    QLabel *m_hint;
    QDialogButtonBox *m_buttons;
};

} // namespace tv::app::ui
