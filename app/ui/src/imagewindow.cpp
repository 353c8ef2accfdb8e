/*
 * Hosts one thermal image as a document window. The constructor builds the document with the
 * context's settings, IO and decimal point, and installs the renderer and analysis. load opens the
 * file, then creates the view and wires its signals. DialogQuestions lets the document ask the
 * user through message boxes and file dialogs parented on the window. Commands go into a view
 * table and a document table, each entry pairing a run lambda with a state lambda that enables or
 * checks the menu entry. ImageDocumentKind claims files by extension and opens one window per
 * file.
 */
#include "thermavist/app/ui/imagewindow.h"

#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/combine.h"
#include "thermavist/analysis/complexobject.h"
#include "thermavist/analysis/documentrender.h"
#include "thermavist/analysis/memberexport.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/objectproperties.h"
#include "thermavist/analysis/pictureexport.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/analysis/ui/histogramwindow.h"
#include "thermavist/analysis/ui/objectpropertydialogs.h"
#include "thermavist/analysis/ui/orvexmfview.h"
#include "thermavist/analysis/ui/profilewindow.h"
#include "thermavist/analysis/viewinteraction.h"
#include "thermavist/analysis/zoom.h"
#include "thermavist/app/commands.h"
#include "thermavist/app/ui/imagepropertydialog.h"
#include "thermavist/app/ui/rawsizedialog.h"
#include "thermavist/app/ui/voiceplayer.h"
#include "thermavist/core/document.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/paramtext.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/core/tempconverter.h"
#include "thermavist/core/units.h"
#include "viewcommands.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace tv::app::ui {

