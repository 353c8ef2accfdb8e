/*
 * COrvexMfDoc holds one thermal frame: its header, a TempConverter that owns the pixel buffer,
 * statistics, the display range, objects, the visible picture, the voice comment and the
 * observers. A reader calls clear, then setHeader, then setPixels, which needs the header's size
 * to check the buffer, then the optional setters, then finishLoad. finishLoad computes statistics,
 * renders, runs the after-load hook and notifies. Because the pixels live in the converter, every
 * rebuild takes them out of the old converter and hands them to the new one. Header edits go
 * through headerChanged, which re-prepares or rebuilds the converter.
 */
#include "thermavist/core/document.h"

#include "thermavist/core/settings.h"

#include <algorithm>
#include <cmath>

namespace tv::core {

namespace {

bool sizeMatches(std::size_t n, int width, int height)
{
    // The 64-bit product cannot overflow. A zero or negative dimension never matches, even for an
    // empty buffer.
    return width > 0 && height > 0 &&
           static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) == n;
}

} // namespace

// Until setQuestions is called, questions go to the document's own AutoAnswers.
COrvexMfDoc::COrvexMfDoc(Settings &settings)
    : m_settings(&settings), m_autoAnswers(std::make_unique<AutoAnswers>()), m_questions(m_autoAnswers.get())
{}

COrvexMfDoc::~COrvexMfDoc() = default;

void COrvexMfDoc::setQuestions(DocumentQuestions *questions)
{
    // Passing null restores the built-in AutoAnswers.
    m_questions = questions ? questions : m_autoAnswers.get();
}

