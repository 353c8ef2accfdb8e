#pragma once

// "Image Chart": the images and their analysis objects gathered for a trend
// chart, its text or spreadsheet export, and the chart database (.IRD).

#include "thermavist/report/imagechart.h"

#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tv::core {
class COrvexMfDoc;
class DocumentIo;
class Progress;
class Settings;
} // namespace tv::core

namespace tv::report::ui {

class ImageChartWindow;

// What the dialog needs from the program.
struct ImageChartContext {
    core::Settings *settings = nullptr;         // the settings images are opened with
    std::shared_ptr<const core::DocumentIo> io; // the readers images are opened with
    QString imageFolder;                        // where "Add Image" first starts
    QStringList imageFilters;                   // the file dialog's filters (message 199)
    bool decimalPoint = true;
    core::Progress *progress = nullptr; // the status bar's, while many images are added; none in tests
    // The images open in the program's windows, for "Open Image".
    std::function<std::vector<const core::COrvexMfDoc *>()> openImages;
    // The last file "Add Image" took, for the program's image folder.
    std::function<void(const QString &lastFile)> imagesAdded;
};

class CImageChartDlg : public QDialog {
    Q_OBJECT

public:
    explicit CImageChartDlg(ImageChartContext context, QWidget *parent = nullptr);
    ~CImageChartDlg() override;

    const ImageChartCollection &collection() const { return m_collection; }
    void setCollection(ImageChartCollection collection);

    QListWidget *imageList() const { return m_images; }
    QListWidget *objectList() const { return m_objects; }
    // The selected image's row, -1 when none.
    int currentImage() const;
    void setCurrentImage(int row);

    // The buttons. "Add Image" asks for files, then lists each with its
    // objects (with progress and Cancel between files); the messages of files
    // that could not be listed are shown once.
    void addImage();
    void addImageFiles(const QStringList &paths);
    // "Open Image": lists the images open in the program, with their objects as they are now.
    void addOpenImages();
    void clearAll();
    void moveUp();
    void moveDown();
    // Removes the selected image and its object records.
    void removeImage();
    // "Build Chart": writes the chart data file, shows it in a new chart
    // window and deletes the file; nullptr (after a message) when there is
    // nothing to draw or the file cannot be written.
    ImageChartWindow *buildChart();
    // "Export Data": the text table or the spreadsheet; nothing when no image is listed.
    void exportData();
    // "Open File" / "Save File" of a chart database.
    void openFile();
    void saveFile();
    // Opens a database into the lists, asking 61241 when they are not empty.
    bool openDatabase(const QString &path);
    bool saveDatabase(const QString &path);

    QList<ImageChartWindow *> chartWindows() const;
    // The folder "Add Image" starts in: the image folder, then the folder of the last file added.
    QString imageFolder() const { return m_imageFolder; }

    // Questions and notices; tests replace them.
    std::function<QMessageBox::StandardButton(QMessageBox::Icon icon, const QString &text,
                                              QMessageBox::StandardButtons buttons)>
        prompt;
    // The files "Add Image" takes (empty when cancelled).
    std::function<QStringList(const QString &folder, const QStringList &filters)> askImageFiles;
    // The export's name and filter index (0 text, 1 spreadsheet), nothing when cancelled.
    std::function<std::optional<std::pair<QString, int>>(const QStringList &filters)> askExportPath;
    // The database to open (save false) or save (save true); empty when cancelled.
    std::function<QString(bool save)> askDatabasePath;

private:
    static QString databaseFilter();
    void fillLists();
    void fillSummary();
    void itemChanged(QListWidgetItem *item);
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &text,
                                    QMessageBox::StandardButtons buttons);
    QPushButton *button(const QString &text, const char *name, void (CImageChartDlg::*slot)());

    ImageChartContext m_context;
    ImageChartCollection m_collection;
    QString m_imageFolder;
    QString m_exportFolder;
    QString m_databaseFolder;
    QString m_pictureFolder;
    QListWidget *m_images = nullptr;
    QListWidget *m_objects = nullptr;
    QLabel *m_summary = nullptr;
    QList<QPointer<ImageChartWindow>> m_windows;
    bool m_filling = false;
};

} // namespace tv::report::ui
