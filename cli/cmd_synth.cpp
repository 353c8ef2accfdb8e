// thermavist-cli synth: writes the synthetic sample images.

#include "commands.h"
#include "scenes.h"

#include "thermavist/formats/iri.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>
#include <cstdio>

namespace tv::cli {
namespace {

// One second of a falling two-tone chime at 8 kHz, 16-bit: a voice note stand-in.
formats::IriVoice chime()
{
    formats::IriVoice voice{formats::WaveFormat::pcm(1, 8000, 16), {}};
    constexpr double kPi = 3.14159265358979323846;
    for (int i = 0; i < 8000; ++i) {
        const double t = i / 8000.0;
        const double frequency = t < 0.5 ? 880.0 : 660.0;
        const double envelope = std::exp(-4.0 * std::fmod(t, 0.5));
        const auto sample = static_cast<std::int16_t>(9000.0 * envelope * std::sin(2 * kPi * frequency * t));
        voice.samples.push_back(static_cast<std::uint8_t>(sample));
        voice.samples.push_back(static_cast<std::uint8_t>(sample >> 8));
    }
    return voice;
}

} // namespace

int runSynth(const Options &options)
{
    const QString folder = QString::fromStdString(options.output.empty() ? std::string(".") : options.output);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "thermavist-cli synth: cannot create %s\n", folder.toLocal8Bit().constData());
        return 1;
    }
    const std::string programFolder = (QCoreApplication::applicationDirPath() + u'/').toStdString();
    std::vector<std::string> names = options.files.empty() ? sceneNames() : options.files;
    int status = 0;
    for (const std::string &name : names) {
        auto scene = makeScene(name, programFolder);
        if (!scene.ok()) {
            std::fprintf(stderr, "thermavist-cli synth: %s\n", scene.error().c_str());
            status = 1;
            continue;
        }
        formats::IriImage image;
        image.directory = formats::IriDirectory::fresh13();
        image.header = scene.value().header;
        image.pixels = scene.value().pixels;
        image.objects = scene.value().objects;
        if (name == "cabinet")
            image.voice = chime();
        const std::string path = QDir(folder).filePath(QString::fromStdString(name + ".IRI")).toStdString();
        if (const auto written = formats::writeIriFile(path, image); !written.ok()) {
            std::fprintf(stderr, "thermavist-cli synth: %s\n", written.error().c_str());
            status = 1;
            continue;
        }
        std::printf("%s\n", path.c_str());
    }
    return status;
}

} // namespace tv::cli
