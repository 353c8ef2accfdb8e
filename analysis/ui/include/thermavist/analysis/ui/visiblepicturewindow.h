#pragma once

// The still image's visible-light picture, stretched into the window and,
// when the fusion settings say so, with the infrared layer blended in.

#include "thermavist/analysis/fusion.h"
#include "thermavist/analysis/ui/graphwindow.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace tv::core {
class COrvexMfDoc;
class Settings;
} // namespace tv::core

namespace tv::analysis::ui {

class VisiblePictureWindow : public QWidget {
    Q_OBJECT

public:
    // Shows the document's visible picture at once; the document and the
    // settings outlive the window.
    VisiblePictureWindow(core::COrvexMfDoc &doc, core::Settings &settings, QWidget *parent = nullptr);

    // Reads the fusion settings and the document again and redraws; the owner
    // calls it whenever the document renders again.
    void refresh();

    // What the window shows at its own size.
    QImage picture() const { return pictureAt(size()); }
    QImage pictureAt(QSize size) const;
    // The picture before stretching: fused, or the visible picture as it is.
    const QImage &shownPicture() const { return m_shown; }

    // "&Copy": the window's picture on the clipboard.
    void copyPicture();
    // "Save as...": JPEG or BMP by the extension (or the chosen filter when
    // the name has neither); false with the reason in a message on failure.
    bool savePicture();
    // "Image Fusion...": the dialog, previewing its changes here; OK keeps them.
    void editFusion();

    // Where "Save as..." writes: the path and the filter index (0 JPEG,
    // 1 BMP), or nothing when cancelled. A file dialog unless replaced (tests).
    PicturePathQuestion askSavePath;
    // Shows a failure (a warning box unless replaced).
    std::function<void(const QString &text)> showMessage;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void preview(const FusionSettings &fusion);
    void compose();

    core::COrvexMfDoc &m_doc;
    core::Settings &m_settings;
    QImage m_visible;
    QImage m_shown;
    FusionSettings m_fusion;
    // While the dialog is open: what it shows instead of the stored settings.
    std::optional<FusionSettings> m_preview;
};

} // namespace tv::analysis::ui
