/*
 * A dialog that keeps one ImageChartCollection as its model and shows it in two checkable lists:
 * the images, and the analysis objects grouped under each image. Every change to the collection
 * (adding, moving, removing, clearing, loading a database) is followed by fillLists, which
 * rebuilds both lists and the summary. Check-box edits flow back into the collection through
 * itemChanged, which ignores the signals fired while the lists are being rebuilt. Build Chart
 * writes a chart data file, loads it into a new ImageChartWindow and deletes it; Export Data and
 * the database buttons read and write files. Each file dialog and message box goes through a
 * replaceable function member and falls back to QFileDialog or QMessageBox when that member is
 * empty. The last folder is remembered separately for images, exports, databases and pictures.
 */
#include "thermavist/report/ui/imagechartdlg.h"

#include "thermavist/core/document.h"
#include "thermavist/core/progress.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/report/chartdata.h"
#include "thermavist/report/chartdatabase.h"
#include "thermavist/report/chartexport.h"
#include "thermavist/report/chartimages.h"
#include "thermavist/report/charttrend.h"
#include "thermavist/report/ui/imagechartwindow.h"
#include "thermavist/report/ui/trendchart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tv::report::ui {

namespace {

// Object items hold their index into the collection's objects vector, because the list shows
// objects in image order rather than vector order.
constexpr int kObjectIndexRole = Qt::UserRole;

// The series names an object gives, for its tooltip.
QString seriesNames(const ChartObject &object)
{
    QStringList names;
    const auto add = [&](SeriesPart part) {
        names << QString::fromStdString(ChartSeries{object.name, part}.name());
    };
    // Area objects give three series (average, minimum and maximum); other objects give one value
    // series.
    if (object.isArea()) {
        add(SeriesPart::Average);
        add(SeriesPart::Minimum);
        add(SeriesPart::Maximum);
    } else {
        add(SeriesPart::Value);
    }
    return names.join(QStringLiteral(", "));
}

// The message boxes list at most this many files by name.
constexpr qsizetype kListedProblems = 12;

} // namespace

CImageChartDlg::CImageChartDlg(ImageChartContext context, QWidget *parent)
    : QDialog(parent), m_context(std::move(context)), m_imageFolder(m_context.imageFolder)
{
    setObjectName(QStringLiteral("ImageChartDlg"));
    setWindowTitle(tr("Image Chart"));

    m_images = new QListWidget(this);
    m_images->setObjectName(QStringLiteral("images"));
    m_images->setSelectionMode(QAbstractItemView::SingleSelection);
    m_objects = new QListWidget(this);
    m_objects->setObjectName(QStringLiteral("objects"));
    m_objects->setSelectionMode(QAbstractItemView::SingleSelection);
    // Both lists share one handler, which tells them apart by the item's list widget.
    connect(m_images, &QListWidget::itemChanged, this, &CImageChartDlg::itemChanged);
    connect(m_objects, &QListWidget::itemChanged, this, &CImageChartDlg::itemChanged);

    // The three unlabelled buttons beside the image list.
    const auto tool = [this](QStyle::StandardPixmap icon, const QString &tip, const char *name,
                             void (CImageChartDlg::*slot)()) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        b->setAutoRaise(false);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    auto *order = new QVBoxLayout;
    order->addWidget(tool(QStyle::SP_ArrowUp, tr("Move the image up"), "moveUp", &CImageChartDlg::moveUp));
    order->addWidget(
        tool(QStyle::SP_ArrowDown, tr("Move the image down"), "moveDown", &CImageChartDlg::moveDown));
    order->addWidget(tool(QStyle::SP_DialogDiscardButton, tr("Remove the image and its objects"), "remove",
                          &CImageChartDlg::removeImage));
    order->addStretch(1);

    auto *imageBox = new QGroupBox(tr("Select Image"), this);
    auto *imageLayout = new QHBoxLayout(imageBox);
    imageLayout->addWidget(m_images, 1);
    imageLayout->addLayout(order);
    auto *objectBox = new QGroupBox(tr("Select Analyse Objects"), this);
    auto *objectLayout = new QVBoxLayout(objectBox);
    objectLayout->addWidget(m_objects);

    auto *lists = new QHBoxLayout;
    lists->addWidget(imageBox, 3);
    lists->addWidget(objectBox, 2);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    auto *left = new QVBoxLayout;
    left->addLayout(lists, 1);
    left->addWidget(m_summary);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(button(tr("Add Image"), "addImage", &CImageChartDlg::addImage));
    buttons->addWidget(button(tr("Open Image"), "openImage", &CImageChartDlg::addOpenImages));
    buttons->addWidget(button(tr("Clear All"), "clearAll", &CImageChartDlg::clearAll));
    buttons->addSpacing(12);
    QPushButton *build = button(tr("Build Chart"), "buildChart", nullptr);
    // Connected through a lambda because buildChart returns a window and so does not fit the
    // `void()` slot type that button() takes.
    connect(build, &QPushButton::clicked, this, [this] { buildChart(); });
    buttons->addWidget(build);
    buttons->addWidget(button(tr("Export Data"), "exportData", &CImageChartDlg::exportData));
    buttons->addSpacing(12);
    buttons->addWidget(button(tr("Open File"), "openFile", &CImageChartDlg::openFile));
    buttons->addWidget(button(tr("Save File"), "saveFile", &CImageChartDlg::saveFile));
    buttons->addStretch(1);
    QPushButton *close = button(tr("Close"), "close", nullptr);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(760, 440);
    // Must run after m_summary exists, because fillLists ends by writing the summary.
    fillLists();
}

