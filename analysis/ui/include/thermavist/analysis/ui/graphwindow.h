#pragma once

// What the profile and histogram windows share: a picture drawn at the
// window's size, and the popup with "&Copy", "Setting", "Save as..." and
// "Close".

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tv::analysis::ui {

// Where a "Save as..." of a picture writes: the path and the filter index
// (0 JPEG, 1 BMP), or nothing when cancelled.
using PicturePathQuestion = std::function<std::optional<std::pair<QString, int>>(const QStringList &filters)>;

// "Save as..." of a window's picture: a file dialog with "Jpeg Files (*.jpg)"
// and "Bmp Files (*.bmp)" (or `ask` when given), starting in the folder the
// last one used; the extension picks the encoder, else the chosen filter,
// whose extension is then added. Nothing when cancelled; otherwise the
// message for a failure, empty on success.
std::optional<QString> savePictureAs(QWidget *parent, const QImage &picture, const PicturePathQuestion &ask);

// "&Copy": the picture on the clipboard; the message when that fails.
std::optional<QString> copyPictureToClipboard(const QImage &picture);

class GraphWindow : public QWidget {
    Q_OBJECT

public:
    explicit GraphWindow(QWidget *parent = nullptr);

    // The window's picture at its client size.
    QImage picture() const { return pictureAt(size()); }
    virtual QImage pictureAt(QSize size) const = 0;

    // "&Copy": the picture on the clipboard.
    void copyPicture();
    // "Save as...": JPEG or BMP by the extension (or the chosen filter when
    // the name has neither); false with the reason in a message box on failure.
    bool savePicture();
    // The colour dialog of the window.
    virtual void editSettings() = 0;

    // Where "Save as..." writes: the path and the filter index (0 JPEG,
    // 1 BMP), or nothing when cancelled. Tests replace it.
    PicturePathQuestion askSavePath;

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void message(const QString &text);
};

} // namespace tv::analysis::ui
