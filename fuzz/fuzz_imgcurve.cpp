// The curve an IMG file's header words choose: any camera identifier and any
// revision, range, sub-range and lens word give one of the three kinds, and a
// file choice names a file below the program folder.
#include "thermavist/formats/imgreader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tv::formats;
    if (size < 16)
        return 0;
    std::array<std::uint8_t, 8> id{};
    std::copy_n(data, 8, id.begin());
    const auto word = [&](std::size_t at) {
        return static_cast<std::int16_t>(data[at] | (data[at + 1] << 8));
    };
    const ImgModel model = identifyImgModel(id);
    const ImgCurveChoice choice = chooseImgCurve(model, word(8), word(10), word(12), word(14));
    const QString path = imgCurvePath(choice, QStringLiteral("/app/"), word(10));
    switch (choice.kind) {
    case ImgCurveChoice::Kind::None:
        if (!path.isEmpty() || !choice.relativePath.empty())
            std::abort();
        break;
    case ImgCurveChoice::Kind::Default:
        if (!path.startsWith(QStringLiteral("/app/irCur")) || !choice.relativePath.empty())
            std::abort();
        break;
    case ImgCurveChoice::Kind::File:
        if (choice.relativePath.empty() || choice.relativePath.front() == '/' ||
            choice.relativePath.find("..") != std::string::npos || !path.startsWith(QStringLiteral("/app/")))
            std::abort();
        break;
    }
    return 0;
}
