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
    std::function<std::optional<std::pair<QString, int>>(const QStringList &filters)> askSavePath;
    // The folder the last "Save as..." used, shared by all graph windows.
    static QString &lastFolder();

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void message(const QString &text);
};

} // namespace tv::analysis::ui
