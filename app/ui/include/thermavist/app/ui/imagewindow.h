#pragma once

// The still-image document kind: a radiometric image (IRI, IMG, camera JPEG,
// RAW) in a scrollable view that shows the rendered picture with its objects
// and reads out the temperature under the pointer.

#include "thermavist/analysis/dewpoint.h"
#include "thermavist/analysis/objectdefaults.h"
#include "thermavist/analysis/ui/histogramwindow.h"
#include "thermavist/analysis/ui/isothermwindow.h"
#include "thermavist/analysis/ui/multiisothermwindow.h"
#include "thermavist/analysis/ui/profilewindow.h"
#include "thermavist/analysis/ui/visiblepicturewindow.h"
#include "thermavist/app/ui/documentwindow.h"
#include "thermavist/core/documentio.h"
#include "thermavist/core/documenttypes.h"
#include "thermavist/core/result.h"
#include "thermavist/formats/dataexport.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>

namespace tv::core {
class Progress;
class Settings;
} // namespace tv::core
namespace tv::analysis {
class ImageRenderState;
class AnalysisObject;
class AreaObject;
enum class MemberValue;
class ViewInteraction;
struct Readout;
namespace ui {
class COrvexMfView;
class CScaleLimitsDlg;
} // namespace ui
} // namespace tv::analysis

namespace tv::app::ui {

struct ExportChoice; // one file type of an export dialog
class VoicePlayer;

// Asks the document's questions with message boxes, parented to a window.
class DialogQuestions : public core::DocumentQuestions {
public:
    explicit DialogQuestions(QWidget *parent) : m_parent(parent) {}
    bool yesNo(const QString &text) override;
    std::optional<core::RawSize> askRawSize(std::uint64_t fileSize) override;
    QString askSavePath(const QString &suggested) override;
    void message(const QString &text) override;
    void status(const QString &text) override;
    std::function<void(const QString &)> onStatus;

private:
    QWidget *m_parent;
};

// What every still image of the program opens with.
struct ImageContext {
    core::Settings *settings = nullptr;
    std::shared_ptr<const core::DocumentIo> io; // shared: windows may outlive the kind
    QString programFolder;                      // palettes and curves, with '/'
    bool decimalPoint = true;
    analysis::ObjectDefaults objectDefaults;
    core::Progress *progress = nullptr; // the status bar's, for long work; none in tests
    // An object's dialog stored its properties: they become its type's defaults.
    std::function<void(int typeCode, const analysis::TypeDefaults &defaults)> storeDefaults;
    // Every still image open in the program ("Apply to all image").
    std::function<std::vector<core::COrvexMfDoc *>()> allImages;
};

class ImageWindow : public DocumentWindow, private core::DocumentObserver {
    Q_OBJECT

public:
    explicit ImageWindow(const ImageContext &context, QWidget *parent = nullptr);
    ~ImageWindow() override;

    // Reads the file; false with the reason (as the document said it) when it cannot.
    bool load(const QString &path, QString &error);

    int menuId() const override;
    CommandTarget *documentTarget() override { return &m_documentCommands; }
    QString filePath() const override;
    QString documentTitle() const override;
    bool isModified() const override;
    // Under the image's own name; a RAW image goes through saveAs. False with
    // an empty error when the user declined a question or cancelled.
    bool save(QString &error) override;
    // "Save Image as...": IRI, back into the camera JPEG it came from, or the
    // rendered picture as BMP/JPEG with or without the colour bar.
    bool saveAs(QString &error);
    core::COrvexMfDoc *image() override { return m_document.get(); }

    bool updateCommand(int id, CommandState &state) const override;
    void runCommand(int id) override;

    // The view's zoom as a factor (1 = one screen pixel per image pixel).
    float zoom() const;
    void setZoom(float zoom);
    // New objects take these from now on.
    void setObjectDefaults(const analysis::ObjectDefaults &defaults);
    // The object's property dialog; the view and the bars follow an OK, and
    // the stored properties become the defaults of the object's type.
    void editProperties(analysis::AnalysisObject *object);
    analysis::ViewInteraction &interaction();
    analysis::ui::COrvexMfView *view() const { return m_view; }
    QWidget *canvas() const;
    VoicePlayer *voicePlayer() const { return m_voice; }
    analysis::ui::ProfileWindow *profileWindow() const { return m_profile; }
    analysis::ui::IsothermWindow *isothermWindow() const { return m_isotherms; }
    analysis::ui::CScaleLimitsDlg *scaleLimits() const { return m_scaleLimits; }
    analysis::ui::VisiblePictureWindow *visiblePicture() const { return m_visible; }
    const analysis::DewPointSettings &dewPoint() const { return m_dewPoint; }
    std::optional<int> dewPointThreshold() const { return m_dewThreshold; }
    analysis::ui::MultiIsothermWindow *multiIsothermWindow() const { return m_multiIsotherms; }
    analysis::ui::HistogramWindow *imageHistogramWindow() const { return m_imageHistogramWindow; }
    analysis::ui::HistogramWindow *histogramWindowOf(const analysis::AnalysisObject *object) const;

