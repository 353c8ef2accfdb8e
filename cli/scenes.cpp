/*
 * Builds synthetic thermal sample images from analytic temperature fields. Each scene in a fixed
 * table pairs a field function with its analysis objects and a remark. makeScene looks a scene up
 * by name and fills a 320 x 240 header with fixed measurement values and the default calibration
 * curve. It then samples the field at every pixel, draws seeded Gaussian noise, and converts to AD
 * counts. Temperatures and noise are stored apart from the counts, so sceneCounts can redo the
 * conversion with another converter or emissivity and keep the same noise.
 */
#include "scenes.h"

#include "thermavist/core/curvefile.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace tv::cli {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

using TemperatureField = std::function<double(double x, double y)>;

// Unnormalised bump: 1 at (cx, cy), about 0.61 one radius away.
double gaussian(double x, double y, double cx, double cy, double radius)
{
    const double dx = x - cx, dy = y - cy;
    return std::exp(-(dx * dx + dy * dy) / (2.0 * radius * radius));
}

// Cubic ramp from 0 at edge0 to 1 at edge1, clamped outside; smoothstep(38, 42, 40) is 0.5. A
// rising ramp times a falling one gives the soft-edged rectangles below.
double smoothstep(double edge0, double edge1, double v)
{
    const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// A closed electrical cabinet: a warm panel with three breakers, cables, and
// one terminal running hot from a loose connection.
double cabinet(double x, double y)
{
    // The background rises 0.01 degree per row, from 22 at the top to 24.39 at row 239.
    double t = 22.0 + 0.01 * y; // room wall
    const double panel = smoothstep(38, 42, x) * (1 - smoothstep(278, 282, x)) * smoothstep(18, 22, y) *
                         (1 - smoothstep(218, 222, y));
    t += panel * 6.0;
    for (int i = 0; i < 3; ++i) {
        // Breakers are centred at x 95, 160 and 225 and add 3, 4 and 5 degrees; each cable is a
        // narrow band under its breaker.
        const double cx = 95.0 + 65.0 * i;
        const double breaker = smoothstep(cx - 22, cx - 20, x) * (1 - smoothstep(cx + 20, cx + 22, x)) *
                               smoothstep(78, 80, y) * (1 - smoothstep(140, 142, y));
        t += breaker * (3.0 + i);
        // cable leaving each breaker downwards
        t += std::exp(-std::pow((x - cx) / 3.0, 2)) * smoothstep(140, 145, y) *
             (1 - smoothstep(215, 222, y)) * 5.0;
    }
    // Peak of 38 degrees above the rest at (225, 84), inside the third breaker, where spot S1 and
    // rectangle R1 are placed.
    t += 38.0 * gaussian(x, y, 225.0, 84.0, 5.0); // the loose terminal
    return t;
}

// An outside wall seen from inside in winter: a cold vertical thermal bridge
// at a concrete column and a cold corner at the ceiling.
double wall(double x, double y)
{
    double t = 19.5 - 0.004 * std::abs(x - 160.0);
    // Cold bridge centred on column 250. Its depth of 6.5 grows from 0.6 of that at the top row to
    // nearly all of it at the bottom: 3.9 degrees at y = 0.
    t -= 6.5 * std::exp(-std::pow((x - 250.0) / 9.0, 2)) * (0.6 + 0.4 * y / kHeight);
    // Cold corner centred on the top-left pixel, 4 degrees colder there.
    t -= 4.0 * gaussian(x, y, 0.0, 0.0, 45.0);
    return t;
}

// A hot-water pipe cooling along its length over a cooler background.
double pipe(double x, double y)
{
    const double along = x / kWidth;
    const double core = 72.0 - 28.0 * along;
    // The fourth power gives a flat-topped band around row 120: near 1 within a few rows, 1/e at
    // 14 rows away.
    const double profile = std::exp(-std::pow((y - 120.0) / 14.0, 4));
    const double background = 20.0 + 2.0 * y / kHeight;
    // Blends from background to core by the band; the core is 72 at x = 0 and falls to 44 at x =
    // 320.
    return background + (core - background) * profile;
}

formats::ObjectRecord spot(const char *name, int x, int y)
{
    formats::SpotRecord s;
    s.common.setName(name);
    s.common.colour = 0xFFFFFF00u;
    s.showTemp = 1;
    s.position = {x, y};
    return {formats::ObjectType::Spot, 1, s};
}

formats::ObjectRecord box(formats::ObjectType type, const char *name, int l, int t, int r, int b)
{
    formats::BoxRecord box;
    box.common.setName(name);
    box.common.colour = 0xFF00FF00u;
    box.labelMode = 2;
    box.left = l;
    box.top = t;
    box.right = r;
    box.bottom = b;
    return {type, 1, box};
}

formats::ObjectRecord line(const char *name, std::vector<formats::RecordPoint> points)
{
    formats::LineRecord l;
    l.common.setName(name);
    l.common.colour = 0xFF00FFFFu;
    l.labelMode = 2;
    l.vertices = std::move(points);
    return {formats::ObjectType::Line, 1, l};
}

// One scene: the name makeScene looks up, the field sampled per pixel, a factory called once for
// each scene made, and the remark stored in the header.
struct SceneDefinition {
    const char *name;
    TemperatureField field;
    std::function<std::vector<formats::ObjectRecord>()> objects;
    const char *remark;
};

const std::vector<SceneDefinition> &definitions()
{
    using formats::ObjectType;
    // Built once on first use; this order is the order sceneNames returns.
    static const std::vector<SceneDefinition> all{
        {"cabinet", cabinet,
         [] {
             return std::vector{spot("S1", 225, 84), box(ObjectType::Rectangle, "R1", 190, 70, 250, 145),
                                box(ObjectType::Rectangle, "R2", 60, 70, 120, 145)};
         },
         "Distribution board, breaker 3 terminal"},
        {"wall", wall,
         [] {
             return std::vector{line("L1", {{10, 120}, {310, 120}}),
                                box(ObjectType::Circle, "C1", 230, 60, 270, 180)};
         },
         "Outside wall, column at the window"},
        {"pipe", pipe,
         [] {
             return std::vector{line("L1", {{5, 120}, {315, 120}}), spot("S1", 20, 120),
                                spot("S2", 300, 120)};
         },
         "Heating flow pipe, boiler room"},
    };
    return all;
}

core::FrameHeader sceneHeader(const QString &programFolder, const SceneDefinition &definition)
{
    core::FrameHeader h;
    h.setModel("QB202");
    h.width = kWidth;
    h.height = kHeight;
    h.rangeIndex = 0;
    h.emissivityStored = 95;
    h.emissivity = 95;
    h.humidity = 55;
    h.distance = 25;
    h.ReferenceTemp = 200;
    h.GainConstant = 64;
    h.ambient = 210;
    h.reflected = 200;
    h.agcGain = 64;
    h.agcLevel = 32;
    h.paletteIndex = 0;
    core::setFixedText(h.captureTime, "2026-11-17 09:41:26");
    core::setFixedText(h.remark, definition.remark);
    // Loaded after rangeIndex is set, as the curve path depends on it. makeScene checks the curve
    // afterwards instead of a result from this call.
    core::loadCurveFile(h, core::defaultCurvePath(programFolder, h.rangeIndex, false));
    return h;
}

} // namespace

