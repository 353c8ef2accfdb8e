#include "thermavist/app/ui/imagewindow.h"

#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/documentrender.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/pictureexport.h"
#include "thermavist/app/commands.h"
#include "thermavist/core/document.h"
#include "thermavist/core/paramtext.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/core/tempconverter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace tv::app::ui {

bool DialogQuestions::yesNo(const QString &text)
{
    return QMessageBox::question(m_parent, core::appString(128), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

std::optional<core::RawSize> DialogQuestions::askRawSize(std::uint64_t)
{
    return std::nullopt; // the RAW size dialog belongs to the image commands
}

QString DialogQuestions::askSavePath(const QString &suggested)
{
    return QFileDialog::getSaveFileName(m_parent, QObject::tr("Save Image as"), suggested);
}

void DialogQuestions::message(const QString &text)
{
    QMessageBox::warning(m_parent, core::appString(128), text);
}

void DialogQuestions::status(const QString &text)
{
    if (onStatus)
        onStatus(text);
}

// The picture at the view's zoom; reports the image pixel under the pointer.
class ImageCanvas : public QWidget {
public:
    explicit ImageCanvas(QWidget *parent) : QWidget(parent)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void setPicture(QImage picture, float zoom)
    {
        m_picture = std::move(picture);
        m_zoom = zoom;
        setFixedSize(m_picture.size());
        update();
    }
    std::function<void(QPoint)> onHover;
    std::function<void()> onLeave;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().window());
        painter.drawImage(0, 0, m_picture);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (onHover && m_zoom > 0)
            onHover(QPoint(static_cast<int>(std::floor(event->position().x() / m_zoom)),
                           static_cast<int>(std::floor(event->position().y() / m_zoom))));
    }
    void leaveEvent(QEvent *) override
    {
        if (onLeave)
            onLeave();
    }

private:
    QImage m_picture;
    float m_zoom = 1.0f;
};

namespace {

// The view's fixed zoom steps: 50 % to 500 %.
constexpr float kZoomSteps[] = {0.5f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f};

} // namespace

ImageWindow::ImageWindow(const ImageContext &context, QWidget *parent)
    : DocumentWindow(parent), m_context(context),
      m_document(std::make_unique<core::COrvexMfDoc>(*context.settings)),
      m_render(std::make_shared<analysis::ImageRenderState>(context.programFolder)), m_questions(this)
{
    m_document->setIo(m_context.io.get());
    m_document->setDecimalPoint(m_context.decimalPoint);
    analysis::InstallRenderer(*m_document, m_render);
    analysis::installAnalysis(*m_document, m_context.objectDefaults);
    m_questions.onStatus = [this](const QString &text) { emit statusText(text); };

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new ImageCanvas(m_scroll);
    m_canvas->onHover = [this](QPoint pixel) { readout(pixel); };
    m_canvas->onLeave = [this] { emit statusText(QString()); };
    m_scroll->setWidget(m_canvas);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    installCommands();
}

ImageWindow::~ImageWindow()
{
    m_document->removeObserver(this);
}

bool ImageWindow::load(const QString &path, QString &error)
{
    // Messages of a failed read become the one message the main window shows.
    core::AutoAnswers reading(false);
    reading.setRawSize(std::nullopt);
    m_document->setQuestions(&reading);
    const bool ok = m_document->OnOpenDocument(path);
    m_document->setQuestions(&m_questions);
    if (!ok) {
        error = reading.messages().isEmpty() ? tr("This is not a thermal image Thermavist can read.")
                                             : reading.messages().last();
        if (reading.rawSizeRequests() > 0)
            error = tr("A RAW file of this size needs its width and height.");
        return false;
    }
    analysis::recomputeAll(*m_document);
    m_document->addObserver(this);
    documentChanged(core::DocumentChange::Rendered);
    const QSize picture = m_canvas->size();
    resize(picture.width() + 4, picture.height() + 4);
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
    return title.isEmpty() ? m_document->title() : title;
}

bool ImageWindow::isModified() const
{
    return m_document->isModified();
}

