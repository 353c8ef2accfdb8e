#pragma once

// "&Open Image...": a file dialog for several images at once, with a preview
// of the selected file: its picture as our renderer draws it and its highest
// and lowest temperature.

#include <QFileDialog>

#include <memory>

class QLabel;

namespace tv::core {
class DocumentIo;
}

namespace tv::app::ui {

class OpenImageDialog : public QFileDialog {
    Q_OBJECT

public:
    OpenImageDialog(std::shared_ptr<const core::DocumentIo> io, QString programFolder, const QString &folder,
                    QWidget *parent = nullptr);

    // Shows the preview of a file (also called on every change of selection).
    void preview(const QString &path);
    QString previewText() const;
    bool previewHasPicture() const;

private:
    std::shared_ptr<const core::DocumentIo> m_io;
    QString m_programFolder;
    QLabel *m_picture;
    QLabel *m_text;
};

} // namespace tv::app::ui
