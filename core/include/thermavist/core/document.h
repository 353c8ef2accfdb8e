#pragma once

#include "thermavist/core/documentio.h"
#include "thermavist/core/documentobject.h"
#include "thermavist/core/documenttypes.h"
#include "thermavist/core/frameheader.h"
#include "thermavist/core/modeltype.h"
#include "thermavist/core/picture.h"
#include "thermavist/core/picturefilters.h"
#include "thermavist/core/statistics.h"
#include "thermavist/core/tempconverter.h"

#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tv::core {

class Settings;

// One radiometric still image: header, converter (which owns the AD array),
// statistics, display range, visible picture, voice, analysis objects and
// isotherm lists. Views observe it; readers and writers of formats/ fill and
// read it through the public setters and getters below.
class COrvexMfDoc {
public:
    explicit COrvexMfDoc(Settings &settings);
    ~COrvexMfDoc();
    COrvexMfDoc(const COrvexMfDoc &) = delete;
    COrvexMfDoc &operator=(const COrvexMfDoc &) = delete;

    // --- Environment, given by the creator -------------------------------
    Settings &settings() const { return *m_settings; }
    void setIo(const DocumentIo *io) { m_io = io; }
    const DocumentIo *io() const { return m_io; }
    // nullptr answers without asking (see AutoAnswers).
    void setQuestions(DocumentQuestions *questions);
    DocumentQuestions &questions() const { return *m_questions; }
    // The application's decimal-point flag (false: numbers print with ",").
    void setDecimalPoint(bool point) { m_decimalPoint = point; }
    bool decimalPoint() const { return m_decimalPoint; }
    void setLocale(const QLocale &locale) { m_locale = locale; }
    void addObserver(DocumentObserver *observer);
    void removeObserver(DocumentObserver *observer);

    // Hooks filled by analysis/: the renderer (palette, range, isotherms), the
    // automatic range used when no stored range is usable, and the step that
    // creates the automatic spots after a read.
    using Renderer = std::function<Picture(COrvexMfDoc &)>;
    using AutoRange = std::function<std::optional<AdWindow>(COrvexMfDoc &)>;
    using LoadHook = std::function<void(COrvexMfDoc &)>;
    void setRenderer(Renderer renderer) { m_renderer = std::move(renderer); }
    void setAutoRange(AutoRange autoRange) { m_autoRange = std::move(autoRange); }
    void setAfterLoadHook(LoadHook hook) { m_afterLoad = std::move(hook); }

    // --- Files ----------------------------------------------------------
    // Opens by extension, or as the given format ("IRI", "IMG", "JPG", "RAW")
    // whatever the extension. A file whose content is recognisably another
    // format than its extension says is refused with a message; one with an
    // unknown extension opens by its content. On failure the document is left empty.
    bool OnOpenDocument(const QString &path, const QString &format = {});
    // The format the document was read as ("IRI", "IMG", "JPG", "RAW").
    const QString &fileFormat() const { return m_fileFormat; }
    // What the file's trailing checksum said when it was read.
    ChecksumState checksumState() const { return m_checksum; }
    void setChecksumState(ChecksumState state) { m_checksum = state; }
    // Saves by extension (IRI, JPG; IMG asks to save as IRI; RAW fails).
    bool SaveDocument(const QString &path);
    const QString &path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    const QString &title() const { return m_title; }
    // Empties the document (everything a reader fills, and the objects).
    void clear();

    // --- What readers fill ----------------------------------------------
    // Replaces the header; ModelType follows its model string. A converter in
    // place is rebuilt for it, keeping the pixels.
    void setHeader(const FrameHeader &header);
    const FrameHeader &header() const { return m_header; }
    // For parameter edits; call headerChanged() afterwards.
    FrameHeader &editHeader() { return m_header; }
    // Prepares the converter again (rebuilding it when the kind changed),
    // marks objects for recomputation and the document modified.
    void headerChanged();
    void setFileVersion(FileVersion version) { m_version = version; }
    FileVersion fileVersion() const { return m_version; }
    // Camera JPEG readers set RV9, which no model string selects.
    void setModelType(ModelType type) { m_modelType = type; }
    ModelType modelType() const { return m_modelType; }
    // Hands the AD array to a new converter for the header (or of the given
    // kind) and prepares it. Fails, keeping nothing, when the array is not
    // width × height of the header.
    bool setPixels(std::vector<std::int16_t> pixels, std::optional<ConverterKind> kind = std::nullopt);
    // The 64-byte IRI directory as read (shorter input is zero-filled).
    void setIriDirectory(std::span<const std::uint8_t> bytes);
    const std::array<std::uint8_t, kIriDirectorySize> &iriDirectory() const { return m_directory; }
    // A zero directory holding only the version words; also sets the file version.
    void resetIriDirectory(int versionMajor, int versionMinor);
    void setCurveName(const QString &name) { m_curveName = name; }
    const QString &curveName() const { return m_curveName; }
    // Fails (keeping the old one) when raw pixels do not match width × height.
    bool setVisiblePicture(VisiblePicture picture);
    void clearVisiblePicture();
    bool hasPicture() const { return m_hasPicture; }
    const VisiblePicture &visiblePicture() const { return m_visible; }
    void setVoice(VoiceComment voice);
    void clearVoice();
    bool hasVoice() const { return m_hasVoice; }
    const VoiceComment &voice() const { return m_voice; }
    // Byte-exact camera header block of a camera JPEG; the layout number is formats'.
    void setCameraBlock(int layout, std::vector<std::uint8_t> bytes);
    int cameraBlockLayout() const { return m_cameraLayout; }
    const std::vector<std::uint8_t> &cameraBlock() const { return m_cameraBlock; }
    void setRawFile(bool raw) { m_rawFile = raw; }
    bool isRawFile() const { return m_rawFile; }
    // The steps after a successful read: palette index, unit, multi-isotherm
    // list from the settings, statistics, render, automatic spots, clean.
    // Fails when no frame is in place.
    bool finishLoad();

