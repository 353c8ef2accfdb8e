/*
 * Graph window for the document's profile curves: refresh recomputes the data from the document,
 * pictureAt draws it at a given size in the current style, and editSettings lets the user change
 * the colours and the selected line.
 */
#include "thermavist/analysis/ui/profilewindow.h"

#include "thermavist/analysis/ui/graphsettingsdialog.h"

namespace tv::analysis::ui {

ProfileWindow::ProfileWindow(core::COrvexMfDoc &document, const QString &title, QWidget *parent)
    : GraphWindow(parent), m_document(document)
{
    setWindowTitle(tr("Profile") + QStringLiteral(" - ") + title);
    setMinimumSize(200, 120);
    // The data is loaded at construction, so the first paint has curves.
    refresh();
}

void ProfileWindow::refresh()
{
    m_data = profileData(m_document);
    update();
}

QImage ProfileWindow::pictureAt(QSize size) const
{
    return profilePicture(m_data, size, m_style);
}

void ProfileWindow::setStyle(const ProfileStyle &style)
{
    m_style = style;
    update();
}

void ProfileWindow::editSettings()
{
    QStringList lines;
    // The curve names are offered to the dialog in data order.
    for (const ProfileCurve &curve : m_data.curves)
        lines.append(curve.name);
    GraphSettingsDialog dialog(tr("Profile setting"), m_style.background, m_style.graph, lines,
                               m_style.selectedLine, this);
    // A cancelled dialog leaves the style unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return;
    setStyle({dialog.background(), dialog.graph(), dialog.selectedLine()});
}

} // namespace tv::analysis::ui