std::vector<std::string> sceneNames()
{
    std::vector<std::string> names;
    for (const auto &d : definitions())
        names.emplace_back(d.name);
    return names;
}

core::Result<Scene> makeScene(const std::string &name, const QString &programFolder, std::uint32_t seed)
{
    using R = core::Result<Scene>;
    const auto &all = definitions();
    const auto it = std::find_if(all.begin(), all.end(), [&](const auto &d) { return name == d.name; });
    if (it == all.end())
        return R::failure("unknown scene " + name);

    Scene scene;
    scene.name = name;
    scene.header = sceneHeader(programFolder, *it);
    const auto &curve = scene.header.CalibrationCurve;
    // An empty curve, or one whose first and last entries are equal, is treated as a failed load.
    if (curve.empty() || curve.front() == curve.back())
        return R::failure("the calibration curve " +
                          core::defaultCurvePath(programFolder, 0, false).toStdString() +
                          " could not be read");

    // The generator is seeded by the caller and drawn in row order, so a seed gives the same
    // noise. Sigma is 1.5, added in AD counts, not degrees.
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 1.5);
    scene.temperatures.resize(std::size_t(kWidth) * kHeight);
    scene.noise.resize(scene.temperatures.size());
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = std::size_t(y) * kWidth + std::size_t(x);
            scene.temperatures[i] = it->field(x, y);
            scene.noise[i] = noise(random);
        }
    }
    // The converter is prepared with the finished header, curve included, before sceneCounts calls
    // ToAD.
    auto converter = core::createConverter(core::ConverterKind::StandardSingle);
    converter->Prepare(scene.header);
    scene.pixels = sceneCounts(scene, *converter, scene.header.emissivity);
    // Each call of the factory builds a fresh object list for this scene.
    scene.objects = it->objects();
    return scene;
}

std::vector<std::int16_t> sceneCounts(const Scene &scene, const core::TempConverter &converter,
                                      double emissivity)
{
    std::vector<std::int16_t> counts(scene.temperatures.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // The noise is added after conversion, so it stays in counts whatever the emissivity.
        const double ad =
            converter.ToAD(scene.temperatures[i], core::InverseDirection::LowerBound, emissivity) +
            scene.noise[i];
        // Rounded to the nearest count and clamped to -8192 through 8191 before narrowing, so an
        // extreme temperature saturates rather than wrapping in int16.
        counts[i] = static_cast<std::int16_t>(std::clamp(std::lround(ad), -8192L, 8191L));
    }
    return counts;
}

} // namespace tv::cli
