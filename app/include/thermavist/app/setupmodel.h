#pragma once

#include <QString>

#include <optional>

namespace tv::app {

class AppCore;

inline constexpr int kMinTrackRate = 20, kMaxTrackRate = 90000; // ms
inline constexpr int kMinFrameRate = 10, kMaxFrameRate = 50;
inline constexpr int kVideoPaletteCount = 9;

// "Thermal Image" page.
struct ImagePageValues {
    QString imagePath;
    QString templatePath;
    QString reportPath;
    int dateFormat = 0; // list index
};

// "Video" page.
struct VideoPageValues {
    QString filmPath;
    int paletteIndex = 1; // VideoPalette - 1; -1 when the stored number names no palette
    int updateTrackRate = 120;
    QString capturePath;
    int frameRate = 25;
    int kinescopeRate = 1;
    int afterCapture = 1;
};

// The radio buttons of the "Capture Image" group: 1100, 1101 (hidden), 1102.
inline constexpr int kAfterCaptureButtonFirst = 1100;
// The button shown checked for a value; 0 when none is (1's button is hidden).
int checkedAfterCaptureButton(int afterCapture);

// The framework's message for an integer outside its range.
QString rangeMessage(int low, int high);

// The setup sheet without its widgets. Both pages take their values from the
// application object and the profile when the sheet opens; OK validates and
// then writes everything, Cancel writes nothing.
class SetupSheetModel {
public:
    explicit SetupSheetModel(AppCore &app);

    ImagePageValues &imagePage() { return m_image; }
    VideoPageValues &videoPage() { return m_video; }

    // The range message of the first value out of range, if any.
    std::optional<QString> validateVideoPage() const;
    // OK: nothing is written and the message is returned when a value is out
    // of range (the sheet stays open); otherwise both pages are written.
    std::optional<QString> accept();

private:
    AppCore &m_app;
    ImagePageValues m_image;
    VideoPageValues m_video;
    int m_storedAfterCapture = 1;
};

} // namespace tv::app