    // --- Frame ----------------------------------------------------------
    TempConverter *converter() { return m_converter.get(); }
    const TempConverter *converter() const { return m_converter.get(); }
    bool hasFrame() const;
    int width() const { return m_header.width; }
    int height() const { return m_header.height; }
    std::span<const std::int16_t> pixels() const;
    // AD value of (x, y) as the converter reads it; nullopt outside the frame.
    std::optional<int> adAt(std::int64_t x, std::int64_t y) const;

    // --- Statistics and display range -----------------------------------
    void Statistics();
    const FrameStatistics &statistics() const { return m_stats; }
    const DisplayRange &displayRange() const { return m_range; }
    // Sets the shown window (clamped to ±8192, kept ordered), updates its
    // temperatures and the header's stored window so that saving keeps it.
    void setDisplayRange(int upperAD, int lowerAD);
    // For the renderer's automatic range results (auto and median fields).
    DisplayRange &editDisplayRange() { return m_range; }

    // --- Commands -------------------------------------------------------
    bool RotateCW();
    bool RotateCCW();
    bool MirrorHorizontal();
    bool MirrorVertical();
    // 0 Celsius, 1 Fahrenheit; false (nothing done) when already in force.
    bool SetUnit(TempUnit unit);
    // "Celsius" or "Fahrenheit".
    bool SetUnitCommand(std::string_view command);
    TempUnit unit() const { return m_unit; }
    // The same filter again switches it off; another replaces it.
    void SetFilter(PictureFilter filter);
    bool SetFilterCommand(std::string_view command);
    PictureFilter filter() const { return m_filter; }
    // Parameter texts 0…10 for reports and the property list.
    QString ParamText(int index) const;

    // --- Rendering ------------------------------------------------------
    // Runs the renderer (when set) and applies the active filter.
    void render();
    // A picture rendered elsewhere; the active filter is applied to it.
    void setRenderedPicture(Picture picture);
    const Picture &renderedPicture() const { return m_picture; }
    const Picture &unfilteredPicture() const { return m_unfiltered; }
    int paletteNumber() const { return m_palette; }
    void setPaletteNumber(int number) { m_palette = number; }
    float zoom() const { return m_zoom; }
    void setZoom(float zoom) { m_zoom = zoom; }

    // --- Objects and isotherms ------------------------------------------
    const std::vector<std::unique_ptr<DocumentObject>> &objects() const { return m_objects; }
    DocumentObject &addObject(std::unique_ptr<DocumentObject> object);
    std::unique_ptr<DocumentObject> takeObject(std::size_t index);
    void clearObjects();
    DocumentObject *findObject(std::string_view name) const;
    std::vector<IsothermBand> &isotherms() { return m_isotherms; }
    const std::vector<IsothermBand> &isotherms() const { return m_isotherms; }
    std::vector<IsothermBand> &multiIsotherms() { return m_multiIsotherms; }
    const std::vector<IsothermBand> &multiIsotherms() const { return m_multiIsotherms; }
    bool multiIsothermOn() const { return m_multiIsothermOn; }
    void setMultiIsothermOn(bool on) { m_multiIsothermOn = on; }

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

private:
    bool rebuildConverter(std::vector<std::int16_t> pixels);
    void chooseDisplayRange();
    void updateRangeTemperatures();
    bool turn(bool clockwise);
    bool mirror(MirrorAxis axis);
    bool openRaw(const QString &path);
    void notify(DocumentChange change);
    int temp10(int ad);

    Settings *m_settings;
    const DocumentIo *m_io = nullptr;
    std::unique_ptr<AutoAnswers> m_autoAnswers;
    DocumentQuestions *m_questions = nullptr;
    bool m_decimalPoint = true;
    QLocale m_locale = QLocale::system();
    std::vector<DocumentObserver *> m_observers;
    Renderer m_renderer;
    AutoRange m_autoRange;
    LoadHook m_afterLoad;

    QString m_path;
    QString m_title;
    QString m_fileFormat;
    ChecksumState m_checksum = ChecksumState::Absent;
    FrameHeader m_header;
    ModelType m_modelType = ModelType::QB202;
    FileVersion m_version;
    std::optional<ConverterKind> m_explicitKind;
    std::unique_ptr<TempConverter> m_converter;
    std::array<std::uint8_t, kIriDirectorySize> m_directory{};
    QString m_curveName;
    FrameStatistics m_stats;
    DisplayRange m_range;
    VisiblePicture m_visible;
    bool m_hasPicture = false;
    VoiceComment m_voice;
    bool m_hasVoice = false;
    int m_cameraLayout = 0;
    std::vector<std::uint8_t> m_cameraBlock;
    std::vector<std::unique_ptr<DocumentObject>> m_objects;
    std::vector<IsothermBand> m_isotherms;
    std::vector<IsothermBand> m_multiIsotherms;
    bool m_multiIsothermOn = false;
    Picture m_unfiltered;
    Picture m_picture;
    PictureFilter m_filter = PictureFilter::None;
    int m_palette = -1;
    float m_zoom = 1.0f;
    TempUnit m_unit = TempUnit::Celsius;
    bool m_rawFile = false;
    bool m_modified = false;
};

} // namespace tv::core
