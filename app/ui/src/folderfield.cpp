/*
 * A line edit and a "..." button in one row: the button opens a folder picker that starts at the
 * shown text and replaces that text unless the user cancels.
 */
#include "folderfield.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace tv::app::ui {

namespace {
constexpr int kPathFieldMinWidth = 320;
}

FolderField::FolderField(const QString &name, QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_browse(new QToolButton(this))
{
    // Object names are derived from name: "folder" gives the widget "folderField", the edit
    // "folder" and the button "folderBrowse".
    setObjectName(name + QStringLiteral("Field"));
    m_edit->setObjectName(name);
    m_edit->setMinimumWidth(kPathFieldMinWidth);
    m_browse->setObjectName(name + QStringLiteral("Browse"));
    m_browse->setText(tr("..."));
    m_browse->setToolTip(tr("Choose a folder"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_edit, 1);
    row->addWidget(m_browse);
    // Focus given to the field, for example through a label buddy, goes to the line edit.
    setFocusProxy(m_edit);

    connect(m_browse, &QToolButton::clicked, this, &FolderField::browse);
}

QString FolderField::text() const
{
    return m_edit->text();
}

void FolderField::setText(const QString &folder)
{
    m_edit->setText(folder);
    m_edit->setCursorPosition(0); // a long path shows its beginning
}

void FolderField::browse()
{
    // The picker starts at whatever text is shown, even a folder the user typed by hand.
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Choose a folder"), m_edit->text());
    // An empty answer is Cancel: the folder shown stays.
    if (!chosen.isEmpty())
        setText(chosen);
}

} // namespace tv::app::ui
