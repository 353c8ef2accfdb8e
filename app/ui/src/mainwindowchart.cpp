// The main window's image chart: "Image Chart..." shows the dialog, which is
// kept while the window lives so that its lists are there the next time.

#include "thermavist/app/appcore.h"
#include "thermavist/app/commands.h"
#include "thermavist/app/documenttemplates.h"
#include "thermavist/app/ui/imagewindow.h"
#include "thermavist/app/ui/mainwindow.h"
#include "thermavist/app/ui/statusprogress.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/report/ui/imagechartdlg.h"

namespace tv::app::ui {

// The command's int argument is ignored; every trigger of "Image Chart..." goes through
// showImageChart.
void MainWindow::installChartCommands()
{
    m_applicationCommands.on(cmd::ImageChart, [this](int) { showImageChart(); });
}

report::ui::CImageChartDlg *MainWindow::showImageChart()
{
    // Only direct children are searched, and the dialog is created with this window as its parent,
    // so the first call creates it and every later call finds the same dialog again with its lists
    // intact.
    auto *dialog = findChild<report::ui::CImageChartDlg *>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        report::ui::ImageChartContext context;
        context.settings = &m_app.settings();
        context.io = m_io;
        context.imageFolder = m_app.state().imagePath;
        context.imageFilters = dialogFilters(core::appString(199));
        context.decimalPoint = m_app.state().decimalPoint;
        context.progress = m_progress;
        // This is evaluated each time the dialog asks, so it lists the image windows open at that
        // moment; document windows of other kinds are skipped.
        context.openImages = [this] {
            std::vector<const core::COrvexMfDoc *> images;
            for (DocumentWindow *window : documents())
                if (auto *open = qobject_cast<ImageWindow *>(window))
                    images.push_back(open->image());
            return images;
        };
        // After images are added from files, the last file's folder becomes the remembered image
        // folder.
        context.imagesAdded = [this](const QString &lastFile) {
            m_app.setImageFolderFromOpenedFile(lastFile);
        };
        dialog = new report::ui::CImageChartDlg(std::move(context), this);
    }
    // Showing, raising and activating brings back a dialog that was closed or covered, not only a
    // new one.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

} // namespace tv::app::ui