// The chart windows are windows of their own but children of the dialog: they go with it.
CImageChartDlg::~CImageChartDlg() = default;

QPushButton *CImageChartDlg::button(const QString &text, const char *name, void (CImageChartDlg::*slot)())
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    // Keeps Enter in the dialog from pressing whichever push button would otherwise become the
    // default.
    b->setAutoDefault(false);
    if (slot)
        connect(b, &QPushButton::clicked, this, slot);
    return b;
}

QMessageBox::StandardButton CImageChartDlg::ask(QMessageBox::Icon icon, const QString &text,
                                                QMessageBox::StandardButtons buttons)
{
    // When tests set `prompt`, no box is shown at all.
    if (prompt)
        return prompt(icon, text, buttons);
    QMessageBox box(icon, windowTitle(), text, buttons, this);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void CImageChartDlg::setCollection(ImageChartCollection collection)
{
    m_collection = std::move(collection);
    fillLists();
}

int CImageChartDlg::currentImage() const
{
    return m_images->currentRow();
}

void CImageChartDlg::setCurrentImage(int row)
{
    m_images->setCurrentRow(row);
}

// ---- lists --------------------------------------------------------------------

void CImageChartDlg::fillLists()
{
    // Clearing the lists and setting check states emits itemChanged; without this flag those
    // signals would write stale rows back into the collection.
    m_filling = true;
    const int row = m_images->currentRow();
    m_images->clear();
    m_objects->clear();
    const auto &images = m_collection.images();
    const auto &objects = m_collection.objects();
    for (const ChartImage &image : images) {
        auto *item = new QListWidgetItem(image.label, m_images);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(image.checked ? Qt::Checked : Qt::Unchecked);
        QString tip = QDir::toNativeSeparators(image.path);
        if (!image.captureTime.isEmpty())
            tip += QLatin1Char('\n') + image.captureTime;
        item->setToolTip(tip);
    }
    // The objects follow the images' order.
    for (const ChartImage &image : images)
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const ChartObject &object = objects[i];
            if (object.imageId != image.id)
                continue;
            auto *item = new QListWidgetItem(
                QStringLiteral("%1  (%2)").arg(QString::fromStdString(object.name), image.label), m_objects);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(object.checked ? Qt::Checked : Qt::Unchecked);
            item->setData(kObjectIndexRole, qulonglong(i));
            item->setToolTip(object.measured ? seriesNames(object)
                                             : seriesNames(object) + QLatin1Char('\n') + tr("(no value)"));
        }
    if (!images.empty())
        m_images->setCurrentRow(std::clamp(row, 0, int(images.size()) - 1));
    m_filling = false;
    fillSummary();
}

void CImageChartDlg::fillSummary()
{
    const std::size_t checked = m_collection.checkedImages().size();
    m_summary->setText(tr("%1 of %2 images checked, %3 series")
                           .arg(checked)
                           .arg(m_collection.images().size())
                           .arg(m_collection.series().size()));
}

void CImageChartDlg::itemChanged(QListWidgetItem *item)
{
    if (m_filling)
        return;
    const bool checked = item->checkState() == Qt::Checked;
    if (item->listWidget() == m_images)
        m_collection.setImageChecked(std::size_t(m_images->row(item)), checked);
    else
        m_collection.setObjectChecked(std::size_t(item->data(kObjectIndexRole).toULongLong()), checked);
    fillSummary();
}

void CImageChartDlg::moveUp()
{
    const int row = currentImage();
    // When the collection refuses the move nothing is redrawn; otherwise the selection follows the
    // moved image.
    if (row < 0 || !m_collection.moveUp(std::size_t(row)))
        return;
    fillLists();
    setCurrentImage(row - 1);
}

void CImageChartDlg::moveDown()
{
    const int row = currentImage();
    if (row < 0 || !m_collection.moveDown(std::size_t(row)))
        return;
    fillLists();
    setCurrentImage(row + 1);
}

