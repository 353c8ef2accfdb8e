#pragma once

// "Gauge Advance Setting": the display window typed as two temperatures, for
// the current still image or for every open one.

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis::ui {

class CGaugeSet : public QDialog {
    Q_OBJECT

public:
    // Every open still image, asked when "Apply to all image" is ticked.
    using ImageList = std::function<std::vector<core::COrvexMfDoc *>()>;

    // The fields start at the document's window, in its unit.
    CGaugeSet(core::COrvexMfDoc &document, ImageList allImages, QWidget *parent = nullptr);

    // Shows a refusal (a warning box unless replaced, e.g. by tests).
    std::function<void(QWidget *dialog, const QString &text)> refused;

public slots:
    // "Apply": corrects the fields as the dialog rewrites them, then sets the
    // window of the document (or of all images). The dialog stays open.
    void apply();

signals:
    // One document took the new window: the owner renders it again and
    // reloads its scale-limits strip.
    void rangeApplied(tv::core::COrvexMfDoc *document);

private:
    // A temperature edit with an up-down control.
    class Field;

    std::vector<core::COrvexMfDoc *> targets() const;

    core::COrvexMfDoc &m_document;
    ImageList m_allImages;
    Field *m_max = nullptr;
    Field *m_min = nullptr;
    QCheckBox *m_applyToAll = nullptr;
};

} // namespace tv::analysis::ui
