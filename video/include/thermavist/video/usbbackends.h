#pragma once

// The back-end of the USB cameras (RV8, R8, S3, D9, QA104, QA105): one
// acquisition thread per camera sends the pending command, reads the link and
// hands the bytes to the shared frame cutter. The families differ only in the
// table of usbFamilyOf: link name, read size, whether the camera sends its
// temperature table at open, and how commands are coded.

#include "thermavist/video/acquisition.h"
#include "thermavist/video/cameraopen.h"
#include "thermavist/video/linkfactory.h"
#include "thermavist/video/serialcommands.h"

#include <QString>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace tv::video {

// What the families differ in besides their frame layout.
struct UsbFamily {
    std::string_view linkName;                // "Ezusb-0", "r8_usb"; a QA105 adds its link index
    std::size_t readSize = 0;                 // bytes per read call
    int readsPerLoop = 1;                     // reads between two command checks
    bool tableAtOpen = false;                 // the r8_usb cameras send their temperature table
    bool shortBlocks = false;                 // QA104/QA105: 7-byte command blocks and acknowledgements
    std::size_t lineBytes = 0;                // QA104/QA105: the marker line (one image row)
    std::array<std::uint8_t, 2> modelBytes{}; // QA104/QA105: in every acknowledgement
};

// The family of a USB model; nullptr for the others.
const UsbFamily *usbFamilyOf(std::string_view modelCode);

class UsbBackEnd final : public AcquisitionBackEnd {
public:
    // The pending-command codes of the r8_usb and RV8 cameras.
    enum Command : int {
        FocusSecondDirectionCode = 1,
        FocusFirstDirectionCode = 2,
        ControlCode3 = 3,
        CalibrateCode = 4,
        FocusStopCode = 5,
        ControlCode6 = 6,
        ControlCode7 = 7,
    };

    // The r8_usb table: 5 blocks of 0x6000 bytes; the alternate table mode keeps 20480 values of it.
    static constexpr std::size_t kTableBlocks = 5;
    static constexpr std::size_t kTableBlockBytes = 0x6000;
    static constexpr std::size_t kTableReadBytes = 512;
    static constexpr std::size_t kAnswerBytes = 512;

    struct Options {
        int linkIndex = 0;               // QA105: 1 or 2 ("Ezusb-1", "Ezusb-2")
        bool alternateTableMode = false; // R8: keep 20480 table values instead of 61440
        // QA104/QA105: log every marker seen during an acknowledgement wait to
        // reInfo.txt. Off by default: the camera answers many markers a second.
        bool diagnostics = false;
        // Where reInfo.txt goes; empty: the user's state folder (AppLocalDataLocation).
        QString diagnosticFolder;
    };

    // Takes its link from the factory at Open, as the model's settings file says.
    UsbBackEnd(const CameraModel &model, const LinkFactory &links, QString settingsFile, Options options);
    // Uses the given link.
    UsbBackEnd(const CameraModel &model, std::unique_ptr<UsbLink> link, Options options);
    ~UsbBackEnd() override;
    UsbBackEnd(const UsbBackEnd &) = delete;
    UsbBackEnd &operator=(const UsbBackEnd &) = delete;

    // "08 10" and its "OK", the table of the r8_usb cameras, then the
    // acquisition thread; false with error() saying why.
    bool Open() override;
    // Stops the thread (which sends "09 29 01 02" and closes the link) and waits
    // for it. Not from inside the device-error handler.
    void Close() override;
    bool FocusFirstDirection() override;
    bool FocusSecondDirection() override;
    bool FocusStop() override;

    // Queues command 1..7 for the thread (r8_usb, RV8); a newer one replaces a
    // command not yet sent. False for other codes, families or when closed.
    bool queueCommand(int code);
    bool calibrate();
    // QA104/QA105: queues a command block (at most 8 wait) for the thread.
    bool queueBlock(std::span<const std::uint8_t> block);
    // QA104/QA105: waits until a marker read after every block queued so far
    // carries the answer of `answerType` (0, 1 or 2: codes 0x42, 0x41, 0x44).
    bool waitForAcknowledgement(int timeoutMs, int answerType);
    // QA104/QA105: the camera announced its inverted-data mode (kept once seen).
    bool invertedDataMode() const { return m_inverted; }
    // QA104/QA105: the document's acquisition mode (1 live, 2 after a calibration, 0 and 3 service).
    int acquisitionMode() const { return m_acquisitionMode; }
    void setAcquisitionMode(int mode) { m_acquisitionMode = mode; }

    // The temperature table read at Open (r8_usb): 61440 values, 20480 in the alternate mode.
    std::span<const std::uint16_t> temperatureTable() const { return m_table; }
    // Called on the opening thread with the table, before acquisition starts.
    void setTableHandler(std::function<void(std::span<const std::uint16_t>)> handler);

