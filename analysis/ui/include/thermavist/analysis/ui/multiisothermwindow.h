#pragma once

#include "thermavist/analysis/isotherms.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QListWidget;

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis::ui {

// "Temperature Range Setting": the multi-isotherm lines of a document, built
// from a range and a spacing, saved to the settings and shown on the image.
// Non-modal; close it before the document goes.
class MultiIsothermWindow : public QDialog {
    Q_OBJECT

public:
    // `changed` (may be empty) runs after "Save" and "Delete", once the
    // document has rendered the new list.
    MultiIsothermWindow(core::COrvexMfDoc &doc, std::function<void()> changed, QWidget *parent = nullptr);

    const MultiIsothermModel &model() const { return m_model; }

private:
    QLineEdit *numberField(const QString &name);
    void build();
    void save();
    void deleteLine();
    void refreshList();
    void apply();

    core::COrvexMfDoc &m_doc;
    MultiIsothermModel m_model;
    std::function<void()> m_changed;
    QListWidget *m_list = nullptr;
    QLineEdit *m_min = nullptr;
    QLineEdit *m_max = nullptr;
    QLineEdit *m_step = nullptr;
};

} // namespace tv::analysis::ui