void COrvexMfDoc::addObserver(DocumentObserver *observer)
{
    // Null and duplicate pointers are ignored, so each observer is told once per change.
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void COrvexMfDoc::removeObserver(DocumentObserver *observer)
{
    // Removes every copy of the pointer; an unknown pointer changes nothing.
    std::erase(m_observers, observer);
}

void COrvexMfDoc::notify(DocumentChange change)
{
    // Copy: an observer may detach itself while being told.
    const auto observers = m_observers;
    for (DocumentObserver *o : observers)
        o->documentChanged(change);
}

void COrvexMfDoc::clear()
{
    // The converter points into the header: drop it first.
    m_converter.reset();
    // The unit, the filter, the observers, the question handler and the renderer, range and
    // after-load callbacks are left as they are.
    m_explicitKind.reset();
    m_header = FrameHeader{};
    m_modelType = ModelType::QB202;
    m_version = FileVersion{};
    m_directory.fill(0);
    m_curveName.clear();
    m_fileFormat.clear();
    m_checksum = ChecksumState::Absent;
    m_stats = FrameStatistics{};
    m_range = DisplayRange{};
    clearVisiblePicture();
    clearVoice();
    m_cameraLayout = 0;
    m_cameraBlock.clear();
    m_objects.clear();
    m_isotherms.clear();
    m_multiIsotherms.clear();
    m_multiIsothermOn = false;
    m_unfiltered = Picture{};
    m_picture = Picture{};
    m_palette = -1;
    m_rawFile = false;
    m_modified = false;
}

// --- What readers fill ---------------------------------------------------

void COrvexMfDoc::setHeader(const FrameHeader &header)
{
    std::vector<std::int16_t> pixels;
    // Pixels are taken out before the header is replaced and then given to a converter built for
    // the new header. Without pixels, as on a first load, the converter stays empty until
    // setPixels.
    if (m_converter)
        pixels = m_converter->takePixels();
    m_converter.reset();
    m_header = header;
    m_modelType = modelTypeFromName(m_header.model());
    if (!pixels.empty())
        rebuildConverter(std::move(pixels));
}

bool COrvexMfDoc::rebuildConverter(std::vector<std::int16_t> pixels)
{
    // An explicit kind from setPixels wins. Otherwise the header, file version and averaging
    // setting choose the kind.
    std::unique_ptr<TempConverter> converter =
        m_explicitKind ? createConverter(*m_explicitKind)
                       : createConverter(m_header, m_version, readEnableAverage(*m_settings));
    // On failure, the current converter is left in place.
    if (!converter)
        return false;
    converter->setUnit(m_unit);
    converter->setPixels(std::move(pixels));
    converter->Prepare(m_header);
    converter->setMaxAD(m_stats.maxAD);
    converter->setMinAD(m_stats.minAD);
    // The old maximum temperature carries over only when a converter still exists. After setHeader
    // or setPixels have reset it, there is none.
    if (m_converter)
        converter->setMaxTemp(m_converter->maxTemp());
    m_converter = std::move(converter);
    return true;
}

bool COrvexMfDoc::setPixels(std::vector<std::int16_t> pixels, std::optional<ConverterKind> kind)
{
    // Checked against the header, so setHeader must come first.
    if (!sizeMatches(pixels.size(), m_header.width, m_header.height))
        return false;
    m_explicitKind = kind;
    m_converter.reset();
    return rebuildConverter(std::move(pixels));
}

void COrvexMfDoc::headerChanged()
{
    if (m_converter) {
        // An explicit kind is never re-chosen. Otherwise, a header change that selects another
        // kind, such as a new range or lens, rebuilds the converter around the same pixels.
        const bool sameKind =
            m_explicitKind ||
            m_converter->kind() == chooseConverterKind(m_header.model(), m_version,
                                                       readEnableAverage(*m_settings), m_header.rangeIndex,
                                                       m_header.lensCode);
        if (sameKind)
            m_converter->Prepare(m_header);
        else
            rebuildConverter(m_converter->takePixels());
    }
    for (auto &object : m_objects)
        object->invalidate();
    m_modified = true;
    notify(DocumentChange::Values);
}

void COrvexMfDoc::setIriDirectory(std::span<const std::uint8_t> bytes)
{
    m_directory.fill(0);
    // Shorter input is zero-padded and longer input is cut to the directory size.
    std::copy_n(bytes.begin(), std::min(bytes.size(), m_directory.size()), m_directory.begin());
}

void COrvexMfDoc::resetIriDirectory(int versionMajor, int versionMinor)
{
    m_directory.fill(0);
    // Major and minor versions are stored as little-endian 16-bit values: 2 and 3 give bytes 02 00
    // 03 00.
    m_directory[0] = static_cast<std::uint8_t>(versionMajor & 0xff);
    m_directory[1] = static_cast<std::uint8_t>((versionMajor >> 8) & 0xff);
    m_directory[2] = static_cast<std::uint8_t>(versionMinor & 0xff);
    m_directory[3] = static_cast<std::uint8_t>((versionMinor >> 8) & 0xff);
    m_version = FileVersion{versionMajor, versionMinor};
}

bool COrvexMfDoc::setVisiblePicture(VisiblePicture picture)
{
    // Raw pixels, when present, must fill width × height exactly. Without them, a non-null picture
    // is required.
    if (!picture.rawPixels.empty() && !sizeMatches(picture.rawPixels.size(), picture.width, picture.height))
        return false;
    if (picture.rawPixels.empty() && picture.picture.isNull())
        return false;
    m_visible = std::move(picture);
    m_hasPicture = true;
    return true;
}

void COrvexMfDoc::clearVisiblePicture()
{
    m_visible = VisiblePicture{};
    m_hasPicture = false;
}

void COrvexMfDoc::setVoice(VoiceComment voice)
{
    m_voice = std::move(voice);
    m_hasVoice = true;
}

void COrvexMfDoc::clearVoice()
{
    m_voice = VoiceComment{};
    m_hasVoice = false;
}

void COrvexMfDoc::setCameraBlock(int layout, std::vector<std::uint8_t> bytes)
{
    m_cameraLayout = layout;
    m_cameraBlock = std::move(bytes);
}

bool COrvexMfDoc::finishLoad()
{
    if (!hasFrame())
        return false;
    // A palette index above 8 falls back to 0.
    if (m_header.paletteIndex > 8)
        m_header.paletteIndex = 0;
    m_palette = m_header.paletteIndex;
    notify(DocumentChange::Resized);

    m_unit = readTempUnit(*m_settings);
    m_converter->setUnit(m_unit);

    // The analysis layer fills the multi-isotherm list from the settings in
    // its after-load step; until then the document has none, switched off.
    m_multiIsotherms.clear();
    m_multiIsothermOn = false;

    // Statistics needs the unit set above, because its cached temperatures are converted in that
    // unit.
    Statistics();
    // Until the automatic "Max" spot exists its temperature is that of the hottest pixel.
    m_converter->setMaxTemp(static_cast<float>(
        m_converter->TempAt(m_stats.hottest.x, m_stats.hottest.y, m_converter->currentEmissivity())));
    render();
    m_modified = false;
    if (m_afterLoad)
        m_afterLoad(*this);
    // The after-load hook may change the header or objects; the load still ends unmodified.
    m_modified = false;
    notify(DocumentChange::Values);
    return true;
}

// --- Frame ---------------------------------------------------------------

bool COrvexMfDoc::hasFrame() const
{
    // After setHeader changes the size, this stays false until matching pixels arrive.
    return m_converter && m_converter->hasFrame() &&
           sizeMatches(m_converter->pixels().size(), m_header.width, m_header.height);
}

std::span<const std::int16_t> COrvexMfDoc::pixels() const
{
    if (!m_converter)
        return {};
    return m_converter->pixels();
}

std::optional<int> COrvexMfDoc::adAt(std::int64_t x, std::int64_t y) const
{
    // 64-bit coordinates are range-checked before being narrowed to int.
    if (!hasFrame() || x < 0 || y < 0 || x >= m_header.width || y >= m_header.height)
        return std::nullopt;
    return m_converter->AdAt(static_cast<int>(x), static_cast<int>(y));
}

// --- Statistics and display range -------------------------------------------

int COrvexMfDoc::temp10(int ad)
{
    // Needs a converter; callers check hasFrame first.
    return m_converter->CachedTemp10(ad, m_converter->currentEmissivity());
}

void COrvexMfDoc::Statistics()
{
    if (!hasFrame())
        return;
    const int w = m_header.width, h = m_header.height;
    const ExtremeScan scan = scanExtremes(pixels(), w, h, statisticsMargin(m_modelType));
    // An area emptied by the margin leaves both positions at the origin.
    m_stats.hottest = scan.found ? scan.hottest : PixelPoint{};
    m_stats.coldest = scan.found ? scan.coldest : PixelPoint{};

    // R2R5 files with a non-zero major version and a minor version above 2 carry their own AD
    // extremes; version 1.3 uses the stored values, version 1.2 computes them. Otherwise the
    // extremes are read at the scanned positions and written back to the header.
    const bool storedExtremes =
        m_modelType == ModelType::R2R5 && m_version.versionMajor != 0 && m_version.versionMinor > 2;
    if (storedExtremes) {
        m_stats.maxAD = m_header.maxAD;
        m_stats.minAD = m_header.minAD;
    } else {
        m_stats.maxAD = m_converter->AdAt(m_stats.hottest.x, m_stats.hottest.y);
        m_stats.minAD = m_converter->AdAt(m_stats.coldest.x, m_stats.coldest.y);
        m_header.maxAD = static_cast<std::int16_t>(m_stats.maxAD);
        m_header.minAD = static_cast<std::int16_t>(m_stats.minAD);
    }
    m_header.maxPos = {m_stats.hottest.x, m_stats.hottest.y};
    m_converter->setMaxAD(m_stats.maxAD);
    m_converter->setMinAD(m_stats.minAD);

    // The range must be chosen before its temperatures are computed.
    chooseDisplayRange();
    updateRangeTemperatures();
    m_stats.maxTemp10 = temp10(m_stats.maxAD);
    m_stats.minTemp10 = temp10(m_stats.minAD);
    if (m_modelType == ModelType::RV8)
        m_converter->setMaxTemp(static_cast<float>(
            m_converter->TempAt(m_stats.hottest.x, m_stats.hottest.y, m_converter->currentEmissivity())));
}

void COrvexMfDoc::chooseDisplayRange()
{
    // 1. The AD window stored with the image (what saving writes) wins.
    if (isValidStoredRange(m_header.displayUpper, m_header.displayLower)) {
        // A range set through setDisplayRange is written to these header fields, so it wins here
        // on the next pass.
        m_range.upperAD = m_header.displayUpper;
        m_range.lowerAD = m_header.displayLower;
        return;
    }
    // 2. The stored scale temperatures through the inverse conversion.
    const auto rule = scaleLimitRule(m_modelType);
    // Scale limits of exactly 0 and 0 count as absent.
    if (rule && !(m_header.scaleLimitUpper == 0 && m_header.scaleLimitLower == 0)) {
        const double upper = m_converter->ToAD(m_header.scaleLimitUpper * rule->factor,
                                               InverseDirection::UpperBound, rule->emissivity);
        const double lower = m_converter->ToAD(m_header.scaleLimitLower * rule->factor,
                                               InverseDirection::LowerBound, rule->emissivity);
        if (isUsableDerivedRange(upper, lower)) {
            // Truncation is toward zero, so -12.7 becomes -12.
            const int u = static_cast<int>(std::trunc(upper)), l = static_cast<int>(std::trunc(lower));
            if (isValidStoredRange(u, l)) {
                m_range.upperAD = u;
                m_range.lowerAD = l;
                return;
            }
        }
    }
    // 3. The renderer's automatic window, or without one the automatic scale
    //    over the frame's extent, widened so that it never collapses.
    if (m_autoRange) {
        if (const auto window = m_autoRange(*this);
            window && isValidStoredRange(window->upper, window->lower)) {
            m_range.upperAD = window->upper;
            m_range.lowerAD = window->lower;
            return;
        }
    }
    AutoScale s = automaticScale(m_stats.maxAD, m_stats.minAD, m_stats.maxAD, m_stats.minAD);
    // If the scale comes back as 1000 and 1000, top becomes 1001. At kRangeTop, the bottom moves
    // down instead.
    if (s.top <= s.bottom) {
        if (s.top < kRangeTop)
            s.top = s.bottom + 1;
        else
            s.bottom = s.top - 1;
    }
    m_range.upperAD = s.top;
    m_range.lowerAD = s.bottom;
}

void COrvexMfDoc::updateRangeTemperatures()
{
    // The bound values come from the automatic scale applied to the current window. All six
    // temperatures are in tenths, taken through the converter's cache.
    const AutoScale bound = automaticScale(m_stats.maxAD, m_stats.minAD, m_range.upperAD, m_range.lowerAD);
    m_range.boundUpperAD = bound.top;
    m_range.boundLowerAD = bound.bottom;
    m_range.boundUpperTemp10 = temp10(bound.top);
    m_range.boundLowerTemp10 = temp10(bound.bottom);
    m_range.upperTemp10 = temp10(m_range.upperAD);
    m_range.lowerTemp10 = temp10(m_range.lowerAD);
}

void COrvexMfDoc::setDisplayRange(int upperAD, int lowerAD)
{
    // Keeps lower strictly below upper: upper 50 and lower 80 give lower 49.
    upperAD = std::clamp(upperAD, kRangeBottom + 1, kRangeTop);
    lowerAD = std::clamp(lowerAD, kRangeBottom, upperAD - 1);
    m_range.upperAD = upperAD;
    m_range.lowerAD = lowerAD;
    // The header holds 16 bits; ±8192 fit.
    m_header.displayUpper = static_cast<std::int16_t>(upperAD);
    m_header.displayLower = static_cast<std::int16_t>(lowerAD);
    if (hasFrame())
        updateRangeTemperatures();
}

// --- Objects ---------------------------------------------------------------

DocumentObject &COrvexMfDoc::addObject(std::unique_ptr<DocumentObject> object)
{
    m_objects.push_back(std::move(object));
    // The reference stays valid while the object is in the list, since each object sits behind its
    // own unique_ptr.
    return *m_objects.back();
}

std::unique_ptr<DocumentObject> COrvexMfDoc::takeObject(std::size_t index)
{
    // An out-of-range index returns null and changes nothing.
    if (index >= m_objects.size())
        return nullptr;
    auto object = std::move(m_objects[index]);
    m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(index));
    return object;
}

void COrvexMfDoc::clearObjects()
{
    m_objects.clear();
}

DocumentObject *COrvexMfDoc::findObject(std::string_view name) const
{
    // Returns the first object with that name, or null.
    for (const auto &object : m_objects) {
        if (object->name() == name)
            return object.get();
    }
    return nullptr;
}

} // namespace tv::core
