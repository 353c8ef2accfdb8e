#pragma once

// The document of a live camera or of a played recording. It owns the frame
// source (a camera back-end or the IRV player), the camera model's set-up and
// a still-image document that holds the current frame: its converter,
// statistics, display range, analysis objects, isotherms and palette are the
// ones still images use, so every measuring tool works on the live picture.
// The view's timer calls tick(); nothing here runs on its own.

#include "thermavist/analysis/objectdefaults.h"
#include "thermavist/core/document.h"
#include "thermavist/core/pixelcorrection.h"
#include "thermavist/core/result.h"
#include "thermavist/video/cameraopen.h"
#include "thermavist/video/framedecoding.h"
#include "thermavist/video/livemapping.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tv::analysis {
class ImageRenderState;
}

namespace tv::video {

class AcquisitionBackEnd;
class UsbBackEnd;
class IrvPlayer;
class Rv9Recording;

// What every video document opens with.
struct VideoEnvironment {
    core::Settings *settings = nullptr;
    QString appFolder; // with a trailing '/'
    bool decimalPoint = true;
    analysis::ObjectDefaults objectDefaults;
};

// Shown when the network camera sends no picture.
inline constexpr int kRv9NoPictureString = 290;

class CVideoDocument {
public:
    // A camera that openCamera opened.
    CVideoDocument(const VideoEnvironment &env, std::unique_ptr<CameraDevice> device, CameraSetup setup);
    // A recording: an IRV file, or the AVI of a network-camera recording.
    static core::Result<std::unique_ptr<CVideoDocument>> openFilm(const VideoEnvironment &env,
                                                                  const QString &path);
    // Stops a recording and closes the source.
    ~CVideoDocument();
    CVideoDocument(const CVideoDocument &) = delete;
    CVideoDocument &operator=(const CVideoDocument &) = delete;

    enum class TickOutcome {
        NoFrame,  // the source had nothing yet
        Rejected, // the frame lacked its marker; the previous picture stays
        Rendered,
        Stopped, // the document is in its stop state
    };
    // The document part of one timer tick.
    TickOutcome tick();

    // --- What the document is -------------------------------------------
    std::string_view modelCode() const { return modelCodeText(m_setup.modelCode); }
    const CameraModel &model() const { return *m_setup.model; }
    int deviceKind() const { return m_setup.deviceKind; }
    int width() const { return m_setup.model->width; }
    int height() const { return m_setup.model->height; }
    bool isLive() const;
    const QString &filmPath() const { return m_filmPath; }
    CameraDevice &device() { return *m_device; }
    IrvPlayer *player() { return m_player; }
    core::COrvexMfDoc &image() { return m_image; }
    const core::COrvexMfDoc &image() const { return m_image; }
    analysis::ImageRenderState &renderState() { return *m_render; }
    const CameraSetup &setup() const { return m_setup; }
    std::span<const std::int16_t> cameraTable() const { return m_cameraTable; }
    // The frame the last tick showed, as the source delivered it.
    std::span<const std::uint8_t> currentFrame() const { return m_frame; }

    // The periodic recompute of the view: "Max" and "Min" move to the frame's
    // hottest and coldest pixels, then every object takes the frame's values.
    void recomputeObjects();

    // --- Per-tick state -------------------------------------------------
    std::int64_t tickCount() const { return m_ticks; }
    // Frames shown since the document opened.
    std::int64_t framesShown() const { return m_framesShown; }
    std::int64_t playedFrame() const { return m_playedFrame; }
    // The analysis-data recorder restarts the count (1) when it starts and sets -1 when it stops.
    void setPlayedFrame(std::int64_t frame) { m_playedFrame = frame; }
    std::optional<std::uint32_t> cameraFrameNumber() const { return m_decoded.cameraFrame; }
    LiveMapping &mapping() { return m_mapping; }
    bool autoAdjust() const { return m_mapping.autoAdjust(); }
    void setAutoAdjust(bool on) { m_mapping.setAutoAdjust(on); }
    // Frames are shown from the denoised buffer while on.
    void setDenoise(bool on);
    bool denoise() const;
    // Palette 1…9.
    void setPalette(int number);
    int palette() const;

    // QA104/QA105: the acquisition mode (1 live, 2 after a calibration, 0 and
    // 3 service) and the frames counted since the calibration (-1 idle).
    int acquisitionMode() const { return m_acquisitionMode; }
    void setAcquisitionMode(int mode);
    int waitCounter() const { return m_waitCounter; }
    // The two request flags of the service keys (Ctrl+Shift+K, Ctrl+Shift+N).
    bool requestFlag(int which) const { return m_requests[std::size_t(which & 1)]; }
    void setRequestFlag(int which) { m_requests[std::size_t(which & 1)] = true; }

