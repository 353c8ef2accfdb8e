#pragma once

// The limit fields of the alarm and track-view settings: a text that is not a
// number would silently become 0.0, so the dialog asks again instead.

#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>

#include <functional>
#include <initializer_list>

namespace tv::video::ui {

// True when every field reads; otherwise warns about the first that does not,
// selects it for typing and returns false.
inline bool limitFieldsReadable(QWidget *dialog, std::initializer_list<QLineEdit *> fields,
                                const std::function<bool(const QString &)> &readable)
{
    for (QLineEdit *field : fields) {
        if (readable(field->text()))
            continue;
        QMessageBox::warning(
            dialog, dialog->windowTitle(),
            QCoreApplication::translate("LimitFields",
                                        "\"%1\" is not a temperature. Enter the limit as a number, for "
                                        "example 100.0.")
                .arg(field->text()));
        field->setFocus();
        field->selectAll();
        return false;
    }
    return true;
}

} // namespace tv::video::ui