    const std::string &error() const { return m_error; }
    const UsbFamily &family() const { return m_family; }
    // Bytes lost to noise, bad markers and frames cut short.
    std::uint64_t skippedBytes() const;
    // RV8 frames whose next marker came before their end, dropped.
    std::int64_t truncatedFrames() const { return m_truncatedFrames; }
    // Times the search found the markers off its steps (bytes lost in transit) and followed them.
    std::int64_t realignments() const { return m_realignments; }
    std::uint64_t bytesRead() const { return m_bytesRead; }
    std::int64_t commandsSent() const { return m_commandsSent; }
    // The diagnostic file, empty when the diagnostics are off.
    QString diagnosticFile() const;

private:
    void run();
    bool sendPending();
    bool readPass();
    void fail(const std::string &reason);
    bool readAnswer(const char *what);
    bool readTable();
    void watchMarkers(std::size_t count);
    std::size_t realign(std::size_t count);
    void watchLineMarkers(std::size_t from, std::size_t count);
    void noteMarker(const std::uint8_t *marker);
    void flushDiagnostics();
    std::string named(const std::string &reason) const;

    const UsbFamily &m_family;
    const LinkFactory *m_links = nullptr;
    QString m_settingsFile;
    Options m_options;
    std::unique_ptr<UsbLink> m_link;
    bool m_linkFromFactory = false;
    std::string m_error;

    std::vector<std::uint8_t> m_read; // the carry of the marker watch, then one read
    std::size_t m_carry = 0;          // bytes of the previous read kept before the new one
    std::uint64_t m_streamAt = 0;     // stream position of m_read[kCarry]
    std::uint64_t m_alignAt = 0;      // a stream position on the search's steps
    std::uint64_t m_bytesSinceFrame = 0;
    std::uint64_t m_lastLineMarker = 0;
    bool m_sawLineMarker = false;
    std::vector<std::uint16_t> m_table;
    std::function<void(std::span<const std::uint16_t>)> m_tableHandler;

    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_running = false;

    // The pending command and blocks, taken by the thread.
    std::mutex m_commandMutex;
    int m_pendingCode = 0;
    std::array<std::array<std::uint8_t, UsbLink::kMaxCommandBlock>, 8> m_blocks{};
    std::array<std::size_t, 8> m_blockSizes{};
    std::size_t m_blockHead = 0;
    std::size_t m_blockCount = 0;
    std::uint64_t m_blocksQueued = 0;

    // The acknowledgement watch of QA104/QA105.
    std::mutex m_ackMutex;
    std::condition_variable m_ackSeen;
    std::uint64_t m_blocksSent = 0; // under m_ackMutex
    bool m_logging = false;         // an acknowledgement wait runs with diagnostics on
    std::string m_diagnosticLines;  // reserved at open; written when a wait ends
    std::int64_t m_unloggedMarkers = 0;
    bool m_waitActive = false;
    int m_waitCode = 0;
    std::uint64_t m_waitTarget = 0;
    bool m_waitMet = false;
    std::int64_t m_markersSeen = 0;
    std::atomic<bool> m_inverted = false;
    std::atomic<int> m_acquisitionMode = 0;

    std::atomic<std::int64_t> m_truncatedFrames = 0;
    std::atomic<std::int64_t> m_realignments = 0;
    std::atomic<std::uint64_t> m_truncatedBytes = 0;
    std::atomic<std::uint64_t> m_bytesRead = 0;
    std::atomic<std::int64_t> m_commandsSent = 0;
};

// Whether a model is one of the six this back-end serves.
bool isUsbModel(const CameraModel &model);

// QA104/QA105 after Open, as the document's opening runs it: acquisition mode
// 1, a pause of 50 ms (`pause` pumps the window system; empty: sleep), the
// calibration block "K01", then mode 2 (the wait after calibration begins).
core::Status startQA104Acquisition(UsbBackEnd &backEnd, const std::function<void(int ms)> &pause = {});
// QA104/QA105 at the end of the wait after a calibration: the camera's answer to
// "K01" (type 1) within timeoutMs.
bool finishQA104Calibration(UsbBackEnd &backEnd, int timeoutMs);

// Makes the USB back-ends for openCamera with the settings file of each model
// in appFolder (ending with '/'); nullptr for other models. The factory must
// outlive the back-ends. `options` gives every back-end its table mode and
// diagnostic folder; the link index comes from openCamera.
BackEndFactory usbBackEndFactory(const LinkFactory &links, QString appFolder,
                                 UsbBackEnd::Options options = {});

} // namespace tv::video
