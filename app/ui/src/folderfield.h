#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace tv::app::ui {

// A folder name with a "..." button that picks another folder, starting at
// the one shown. The line edit carries `name` as its object name.
class FolderField : public QWidget {
    Q_OBJECT

public:
    explicit FolderField(const QString &name, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &folder);
    QLineEdit *edit() const { return m_edit; }

private:
    void browse();

    QLineEdit *m_edit = nullptr;
    QToolButton *m_browse = nullptr;
};

} // namespace tv::app::ui