void CImageChartDlg::removeImage()
{
    const int row = currentImage();
    if (row < 0 || !m_collection.removeImage(std::size_t(row)))
        return;
    // The rebuild keeps the same row, clamped, so the image that followed the removed one becomes
    // selected.
    fillLists();
}

void CImageChartDlg::clearAll()
{
    m_collection.clear();
    fillLists();
}

// ---- adding images --------------------------------------------------------------

void CImageChartDlg::addImage()
{
    QStringList files;
    if (askImageFiles)
        files = askImageFiles(m_imageFolder, m_context.imageFilters);
    else
        files = QFileDialog::getOpenFileNames(this, tr("Add Image"), m_imageFolder,
                                              m_context.imageFilters.join(QStringLiteral(";;")));
    if (files.isEmpty())
        return;
    // Both the dialog's folder and the program are told the last file chosen, even if some of the
    // files then fail to load.
    m_imageFolder = QFileInfo(files.last()).absolutePath();
    if (m_context.imagesAdded)
        m_context.imagesAdded(files.last());
    addImageFiles(files);
}

void CImageChartDlg::addImageFiles(const QStringList &paths)
{
    // Without readers or settings the files are dropped silently.
    if (!m_context.io || !m_context.settings)
        return;
    QStringList problems;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<core::ProgressRun> run;
    // Progress appears only for more than one file. Cancelling stops before the next file, and the
    // images already added stay.
    if (m_context.progress && paths.size() > 1)
        run.emplace(*m_context.progress, tr("Adding images"), paths.size(), true);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (run && !run->advance(i))
            break;
        const auto added = addImageFile(m_collection, paths[i], *m_context.io, *m_context.settings);
        if (!added.ok())
            problems << QString::fromStdString(added.error());
    }
    // The progress run ends before the cursor is restored and the lists are rebuilt.
    run.reset();
    QApplication::restoreOverrideCursor();
    fillLists();
    if (!m_collection.images().empty())
        setCurrentImage(int(m_collection.images().size()) - 1);
    if (problems.isEmpty())
        return;
    // For example, 15 problems show the first 12 followed by "... and 3 more."
    const qsizetype more = problems.size() - kListedProblems;
    if (more > 0) {
        problems.resize(kListedProblems);
        problems << tr("... and %1 more.").arg(more);
    }
    ask(QMessageBox::Warning, tr("These images could not be added:\n%1").arg(problems.join(u'\n')),
        QMessageBox::Ok);
}

void CImageChartDlg::addOpenImages()
{
    const std::vector<const core::COrvexMfDoc *> open =
        m_context.openImages ? m_context.openImages() : std::vector<const core::COrvexMfDoc *>{};
    int added = 0;
    for (const core::COrvexMfDoc *document : open) {
        // Unsaved documents (empty path) and images already listed by the same path are skipped.
        // Failed additions are not counted and are not reported.
        if (!document || document->path().isEmpty())
            continue;
        const bool listed =
            std::any_of(m_collection.images().begin(), m_collection.images().end(),
                        [&](const ChartImage &image) { return image.path == document->path(); });
        if (listed)
            continue;
        CollectedImage collected = collectDocument(*document);
        if (m_collection.addImage(std::move(collected.image), std::move(collected.objects)).ok())
            ++added;
    }
    // The notice appears only when no document is open at all, not when every open image was
    // already listed.
    if (open.empty()) {
        ask(QMessageBox::Information, tr("No thermal image is open."), QMessageBox::Ok);
        return;
    }
    fillLists();
    if (added > 0)
        setCurrentImage(int(m_collection.images().size()) - 1);
}

// ---- chart and export -------------------------------------------------------------

