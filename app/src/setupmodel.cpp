/*
 * Backs the setup sheet's two pages. The constructor copies the image-page values from the app
 * state and the video-page values from the state and the Profile store's "Setting" section.
 * accept() refuses the whole sheet when the video page is out of range, and otherwise writes both
 * pages to the settings and pushes them into AppCore.
 */
#include "thermavist/app/setupmodel.h"

#include "thermavist/app/appcore.h"

namespace tv::app {

namespace {
using core::Store;
const QString kSetting = QStringLiteral("Setting");
} // namespace

// Only 0 and 2 have a button: 2 gives kAfterCaptureButtonFirst + 2. Any other value, including the
// default 1, gives 0, meaning no button is checked.
int checkedAfterCaptureButton(int afterCapture)
{
    if (afterCapture == 0 || afterCapture == 2)
        return kAfterCaptureButtonFirst + afterCapture;
    return 0;
}

// For example, rangeMessage(1, 10) gives "Please enter an integer between 1 and 10."
QString rangeMessage(int low, int high)
{
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(low).arg(high);
}

SetupSheetModel::SetupSheetModel(AppCore &app) : m_app(app)
{
    const AppState &state = app.state();
    const AppSettings &settings = app.settings();
    m_image = {state.imagePath, state.templatePath, state.reportPath, state.dateFormat};

    m_video.filmPath = state.filmPath;
    m_video.capturePath = state.capturePath;
    // VideoPalette is stored 1-based. The default 2 becomes paletteIndex 1, and a value outside
    // 1..kVideoPaletteCount becomes -1, meaning no palette is selected.
    const int palette = settings.readInt(Store::Profile, kSetting, QStringLiteral("VideoPalette"), 2);
    m_video.paletteIndex = palette >= 1 && palette <= kVideoPaletteCount ? palette - 1 : -1;
    m_video.updateTrackRate =
        settings.readInt(Store::Profile, kSetting, QStringLiteral("UpdateTrackRate"), 120);
    m_video.frameRate = settings.readInt(Store::Profile, kSetting, QStringLiteral("FrameRate"), 25);
    m_video.kinescopeRate =
        settings.readInt(Store::Profile, kSetting, QStringLiteral("KinescopeFrameRate"), 1);
    m_video.afterCapture = settings.readInt(Store::Profile, kSetting, QStringLiteral("AfterCapture"), 1);
    // This keeps the value as read, so that accept can fall back to it when the edited choice has
    // no button.
    m_storedAfterCapture = m_video.afterCapture;
}

std::optional<QString> SetupSheetModel::validateVideoPage() const
{
    if (m_video.updateTrackRate < kMinTrackRate || m_video.updateTrackRate > kMaxTrackRate)
        return rangeMessage(kMinTrackRate, kMaxTrackRate);
    if (m_video.frameRate < kMinFrameRate || m_video.frameRate > kMaxFrameRate)
        return rangeMessage(kMinFrameRate, kMaxFrameRate);
    return std::nullopt;
}

std::optional<QString> SetupSheetModel::accept()
{
    // Validation runs before any write, so a refused sheet changes neither the settings nor
    // AppCore.
    if (auto refused = validateVideoPage())
        return refused;
    AppSettings &settings = m_app.settings();
    auto text = [&](const char *key, const QString &value) {
        settings.writeString(Store::Profile, kSetting, QString::fromLatin1(key), value);
    };
    // Numbers go through the string writer as decimal text: 25 is stored as "25".
    auto number = [&](const char *key, int value) { text(key, QString::asprintf("%d", value)); };

    text("ReportPath", m_image.reportPath);
    text("TemplatePath", m_image.templatePath);
    text("ImagePath", m_image.imagePath);
    number("DateFormat", m_image.dateFormat);
    // The app is updated only after the settings are written, and with the same values.
    m_app.setTemplatePath(m_image.templatePath);
    m_app.setImagePath(m_image.imagePath);
    m_app.setReportPath(m_image.reportPath);
    m_app.setDateFormat(m_image.dateFormat);

    // A stored choice without a visible button (1) stays as it was rather
    // than turning into "no choice".
    const int afterCapture =
        checkedAfterCaptureButton(m_video.afterCapture) != 0 ? m_video.afterCapture : m_storedAfterCapture;
    text("FilmPath", m_video.filmPath);
    text("CapturePath", m_video.capturePath);
    number("AfterCapture", afterCapture);
    // A -1 index writes nothing, so the stored palette stays as it was. Index 1 is written back as
    // 2.
    if (m_video.paletteIndex >= 0 && m_video.paletteIndex < kVideoPaletteCount)
        number("VideoPalette", m_video.paletteIndex + 1);
    number("UpdateTrackRate", m_video.updateTrackRate);
    number("FrameRate", m_video.frameRate);
    number("KinescopeFrameRate", m_video.kinescopeRate);
    m_app.setFilmPath(m_video.filmPath);
    m_app.setCapturePath(m_video.capturePath);
    m_app.setAfterCapture(afterCapture);
    return std::nullopt;
}

} // namespace tv::app
