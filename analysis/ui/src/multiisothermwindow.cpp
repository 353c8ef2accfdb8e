/*
 * Provides a non-modal dialog that lists the document's multi-isotherm lines and builds new ones
 * from min, max and spacing fields. MultiIsothermWindow keeps a model constructed from the
 * document's multi-isotherms and its comma setting. build changes only the model's lines and the
 * list. save and deleteLine write through the model into the document's settings and
 * multi-isotherm list, then call apply. apply switches multi-isotherm display on, re-renders the
 * document and calls the optional changed callback.
 */
#include "thermavist/analysis/ui/multiisothermwindow.h"

#include "thermavist/analysis/ui/isothermwindow.h"
#include "thermavist/core/document.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace tv::analysis::ui {

namespace {

QPushButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Enter in a field builds; it must never save or delete by accident.
    b->setAutoDefault(false);
    return b;
}

} // namespace

MultiIsothermWindow::MultiIsothermWindow(core::COrvexMfDoc &doc, std::function<void()> changed,
                                         QWidget *parent)
    : QDialog(parent), m_doc(doc), m_model(doc.multiIsotherms(), !doc.decimalPoint()),
      m_changed(std::move(changed))
{
    setWindowTitle(tr("Temperature Range Setting"));
    setModal(false);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lines"));
    // Wide enough for two lines of text like "-0000.0--0000.0".
    m_list->setMinimumWidth(m_list->fontMetrics().horizontalAdvance(QStringLiteral("-0000.0--0000.0")) * 2);

    auto *saveButton = button(tr("Save"), QStringLiteral("save"), this);
    connect(saveButton, &QPushButton::clicked, this, &MultiIsothermWindow::save);
    auto *deleteButton = button(tr("Delete"), QStringLiteral("delete"), this);
    connect(deleteButton, &QPushButton::clicked, this, &MultiIsothermWindow::deleteLine);
    auto *closeButton = button(tr("Close"), QStringLiteral("close"), this);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *commands = new QVBoxLayout;
    commands->addWidget(saveButton);
    commands->addWidget(deleteButton);
    commands->addStretch(1);
    commands->addWidget(closeButton);
    auto *top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(commands);

    // Each field filters its characters through numberField; the model parses the text when build
    // runs.
    m_min = numberField(QStringLiteral("minTemp"));
    m_max = numberField(QStringLiteral("maxTemp"));
    m_step = numberField(QStringLiteral("spacing"));
    auto *buildButton = new QPushButton(tr("Build"), this);
    buildButton->setObjectName(QStringLiteral("build"));
    // As the default button, Build runs when Enter is pressed in any of the three fields.
    buildButton->setDefault(true);
    connect(buildButton, &QPushButton::clicked, this, &MultiIsothermWindow::build);

    auto *group = new QGroupBox(tr("Auto Build"), this);
    group->setObjectName(QStringLiteral("autoBuild"));
    auto *fields = new QFormLayout;
    fields->addRow(tr("Min Temp"), m_min);
    fields->addRow(tr("Max Temp"), m_max);
    fields->addRow(tr("Single Spacing"), m_step);
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->addLayout(fields, 1);
    groupLayout->addWidget(buildButton, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(group);

    refreshList();
}

// Allows only digits, minus signs, points and, when the document uses a comma, commas. It filters
// characters only, so text like "--1..2" is still accepted and left for the model's build to
// reject.
QLineEdit *MultiIsothermWindow::numberField(const QString &name)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(name);
    const QString allowed = m_doc.decimalPoint() ? QStringLiteral("[-0-9.]*") : QStringLiteral("[-0-9.,]*");
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed), field));
    return field;
}

// The list is refreshed only when the model accepts the three texts. Nothing reaches the document
// until save.
void MultiIsothermWindow::build()
{
    if (m_model.build(m_min->text(), m_max->text(), m_step->text()))
        refreshList();
}

// Writes the model's lines into the document's settings and multi-isotherm list, then shows them.
void MultiIsothermWindow::save()
{
    m_model.save(m_doc.settings(), m_doc.multiIsotherms());
    apply();
}

void MultiIsothermWindow::deleteLine()
{
    // currentRow is -1 when no row is selected; the model decides whether that or any other row
    // can be removed.
    const int row = m_list->currentRow();
    if (!m_model.remove(row, m_doc.settings(), m_doc.multiIsotherms()))
        return;
    refreshList();
    // Keeps the selection at the same position, or at the new last row. For example, deleting row
    // 4 of 5 leaves 4 rows and selects row 3; an empty list gets -1, which clears the selection.
    m_list->setCurrentRow(std::min(row, m_list->count() - 1));
    apply();
}

// Rebuilds the rows in model order, each drawn in its line's colour; no row-change signal is
// connected, so no blocking is needed.
void MultiIsothermWindow::refreshList()
{
    m_list->clear();
    for (const MultiIsothermLine &line : m_model.lines()) {
        auto *item = new QListWidgetItem(line.text, m_list);
        item->setForeground(bandColour(line.colour));
    }
}

void MultiIsothermWindow::apply()
{
    // Saving or deleting turns multi-isotherm display on before rendering, so the result is
    // visible.
    m_doc.setMultiIsothermOn(true);
    m_doc.render();
    if (m_changed)
        m_changed();
}

} // namespace tv::analysis::ui
