#pragma once

// "&Property..." of an image: what the file says about the shot, and the
// measurement parameters and remark, which OK checks and writes back.

#include <QDialog>

class QLineEdit;

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::app::ui {

class ImagePropertyDialog : public QDialog {
    Q_OBJECT

public:
    ImagePropertyDialog(core::COrvexMfDoc &document, QWidget *parent = nullptr);

    // The field of one parameter by its object name ("emissivity", "distance",
    // "humidity", "reflected", "ambient", "reference", "remark").
    QLineEdit *field(const QString &name) const;

    // OK: every field is checked; an invalid one is named in a message and
    // the dialog stays open with nothing written.
    void accept() override;

private:
    core::COrvexMfDoc &m_document;
};

} // namespace tv::app::ui
