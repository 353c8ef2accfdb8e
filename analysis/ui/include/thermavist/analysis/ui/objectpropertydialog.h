#pragma once

#include "thermavist/analysis/objectproperties.h"
#include "thermavist/analysis/ui/objectpropertyform.h"

#include <QDialog>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tv::analysis::ui {

// What the property dialogs of every type share: the form, OK and Cancel.
// OK asks `check` first; a message is shown through `refused` and keeps the
// dialog open with everything as typed.
class ObjectPropertyDialog : public QDialog {
    Q_OBJECT

public:
    ObjectPropertyForm *form() const { return m_form; }
    ObjectProperties properties() const { return m_form->properties(); }

    std::function<std::optional<QString>(const ObjectProperties &)> check;
    // Shows a refusal (a warning box unless replaced, e.g. by tests).
    std::function<void(QWidget *dialog, const QString &text)> refused;

    void accept() override;

protected:
    ObjectPropertyDialog(ObjectPropertyForm::Kind kind, const ObjectProperties &properties, QWidget *parent);
    // Extra rows of a type go between the form and the buttons.
    void addRow(QWidget *widget);

private:
    ObjectPropertyForm *m_form = nullptr;
    QVBoxLayout *m_extra = nullptr;
};

// The default of `refused`.
void showRefusal(QWidget *dialog, const QString &text);

} // namespace tv::analysis::ui
