/*
 * A small dialog that picks a background colour and a graph colour and, when line names are given,
 * one of those lines. Colours arrive as 32-bit values. Their high byte is dropped for the colour
 * buttons and set to 0xFF again on the way out.
 */
#include "thermavist/analysis/ui/graphsettingsdialog.h"

#include "thermavist/analysis/ui/colourbutton.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace tv::analysis::ui {

GraphSettingsDialog::GraphSettingsDialog(const QString &title, std::uint32_t background, std::uint32_t graph,
                                         const QStringList &lines, const QString &selectedLine,
                                         QWidget *parent)
    : QDialog(parent), m_background(new ColourButton(this)), m_graph(new ColourButton(this))
{
    setWindowTitle(title);
    m_background->setObjectName(QStringLiteral("background"));
    m_graph->setObjectName(QStringLiteral("graph"));
    // Masking to 24 bits matches what ColourButton keeps.
    m_background->setColour(background & 0xFFFFFFu);
    m_graph->setColour(graph & 0xFFFFFFu);
    auto *form = new QFormLayout;
    form->addRow(tr("Background Colour:"), m_background);
    form->addRow(tr("Graph Colour:"), m_graph);
    if (!lines.isEmpty()) {
        m_lines = new QComboBox(this);
        m_lines->addItems(lines);
        // A selected line that is not in the list gives index -1, which is raised to 0 so the
        // first line is chosen.
        m_lines->setCurrentIndex(std::max<qsizetype>(0, lines.indexOf(selectedLine)));
        form->addRow(tr("Select Line:"), m_lines);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

std::uint32_t GraphSettingsDialog::background() const
{
    // The result always carries 0xFF in the high byte, whatever high byte came in.
    return 0xFF000000u | m_background->colour();
}

std::uint32_t GraphSettingsDialog::graph() const
{
    return 0xFF000000u | m_graph->colour();
}

QString GraphSettingsDialog::selectedLine() const
{
    // An empty string means no line list was given.
    return m_lines ? m_lines->currentText() : QString();
}

} // namespace tv::analysis::ui