bool DialogQuestions::yesNo(const QString &text)
{
    // Blocks until the user answers; any result other than Yes counts as no.
    return QMessageBox::question(m_parent, core::appString(128), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

std::optional<core::RawSize> DialogQuestions::askRawSize(std::uint64_t fileSize)
{
    RawSizeDialog dialog(fileSize, m_parent);
    // A cancelled dialog and an accepted dialog whose entries it reports as not acceptable both
    // give no size.
    if (dialog.exec() != QDialog::Accepted || !dialog.acceptable())
        return std::nullopt;
    return dialog.size();
}

QString DialogQuestions::askSavePath(const QString &suggested)
{
    // Qt returns an empty string when the user cancels the dialog.
    return QFileDialog::getSaveFileName(m_parent, QObject::tr("Save Image as"), suggested);
}

void DialogQuestions::message(const QString &text)
{
    QMessageBox::warning(m_parent, core::appString(128), text);
}

void DialogQuestions::status(const QString &text)
{
    // Status text is forwarded only when a receiver is set; the constructor sets one that emits
    // statusText.
    if (onStatus)
        onStatus(text);
}

// m_view stays null until load succeeds, so members that may run before that check it first.
ImageWindow::ImageWindow(const ImageContext &context, QWidget *parent)
    : DocumentWindow(parent), m_context(context),
      m_document(std::make_unique<core::COrvexMfDoc>(*context.settings)),
      m_render(std::make_shared<analysis::ImageRenderState>(context.programFolder)), m_questions(this)
{
    m_document->setIo(m_context.io.get());
    m_document->setDecimalPoint(m_context.decimalPoint);
    // installDewPoint, run later from installCommands, sets the document's renderer again to a
    // lambda that draws through the same m_render.
    analysis::InstallRenderer(*m_document, m_render);
    analysis::installAnalysis(*m_document, m_context.objectDefaults);
    m_questions.onStatus = [this](const QString &text) { emit statusText(text); };
    m_voice = new VoicePlayer(this);
    // Failures reported by the player's failed signal are shown in a warning box.
    connect(m_voice, &VoicePlayer::failed, this,
            [this](const QString &reason) { m_questions.message(reason); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    installCommands();
}

ImageWindow::~ImageWindow()
{
    // Stops document notifications first, so no change reaches the window while it is being torn
    // down.
    m_document->removeObserver(this);
    // The graph windows read the document and the accumulators: they go first.
    delete m_profile.data();
    // Deleting a null pointer does nothing, so graph windows that were never opened are skipped.
    delete m_visible.data();
    delete m_isotherms.data();
    delete m_multiIsotherms.data();
    delete m_imageHistogramWindow.data();
    for (auto &[object, window] : m_objectHistograms)
        delete window.data();
}

bool ImageWindow::load(const QString &path, QString &error)
{
    // Messages of a failed read become the one message the main window shows;
    // the size of an unknown RAW file is asked for.
    struct Reading : core::AutoAnswers {
        // The base is constructed with false. It records messages and counts raw-size requests,
        // and load reads both after the open.
        explicit Reading(DialogQuestions &asker) : core::AutoAnswers(false), m_asker(asker) {}
        std::optional<core::RawSize> askRawSize(std::uint64_t fileSize) override
        {
            // The base call runs first so the request is counted; the real answer comes from the
            // dialog.
            core::AutoAnswers::askRawSize(fileSize); // counts the request
            return m_asker.askRawSize(fileSize);
        }
        DialogQuestions &m_asker;
    } reading(m_questions);
    // The recording answerer is set only for the open and swapped back right after, because
    // reading lives on this stack frame and is gone once load returns.
    m_document->setQuestions(&reading);
    const bool ok = m_document->OnOpenDocument(path);
    m_document->setQuestions(&m_questions);
    if (!ok) {
        // With no recorded message a generic text is used; otherwise the last recorded one is
        // used.
        error = reading.messages().isEmpty() ? tr("This is not a thermal image Thermavist can read.")
                                             : reading.messages().last();
        // Any raw-size request during the open, answered or cancelled, replaces that message with
        // the RAW width-and-height text.
        if (reading.rawSizeRequests() > 0)
            error = tr("A RAW file of this size needs its width and height.");
        return false;
    }
    // Analysis results are recomputed once, before the view is created.
    analysis::recomputeAll(*m_document);
    m_view =
        new analysis::ui::COrvexMfView(*m_document, m_context.objectDefaults, m_context.programFolder, this);
    m_view->setObjectName(QStringLiteral("imageView"));
    layout()->addWidget(m_view);
    connect(m_view, &analysis::ui::COrvexMfView::readoutChanged, this, &ImageWindow::readout);
    // Actions the view's interaction refuses are shown as a warning with the reason it gives.
    m_view->interaction().refused = [this](const QString &why) { m_questions.message(why); };
    // A double-click on an object opens its properties; on empty image space
    // it shows or hides the scale-limits strip.
    connect(
        m_view, &analysis::ui::COrvexMfView::objectDoubleClicked, this,
        [this](analysis::AnalysisObject *object) { object ? editProperties(object) : toggleScaleLimits(); });
    // Object edits made in the view update the graph windows before the change is announced to the
    // main window.
    connect(m_view, &analysis::ui::COrvexMfView::objectsChanged, this, [this] {
        updateGraphs();
        emit DocumentWindow::documentChanged();
    });
    connect(m_view, &analysis::ui::COrvexMfView::zoomChanged, this, &DocumentWindow::documentChanged);
    connect(m_view, &analysis::ui::COrvexMfView::popupRequested, this,
            [this](QPoint at, bool objectSelected) {
                // The popup request is forwarded only when a popupMenu handler is set.
                if (popupMenu)
                    popupMenu(at, objectSelected);
            });
    // The window becomes an observer only once the open has succeeded; the destructor removes it.
    m_document->addObserver(this);
    resize(m_view->sizeHint());
    showVisiblePictureOnOpen();
    return true;
}

int ImageWindow::menuId() const
{
    return kMenuImage;
}

QString ImageWindow::filePath() const
{
    return m_document->path();
}

QString ImageWindow::documentTitle() const
{
    const QString title = QFileInfo(m_document->path()).fileName();
    // A path with no file name, such as an empty one, falls back to the document's own title.
    return title.isEmpty() ? m_document->title() : title;
}

bool ImageWindow::isModified() const
{
    return m_document->isModified();
}

void ImageWindow::editProperties(analysis::AnalysisObject *object)
{
    // With no object or no view nothing is edited.
    if (!object || !m_view)
        return;
    analysis::ui::PropertyEditHooks hooks;
    hooks.repaint = [this] { m_view->refresh(); };
    // The stored properties are what the next object of the type starts with.
    const int type = object->typeCode();
    // The type code is captured now, so the defaults go to this type. When storeDefaults is set,
    // defaultsFrom builds them from the chosen properties and that type's current defaults.
    hooks.stored = [this, type](const analysis::ObjectProperties &chosen) {
        if (m_context.storeDefaults)
            m_context.storeDefaults(type,
                                    analysis::defaultsFrom(chosen, m_context.objectDefaults.forType(type)));
    };
    // The view repaints and a change is announced only when editObjectProperties returns true.
    if (analysis::ui::editObjectProperties(this, *object, *m_document, hooks)) {
        m_view->refresh();
        emit DocumentWindow::documentChanged();
    }
}

void ImageWindow::setObjectDefaults(const analysis::ObjectDefaults &defaults)
{
    // The defaults are kept in the context even before load, so a view created later starts with
    // them.
    m_context.objectDefaults = defaults;
    if (m_view)
        m_view->interaction().setDefaults(defaults);
}

void ImageWindow::pointAtHottestPixel()
{
    // Finds the spot named "Max"; without it, or without a view, the cursor stays where it is.
    const analysis::SpotObject *max = analysis::findSpot(*m_document, "Max");
    if (!max || !m_view)
        return;
    const QPoint at = m_view->toViewport(max->viewPosition());
    // The cursor moves only when the spot lies inside the visible viewport, so a spot scrolled out
    // of view leaves the pointer alone.
    if (m_view->viewport()->rect().contains(at))
        QCursor::setPos(m_view->viewport()->mapToGlobal(at));
}

QWidget *ImageWindow::canvas() const
{
    return m_view ? m_view->viewport() : nullptr;
}

analysis::ViewInteraction &ImageWindow::interaction()
{
    // Call only after a successful load, since m_view is used directly here.
    return m_view->interaction();
}

float ImageWindow::zoom() const
{
    return m_document->zoom();
}

void ImageWindow::setZoom(float zoom)
{
    // Before load the zoom request is dropped.
    if (m_view)
        m_view->setZoom(zoom);
}

void ImageWindow::documentChanged(core::DocumentChange change)
{
    // A title change only retitles the window: no refresh and no notification.
    if (change == core::DocumentChange::Title) {
        setWindowTitle(documentTitle());
        return;
    }
    if (m_view)
        m_view->refresh();
    updateGraphs();
    // The view and graphs refresh first, then the scale limits, isotherms and visible picture, and
    // the main window is told last.
    followRangeInScaleLimits();
    if (m_isotherms)
        m_isotherms->followScale();
    if (m_visible)
        m_visible->refresh();
    emit DocumentWindow::documentChanged();
}

void ImageWindow::readout(const analysis::Readout &r)
{
    if (!r.valid) {
        emit statusText(QString());
        emit readoutText(QString());
        return;
    }
    // An out-of-range reading shows its own text instead of a number. Otherwise the temperature is
    // formatted with one decimal and followed by the unit suffix.
    QString value = r.outOfRange.empty() ? core::formatFixedText(r.temperature, 1) +
                                               QString::fromUtf8(core::unitSuffix(r.unit))
                                         : QString::fromStdString(r.outOfRange);
    // withDecimalComma is asked for a comma exactly when the document's decimalPoint is false.
    value = core::withDecimalComma(value, !m_document->decimalPoint());
    // The status bar and the readout get the same image coordinates and value in two layouts.
    emit statusText(QStringLiteral("X: %1  Y: %2  %3").arg(r.image.x()).arg(r.image.y()).arg(value));
    emit readoutText(QStringLiteral("[%1,%2] %3").arg(r.image.x()).arg(r.image.y()).arg(value));
}

void ImageWindow::installCommands()
{
    // The view commands reach the view through a getter, so they see m_view once load has created
    // it.
    installViewCommands(m_viewCommands, [this] { return m_view; });
    // The selected object's property dialog; a double-click on an object opens it too.
    m_viewCommands.on(
        cmd::ObjectProperty, [this](int) { editProperties(interaction().selected()); },
        [this](int, CommandState &state) { state.enabled = interaction().selected() != nullptr; });
    // "Rulers" lays the view out again.
    m_viewCommands.on(
        cmd::Decompose,
        [this](int) {
            auto *complex = dynamic_cast<analysis::ComplexObject *>(interaction().selected());
            // The selection is cleared whether or not the decompose succeeds.
            interaction().select(nullptr);
            // Decompose receives the header's emissivity. Only a successful decompose marks the
            // document modified and announces a values change.
            if (complex && analysis::Decompose(*m_document, complex, m_document->header().emissivity)) {
                m_document->setModified(true);
                documentChanged(core::DocumentChange::Values);
            }
        },
        [this](int, CommandState &state) {
            state.enabled = dynamic_cast<analysis::ComplexObject *>(interaction().selected()) != nullptr;
        });
    // One factory serves both position switches: the flag picks the max or the min switch in the
    // run and state lambdas.
    const auto positionCommand = [this](bool max) {
        return std::pair{[this, max](int) {
                             // Flips the current switch. Turning the max switch on also moves the
                             // cursor to the hottest pixel.
                             const bool on =
                                 !(max ? interaction().switches().showMax : interaction().switches().showMin);
                             max ? interaction().setShowMax(on) : interaction().setShowMin(on);
                             if (max && on)
                                 pointAtHottestPixel();
                         },
                         [this, max](int, CommandState &state) {
                             state.enabled = true;
                             state.checked =
                                 max ? interaction().switches().showMax : interaction().switches().showMin;
                         }};
    };
    auto [showMax, showMaxState] = positionCommand(true);
    m_viewCommands.on(cmd::ShowMaxPos, showMax, showMaxState);
    auto [showMin, showMinState] = positionCommand(false);
    m_viewCommands.on(cmd::ShowMinPos, showMin, showMinState);

    // The document: the picture filters (choosing the active one switches it off).
    for (int id = cmd::FilterBlur; id <= cmd::FilterBlur + 12; ++id) {
        if (id == cmd::FilterBlur + 11)
            continue; // one number of the run is not used
        const auto filter =
            static_cast<core::PictureFilter>(id == cmd::FilterBlur + 12 ? 12 : id - cmd::FilterBlur + 1);
        m_documentCommands.on(
            id, [this, filter](int) { m_document->SetFilter(filter); },
            [this, filter](int, CommandState &state) {
                state.enabled = true;
                state.checked = m_document->filter() == filter;
            });
    }
    m_documentCommands.on(cmd::ExportImageAd, [this](int) { exportAdValues(); });
    m_documentCommands.on(cmd::ExportImageTemperature, [this](int) { exportTemperatures(); });

    // The document: palettes, units, turning and mirroring.
    m_documentCommands.onRange(
        cmd::Palette1, cmd::Palette1 + 8,
        [this](int id) { analysis::LoadPalette(*m_document, *m_render, id - cmd::Palette1); },
        [this](int id, CommandState &state) {
            state.enabled = true;
            // The offset from Palette1 is the palette number: Palette1+2 loads palette 2 and is
            // checked while the document's palette number is 2.
            state.checked = m_document->paletteNumber() == id - cmd::Palette1;
        });
    const auto unitCommand = [this](core::TempUnit unit) {
        // Each unit command sets its unit and is checked while the document uses that unit.
        return std::pair{[this, unit](int) { m_document->SetUnit(unit); },
                         [this, unit](int, CommandState &state) {
                             state.enabled = true;
                             state.checked = m_document->unit() == unit;
                         }};
    };
    auto [celsius, celsiusState] = unitCommand(core::TempUnit::Celsius);
    m_documentCommands.on(cmd::Celsius, celsius, celsiusState);
    auto [fahrenheit, fahrenheitState] = unitCommand(core::TempUnit::Fahrenheit);
    m_documentCommands.on(cmd::Fahrenheit, fahrenheit, fahrenheitState);
    m_documentCommands.on(cmd::RotateCW, [this](int) { m_document->RotateCW(); });
    m_documentCommands.on(cmd::RotateCCW, [this](int) { m_document->RotateCCW(); });
    m_documentCommands.on(cmd::MirrorHorizontal, [this](int) { m_document->MirrorHorizontal(); });
    m_documentCommands.on(cmd::MirrorVertical, [this](int) { m_document->MirrorVertical(); });
    m_documentCommands.on(
        cmd::Save,
        [this](int) {
            // save fills error on failure and reportSaveFailure is given both. The Save entry is
            // enabled only while the document is modified.
            QString error;
            reportSaveFailure(save(error), error);
        },
        [this](int, CommandState &state) { state.enabled = m_document->isModified(); });
    m_documentCommands.on(cmd::SaveImageAs, [this](int) {
        QString error;
        reportSaveFailure(saveAs(error), error);
    });
    m_documentCommands.on(cmd::ExportObjectAd,
                          [this](int) { exportObjectPixels(analysis::MemberValue::AD); });
    m_documentCommands.on(cmd::ExportObjectTemperature,
                          [this](int) { exportObjectPixels(analysis::MemberValue::Temperature); });
    m_documentCommands.on(cmd::Copy, [this](int) { copyPicture(); });
    m_documentCommands.on(cmd::ImageProperty, [this](int) { editImageProperties(); });
    // The graph, isotherm, scale and visible-picture command groups, then the dew point, which
    // also sets the document's renderer.
    installGraphCommands();
    installIsothermCommands();
    installScaleCommands();
    installVisibleCommands();
    installDewPoint();
    // The display shows the filtered AD buffer; readings keep the frame's own values.
    m_documentCommands.on(
        cmd::Denoise,
        [this](int) {
            // Flips the setting and renders at once, so the picture shows the change straight
            // away.
            m_render->setDenoiseOn(!m_render->denoiseOn());
            m_document->render();
        },
        [this](int, CommandState &state) {
            state.enabled = true;
            state.checked = m_render->denoiseOn();
        });
    m_documentCommands.on(
        cmd::PlaySound,
        [this](int) {
            // A failed playback shows its error text; the command is enabled only when the
            // document has a voice.
            if (const core::Status played = m_voice->play(*m_document); !played.ok())
                m_questions.message(QString::fromStdString(played.error()));
        },
        [this](int, CommandState &state) { state.enabled = m_document->hasVoice(); });
}

void ImageWindow::editImageProperties()
{
    ImagePropertyDialog dialog(*m_document, this);
    // A cancelled dialog changes nothing; the dialog is accepted only after applyImageParameters
    // succeeded.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The converter was prepared for the new parameters: objects, picture and bars follow.
    analysis::recomputeAll(*m_document);
    m_document->render();
    documentChanged(core::DocumentChange::Values);
}

bool ImageWindow::updateCommand(int id, CommandState &state) const
{
    // Only the view table is consulted here, as in runCommand.
    return m_viewCommands.updateCommand(id, state);
}

void ImageWindow::runCommand(int id)
{
    m_viewCommands.runCommand(id);
}

int ImageDocumentKind::menuId() const
{
    return kMenuImage;
}

int ImageDocumentKind::templateString() const
{
    // Returns the same value as menuId.
    return kMenuImage;
}

bool ImageDocumentKind::claims(const QString &path) const
{
    // The extension returned by documentExtension is compared exactly with five tokens.
    const QString extension = core::documentExtension(path);
    return extension == u"IRI" || extension == u"IMG" || extension == u"JPG" || extension == u"PEG" ||
           extension == u"RAW";
}

std::unique_ptr<DocumentWindow> ImageDocumentKind::open(const QString &path, QString &error)
{
    auto window = std::make_unique<ImageWindow>(m_context);
    // A failed load drops the window, and error holds the message load set.
    if (!window->load(path, error))
        return nullptr;
    return window;
}

} // namespace tv::app::ui