    // Opens popup menu 160 at a screen position, in its object or image form.
    std::function<void(QPoint at, bool objectSelected)> popupMenu;

    // Where a save or export goes: a file dialog with the title and filters given;
    // the chosen path and filter index, or nothing when cancelled. Tests replace it.
    struct ExportTarget {
        QString path;
        int filter = 0;
    };
    std::function<std::optional<ExportTarget>(const QString &title, const QString &suggested,
                                              const QStringList &filters)>
        askExportTarget;

private:
    void documentChanged(core::DocumentChange change) override;
    void installCommands();
    void readout(const analysis::Readout &readout);
    bool canWriteBack() const;
    bool saveDocumentAs(const QString &path, QString &error);
    void reportSaveFailure(bool saved, const QString &error);
    // The image-data and analyser-data exports of the File menu.
    void exportAdValues();
    void exportTemperatures();
    void exportObjectPixels(analysis::MemberValue value);
    analysis::AreaObject *chooseAreaObject();
    // "&Copy": the picture with its colour bar.
    void copyPicture();
    void editImageProperties();
    // The profile and histogram windows.
    void installGraphCommands();
    void showProfile();
    void toggleImageHistogram();
    void chooseObjectHistogram();
    void showObjectHistogram(analysis::AreaObject *object);
    void updateGraphs();
    // The isotherm windows.
    void installIsothermCommands();
    void showIsothermWindow();
    void showMultiIsothermWindow();
    // The display range: the scale-limits strip, the manual range, the custom zoom.
    void installScaleCommands();
    void toggleScaleLimits();
    void followRangeInScaleLimits();
    void editManualRange();
    // The visible-light picture beside the image.
    void installVisibleCommands();
    void toggleVisiblePicture();
    void showVisiblePictureOnOpen();
    // "Dew Point Identification".
    void installDewPoint();
    void editDewPoint();
    std::optional<ExportTarget> chooseExportTarget(const QString &title, const QString &suggested,
                                                   const QStringList &filters);
    // Runs an export with the status-bar progress; `succeeded` replaces the usual
    // success text when given.
    void runExport(const QString &what,
                   const std::function<core::Status(const formats::ExportProgress &)> &work,
                   const QString &succeeded = {});
    // An export dialog whose filter chooses the writer; `namedDone` ends with
    // "Save file  to [%s]." instead of the whole-image exports' text.
    void exportWith(const QString &title, const QString &suggested, const QString &what,
                    std::span<const ExportChoice> choices, bool namedDone = false);
    // "Show MaxTemp Pos" turned on: the pointer goes to the hottest pixel when it is in sight.
    void pointAtHottestPixel();

    ImageContext m_context;
    std::unique_ptr<core::COrvexMfDoc> m_document;
    std::shared_ptr<analysis::ImageRenderState> m_render;
    DialogQuestions m_questions;
    CommandHandlers m_viewCommands;
    CommandHandlers m_documentCommands;
    analysis::ui::COrvexMfView *m_view = nullptr;
    VoicePlayer *m_voice = nullptr;
    QPointer<analysis::ui::ProfileWindow> m_profile;
    std::unique_ptr<analysis::ObjectHistogram> m_imageHistogram; // counted once, on first use
    QPointer<analysis::ui::HistogramWindow> m_imageHistogramWindow;
    std::map<const analysis::AnalysisObject *, QPointer<analysis::ui::HistogramWindow>> m_objectHistograms;
    QPointer<analysis::ui::IsothermWindow> m_isotherms;
    QPointer<analysis::ui::MultiIsothermWindow> m_multiIsotherms;
    analysis::ui::CScaleLimitsDlg *m_scaleLimits = nullptr; // under the view once asked for
    QPointer<analysis::ui::VisiblePictureWindow> m_visible;
    analysis::DewPointSettings m_dewPoint;
    std::optional<int> m_dewThreshold; // the AD at and below which condensation threatens
};

// Opens still images: IRI, IMG, JPG and RAW by extension, and any other file
// whose content one of the readers recognises.
class ImageDocumentKind : public DocumentKind {
public:
    explicit ImageDocumentKind(ImageContext context) : m_context(std::move(context)) {}
    void setObjectDefaults(const analysis::ObjectDefaults &defaults) { m_context.objectDefaults = defaults; }
    void setProgress(core::Progress *progress) { m_context.progress = progress; }
    int menuId() const override;
    int templateString() const override;
    bool claims(const QString &path) const override;
    std::unique_ptr<DocumentWindow> open(const QString &path, QString &error) override;

private:
    ImageContext m_context;
};

} // namespace tv::app::ui