ImageChartWindow *CImageChartDlg::buildChart()
{
    const auto images = m_collection.checkedImages();
    const auto series = m_collection.series();
    // The chart needs at least one checked image with a value for at least one series.
    const bool anyValue = std::any_of(images.begin(), images.end(), [&](const ChartImage *image) {
        return std::any_of(series.begin(), series.end(),
                           [&](const ChartSeries &s) { return m_collection.value(*image, s).has_value(); });
    });
    if (!anyValue) {
        ask(QMessageBox::Information,
            tr("There is nothing to chart: check at least one image and one of its objects with a value."),
            QMessageBox::Ok);
        return nullptr;
    }
    const auto file = writeChartDataFile(m_collection, m_context.decimalPoint);
    if (!file.ok()) {
        ask(QMessageBox::Warning, QString::fromStdString(file.error()), QMessageBox::Ok);
        return nullptr;
    }
    // The dialog is the window's parent, so the window is deleted with the dialog. Pictures start
    // in the last picture folder, or else in the image folder.
    auto *window = new ImageChartWindow(this);
    window->setDecimalPoint(m_context.decimalPoint);
    window->setPictureFolder(m_pictureFolder.isEmpty() ? m_imageFolder : m_pictureFolder);
    connect(window, &ImageChartWindow::pictureFolderChanged, this,
            [this](const QString &folder) { m_pictureFolder = folder; });
    QString error;
    const bool loaded = window->loadDataFile(file.value(), chartTimeline(m_collection), &error);
    // The data file is removed right after loading, whether or not the load succeeded.
    QFile::remove(file.value());
    if (!loaded) {
        delete window;
        ask(QMessageBox::Warning, error, QMessageBox::Ok);
        return nullptr;
    }
    // m_windows holds guarded pointers, which become null when a window is deleted; removing the
    // nulls keeps the list from growing.
    m_windows.removeAll(nullptr);
    m_windows.append(window);
    window->move(100, 100);
    window->resize(kChartWindowSize);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QList<ImageChartWindow *> CImageChartDlg::chartWindows() const
{
    QList<ImageChartWindow *> windows;
    for (const QPointer<ImageChartWindow> &window : m_windows)
        if (window)
            windows.append(window.data());
    return windows;
}

void CImageChartDlg::exportData()
{
    if (m_collection.images().empty())
        return;
    const QStringList filters{tr("txt File (*.txt)"), tr("Excel File (*.xls)")};
    std::optional<std::pair<QString, int>> target;
    if (askExportPath) {
        target = askExportPath(filters);
    } else {
        QString selected = filters.front();
        const QString name = QFileDialog::getSaveFileName(this, tr("Export Data"), m_exportFolder,
                                                          filters.join(QStringLiteral(";;")), &selected);
        if (!name.isEmpty())
            target = std::pair{name, int(std::max<qsizetype>(0, filters.indexOf(selected)))};
    }
    if (!target || target->first.isEmpty())
        return;
    const auto written = target->second == 1
                             ? exportChartSpreadsheet(target->first, m_collection)
                             : exportChartText(target->first, m_collection, m_context.decimalPoint);
    if (!written.ok()) {
        ask(QMessageBox::Warning, QString::fromStdString(written.error()), QMessageBox::Ok);
        return;
    }
    // The folder comes from the path that was actually written, which may differ from the name the
    // user gave.
    m_exportFolder = QFileInfo(written.value()).absolutePath();
    ask(QMessageBox::Information, core::savedFileMessage(QDir::toNativeSeparators(written.value())),
        QMessageBox::Ok);
}

// ---- database -------------------------------------------------------------------

QString CImageChartDlg::databaseFilter()
{
    return tr("Image Chart Files (*.IRD *.ird)");
}

void CImageChartDlg::openFile()
{
    QString path;
    if (askDatabasePath)
        path = askDatabasePath(false);
    else
        path = QFileDialog::getOpenFileName(this, tr("Open File"), m_databaseFolder, databaseFilter());
    if (!path.isEmpty())
        openDatabase(path);
}

void CImageChartDlg::saveFile()
{
    QString path;
    if (askDatabasePath)
        path = askDatabasePath(true);
    else
        path = QFileDialog::getSaveFileName(this, tr("Save File"), m_databaseFolder, databaseFilter());
    if (!path.isEmpty())
        saveDatabase(chartDatabasePath(path));
}

bool CImageChartDlg::openDatabase(const QString &path)
{
    // The database is read before the question is asked, so a file that fails to load leaves the
    // lists and the folder untouched.
    auto loaded = loadChartDatabase(path);
    if (!loaded.ok()) {
        ask(QMessageBox::Warning, QString::fromStdString(loaded.error()), QMessageBox::Ok);
        return false;
    }
    m_databaseFolder = QFileInfo(path).absolutePath();
    // With nothing that needs the question, the answer is Yes.
    ClearAnswer answer = ClearAnswer::Yes;
    if (m_collection.needsClearQuestion())
        answer = ask(QMessageBox::Question, core::appString(61241), QMessageBox::Yes | QMessageBox::No) ==
                         QMessageBox::Yes
                     ? ClearAnswer::Yes
                     : ClearAnswer::No;
    m_collection.merge(std::move(loaded).value(), answer);
    fillLists();
    return true;
}

bool CImageChartDlg::saveDatabase(const QString &path)
{
    if (const core::Status saved = saveChartDatabase(path, m_collection); !saved.ok()) {
        ask(QMessageBox::Warning, QString::fromStdString(saved.error()), QMessageBox::Ok);
        return false;
    }
    // The folder is remembered only after a successful save.
    m_databaseFolder = QFileInfo(path).absolutePath();
    return true;
}

} // namespace tv::report::ui