    // The stop state (a network camera without pictures); the view stops its timer.
    bool stopped() const { return m_stopped; }

    // --- Commands ---------------------------------------------------------
    bool paused() const;
    void setPaused(bool paused);
    // Pause when running, then one frame forward / back (played files).
    bool stepForward();
    bool stepBackward();
    // The position control of a played file (0-based frame).
    bool setPosition(std::int64_t index);
    std::int64_t frameCount() const;

    // "&Record": a new recording named by the start time in `folder`; the
    // path, or why it did not start.
    core::Result<QString> startRecording(const QString &folder, const QDateTime &now);
    // Stops it; the text for the status bar (string 61227 with the name).
    QString stopRecording();
    bool isRecording() const;
    const QString &recordingName() const { return m_recordingName; }

    // The family's calibration command; false for a played file or a family
    // without one here (QA102 calibrates through its serial port: `sendSerial`).
    bool calibrate();
    // QA104/QA105 live, once per tick after a calibration: after WaitKMFrame
    // ticks the camera's answer to "K01" is awaited (at most `timeoutMs`) and
    // the frames until live mode returns are counted. True on the tick that did so.
    bool calibrationTick(int timeoutMs = 500);
    bool calibrationPending() const { return m_calibrationPending; }
    // The focus motor (operations 21, 22, 23 of the USB and 1394 families).
    bool focusFirstDirection();
    bool focusSecondDirection();
    bool focusStop();

    // Another calibration curve of the model: `curveIndex` becomes the
    // measuring range index, the file the curve, and the converter is prepared again.
    void loadCurve(int curveIndex, const QString &path);

    // The current frame into the capture folder; the file written.
    core::Result<QString> capture(const QString &folder, const QDateTime &now);
    // The timed save of alarms and auto capture: the frame under a name made
    // from the time ("yyyy-MM-dd HH.mm.ss.JPG", "…-n.IRI"), never over a file.
    core::Result<QString> timedSave(const QString &folder, const QDateTime &now);

    // --- Hooks --------------------------------------------------------------
    // QA102: a text for the camera's serial port ("020,1" calibrates).
    std::function<void(const QByteArray &text)> sendSerial;
    // After every rendered frame (the alarm test).
    std::function<void()> afterRender;
    // A message for the user (string 290 when the network camera is gone).
    std::function<void(const QString &text)> message;
    // A live QA104/QA105 maps each frame by its own window for these first ticks.
    static constexpr int kStartUpTicks = 30;
    // Whether live frames run through the pixel correction (the model folder holds its tables).
    bool correctsPixels() const { return m_correctionActive; }
    void setPixelCorrection(bool on) { m_correctionActive = on; }
    core::PixelCorrection &pixelCorrection() { return m_correction; }

private:
    core::Result<QString> captureWith(const QString &path, const QDateTime &now);
    CVideoDocument(const VideoEnvironment &env, std::unique_ptr<CameraDevice> device, CameraSetup setup,
                   IrvPlayer *player, QString filmPath);
    void takeCameraTable();
    std::vector<std::uint8_t> recordedTableBlock() const;
    void mapIndices(std::span<const std::int16_t> ad, std::span<std::uint8_t> indices);
    bool parseAndCopy(const std::uint8_t *frame);
    void countCalibrationWait();
    bool renderNetworkPicture();
    void enterStopState();

    VideoEnvironment m_env;
    CameraSetup m_setup;
    std::unique_ptr<CameraDevice> m_device;
    IrvPlayer *m_player = nullptr;
    AcquisitionBackEnd *m_backEnd = nullptr;
    UsbBackEnd *m_usb = nullptr;  // the USB families' commands and acquisition modes
    bool m_networkCamera = false; // pictures come from the RV9 back-end's stream
    QString m_filmPath;
    core::COrvexMfDoc m_image;
    std::shared_ptr<analysis::ImageRenderState> m_render;
    LiveMapping m_mapping;
    std::vector<std::int16_t> m_cameraTable;
    std::size_t m_frameBytes = 0;
    std::span<const std::uint8_t> m_frame;
    DecodedFrame m_decoded;
    std::int64_t m_ticks = 0;
    std::int64_t m_framesShown = 0;
    std::int64_t m_playedFrame = 0;
    int m_acquisitionMode = 1;
    int m_previousMode = 1;
    int m_waitCounter = -1;
    std::array<bool, 2> m_requests{};
    bool m_stopped = false;
    QString m_recordingName;
    bool m_calibrationPending = false;
    int m_calibrationTicks = 0;
    core::PixelCorrection m_correction;
    bool m_correctionActive = false;
    std::shared_ptr<Rv9Recording> m_rv9Recording;
    std::int64_t m_rv9Pictures = 0;
    core::Picture m_networkPicture;
};

} // namespace tv::video