bool ImageWindow::save(QString &error)
{
    if (m_document->SaveDocument(m_document->path()))
        return true;
    error = tr("The image could not be saved.");
    return false;
}

float ImageWindow::zoom() const
{
    return m_document->zoom();
}

void ImageWindow::setZoom(float zoom)
{
    m_document->setZoom(zoom);
    documentChanged(core::DocumentChange::Resized);
}

void ImageWindow::documentChanged(core::DocumentChange change)
{
    if (change == core::DocumentChange::Title) {
        setWindowTitle(documentTitle());
        return;
    }
    analysis::PictureOptions options;
    options.zoom = m_document->zoom();
    options.programFolder = m_context.programFolder;
    m_canvas->setPicture(analysis::composePicture(*m_document, options), m_document->zoom());
    emit DocumentWindow::documentChanged();
}

void ImageWindow::readout(QPoint pixel)
{
    const core::TempConverter *converter = m_document->converter();
    if (!converter || pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= m_document->width() ||
        pixel.y() >= m_document->height()) {
        emit statusText(QString());
        return;
    }
    const double celsius = converter->TempAt(pixel.x(), pixel.y(), converter->currentEmissivity());
    QString text = QStringLiteral("X: %1  Y: %2  ").arg(pixel.x()).arg(pixel.y());
    text += core::formatTemperature(celsius, m_document->unit());
    if (!m_document->decimalPoint())
        text.replace(u'.', u',');
    emit statusText(text);
}

void ImageWindow::installCommands()
{
    // The view: the fixed zoom steps.
    for (int i = 0; i < static_cast<int>(std::size(kZoomSteps)); ++i) {
        const float step = kZoomSteps[i];
        m_viewCommands.on(
            cmd::Zoom50 + i, [this, step](int) { setZoom(step); },
            [this, step](int, CommandState &state) {
                state.enabled = true;
                state.checked = std::abs(zoom() - step) < 1e-4f;
            });
    }
    m_viewCommands.on(cmd::ActualSize, [this](int) { setZoom(1.0f); });
    // Zoom In and Out move through the same steps.
    m_viewCommands.on(
        cmd::ZoomIn,
        [this](int) {
            for (float step : kZoomSteps)
                if (step > zoom() + 1e-4f) {
                    setZoom(step);
                    return;
                }
        },
        [this](int, CommandState &state) { state.enabled = zoom() < kZoomSteps[std::size(kZoomSteps) - 1]; });
    m_viewCommands.on(
        cmd::ZoomOut,
        [this](int) {
            for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
                if (*it < zoom() - 1e-4f) {
                    setZoom(*it);
                    return;
                }
        },
        [this](int, CommandState &state) { state.enabled = zoom() > kZoomSteps[0]; });

    // The document: palettes, units, turning and mirroring.
    m_documentCommands.onRange(
        cmd::Palette1, cmd::Palette1 + 8,
        [this](int id) { analysis::LoadPalette(*m_document, *m_render, id - cmd::Palette1); },
        [this](int id, CommandState &state) {
            state.enabled = true;
            state.checked = m_document->paletteNumber() == id - cmd::Palette1;
        });
    const auto unitCommand = [this](core::TempUnit unit) {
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
            QString error;
            if (!save(error))
                m_questions.message(error);
        },
        [this](int, CommandState &state) { state.enabled = m_document->isModified(); });
}

bool ImageWindow::updateCommand(int id, CommandState &state) const
{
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
    return kMenuImage;
}

bool ImageDocumentKind::claims(const QString &path) const
{
    const QString extension = core::documentExtension(path);
    return extension == u"IRI" || extension == u"IMG" || extension == u"JPG" || extension == u"PEG" ||
           extension == u"RAW";
}

std::unique_ptr<DocumentWindow> ImageDocumentKind::open(const QString &path, QString &error)
{
    auto window = std::make_unique<ImageWindow>(m_context);
    if (!window->load(path, error))
        return nullptr;
    return window;
}

} // namespace tv::app::ui
