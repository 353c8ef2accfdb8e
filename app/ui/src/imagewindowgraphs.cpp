// The profile and histogram windows of an image window: created on first
// use, kept current with the objects, closed with their object or image.

#include "thermavist/app/ui/imagewindow.h"

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/ui/histogramwindow.h"
#include "thermavist/analysis/ui/profilewindow.h"
#include "thermavist/analysis/viewinteraction.h"
#include "thermavist/app/commands.h"
#include "thermavist/core/document.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tv::app::ui {

namespace {

// Graph windows float beside the image window, at an offset from its top left.
void placeBeside(QWidget *graph, const QWidget *image, QRect relative)
{
    // Qt::Tool turns the graph into a separate tool window instead of a child drawn inside the
    // image window, so its geometry is in screen coordinates and the relative rectangle is shifted
    // by the image window's global origin. For example, an image window at screen point (100, 50)
    // and a relative rectangle (0, 0, 300, 300) give the graph (100, 50, 300, 300).
    graph->setWindowFlag(Qt::Tool);
    const QPoint origin = image->mapToGlobal(QPoint(0, 0));
    graph->setGeometry(relative.translated(origin));
}

} // namespace

void ImageWindow::showProfile()
{
    // The profile window is made once and kept; later calls only show it and bring it to the
    // front. It is placed flush with the image window's right edge: an image window 1000 pixels
    // wide puts the 400-pixel profile at x = 600.
    if (!m_profile) {
        m_profile = new analysis::ui::ProfileWindow(*m_document, documentTitle(), this);
        placeBeside(m_profile, this, QRect(width() - 400, 0, 400, 250));
    }
    m_profile->show();
    m_profile->raise();
}

void ImageWindow::toggleImageHistogram()
{
    // Once the window exists, the command only flips its visibility; the counted histogram is not
    // rebuilt.
    if (m_imageHistogramWindow) {
        m_imageHistogramWindow->setVisible(!m_imageHistogramWindow->isVisible());
        return;
    }
    // The counted histogram outlives a hidden window. When counting fails it is dropped again, so
    // no window is made and the next use tries again.
    if (!m_imageHistogram) {
        m_imageHistogram = std::make_unique<analysis::ObjectHistogram>();
        if (!analysis::buildImageHistogram(*m_document, *m_imageHistogram)) {
            m_imageHistogram.reset();
            m_questions.message(tr("The image has no temperature range to count."));
            return;
        }
    }
    m_imageHistogramWindow = new analysis::ui::HistogramWindow(*m_imageHistogram, documentTitle(),
                                                               !m_document->decimalPoint(), this);
    placeBeside(m_imageHistogramWindow, this, QRect(180, 0, 300, 300));
    m_imageHistogramWindow->show();
}

void ImageWindow::showObjectHistogram(analysis::AreaObject *object)
{
    if (!object)
        return;
    // operator[] inserts an empty entry for an object met for the first time. An entry whose
    // window was destroyed reads as null, so a new window is made for it below.
    auto &window = m_objectHistograms[object];
    if (window) {
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    // The accumulator takes the object's range now and is refilled by every statistics run.
    const auto &stats = object->stats();
    // The range is in tenths of a degree, truncated toward zero: maxTemp 36.57 gives 365 and
    // minTemp -2.38 gives -23. Without statistics both ends are 0. Reset takes the upper end
    // first.
    const int upper = stats ? static_cast<int>(std::trunc(stats->maxTemp * 10.0)) : 0;
    const int lower = stats ? static_cast<int>(std::trunc(stats->minTemp * 10.0)) : 0;
    object->histogram().Reset(upper, lower);
    object->histogram().setUnit(m_document->unit());
    // Invalidating the object and rerunning the statistics fills the freshly reset accumulator
    // before the window first draws it.
    object->invalidate();
    analysis::recomputeAll(*m_document);
    window = new analysis::ui::HistogramWindow(object->histogram(), QString::fromStdString(object->name()),
                                               !m_document->decimalPoint(), this);
    placeBeside(window, this, QRect(0, 0, 300, 300));
    window->show();
}

void ImageWindow::chooseObjectHistogram()
{
    // Only area objects are offered, and a list row is the index into areas.
    std::vector<analysis::AreaObject *> areas;
    for (analysis::AnalysisObject *object : analysis::analysisObjects(*m_document))
        if (auto *area = dynamic_cast<analysis::AreaObject *>(object))
            areas.push_back(area);
    QDialog dialog(this);
    dialog.setWindowTitle(tr("View Histogram"));
    auto *list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("objects"));
    for (const analysis::AreaObject *area : areas)
        list->addItem(QString::fromStdString(area->name()));
    // With no areas, no row is current and View stays disabled.
    list->setCurrentRow(areas.empty() ? -1 : 0);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *view = buttons->addButton(tr("View"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    view->setEnabled(!areas.empty());
    // The lambda captures locals by reference, which holds because exec() keeps them alive until
    // the dialog closes. Nothing connects View to accept, so the dialog stays open and several
    // histograms can be opened from it.
    connect(view, &QPushButton::clicked, &dialog, [&] {
        const int row = list->currentRow();
        if (row >= 0 && row < static_cast<int>(areas.size()))
            showObjectHistogram(areas[static_cast<std::size_t>(row)]);
    });
    // A double-click acts like View on the clicked row.
    connect(list, &QListWidget::itemDoubleClicked, view, &QPushButton::click);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    if (areas.empty())
        layout->addWidget(new QLabel(tr("The image has no area object."), &dialog));
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.exec();
}

void ImageWindow::updateGraphs()
{
    if (m_profile)
        m_profile->refresh();
    // A deleted object takes its histogram window with it.
    const std::vector<analysis::AnalysisObject *> objects = analysis::analysisObjects(*m_document);
    // Entries are dropped when their object is no longer in the document, in which case the window
    // is deleted, or when the window is already gone. Every other window is repainted.
    for (auto it = m_objectHistograms.begin(); it != m_objectHistograms.end();) {
        const bool alive = std::find(objects.begin(), objects.end(), it->first) != objects.end();
        if (!alive || !it->second) {
            if (it->second)
                delete it->second.data();
            it = m_objectHistograms.erase(it);
            continue;
        }
        it->second->update();
        ++it;
    }
}

analysis::ui::HistogramWindow *ImageWindow::histogramWindowOf(const analysis::AnalysisObject *object) const
{
    const auto it = m_objectHistograms.find(object);
    // Gives null both for an object without an entry and for one whose window was destroyed.
    return it == m_objectHistograms.end() ? nullptr : it->second.data();
}

void ImageWindow::installGraphCommands()
{
    m_documentCommands.on(cmd::ShowProfile, [this](int) { showProfile(); });
    m_documentCommands.on(
        cmd::ImageHistogram, [this](int) { toggleImageHistogram(); },
        [this](int, CommandState &state) {
            state.enabled = true;
            // The menu check follows whether the image histogram window is currently visible.
            state.checked = m_imageHistogramWindow && m_imageHistogramWindow->isVisible();
        });
    m_documentCommands.on(cmd::OtherHistogram, [this](int) { chooseObjectHistogram(); });
    m_documentCommands.on(
        cmd::ShowHistogram,
        [this](int) { showObjectHistogram(dynamic_cast<analysis::AreaObject *>(interaction().selected())); },
        [this](int, CommandState &state) {
            // The command is enabled only for a selected area object. A selection of any other
            // kind casts to null, which showObjectHistogram ignores.
            state.enabled = dynamic_cast<analysis::AreaObject *>(interaction().selected()) != nullptr;
        });
}

} // namespace tv::app::ui
