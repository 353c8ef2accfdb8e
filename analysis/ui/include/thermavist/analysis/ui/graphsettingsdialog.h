#pragma once

// "Profile setting" and "Histogram Settings": the background and graph
// colours, and for the profile the line whose values the table shows.

#include <QDialog>
#include <QStringList>

#include <cstdint>

class QComboBox;

namespace tv::analysis::ui {

class ColourButton;

class GraphSettingsDialog : public QDialog {
    Q_OBJECT

public:
    // ARGB colours; with `lines` non-empty the "Select Line:" list is shown.
    GraphSettingsDialog(const QString &title, std::uint32_t background, std::uint32_t graph,
                        const QStringList &lines = {}, const QString &selectedLine = {},
                        QWidget *parent = nullptr);

    std::uint32_t background() const;
    std::uint32_t graph() const;
    QString selectedLine() const;
    ColourButton *backgroundButton() const { return m_background; }
    ColourButton *graphButton() const { return m_graph; }
    QComboBox *lineList() const { return m_lines; }

private:
    ColourButton *m_background;
    ColourButton *m_graph;
    QComboBox *m_lines = nullptr;
};

} // namespace tv::analysis::ui
