#include "thermavist/core/curvefile.h"

#include "thermavist/core/textlines.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace tv::core {

namespace {

// Reads a decimal integer the way the C library's atoi does (leading blanks,
// optional sign, digits up to the first other character; nothing gives 0),
// limited to the 16-bit range of a curve entry.
std::int16_t readEntry(std::string_view field)
{
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t' || field[i] == '\v' || field[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) {
        negative = field[i] == '-';
        ++i;
    }
    long value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10 + (field[i] - '0');
        if (value > 100000)
            value = 100000; // anything this large saturates below anyway
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (value < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(value);
}

} // namespace

std::size_t parseCurveText(std::string_view text, std::span<std::int16_t> curve)
{
    std::size_t count = 0;
    forEachLine(text, [&](std::string_view line) {
        if (line.empty() || line.front() == '#')
            return count < curve.size();
        while (count < curve.size()) {
            const std::size_t comma = line.find(',');
            if (comma == std::string_view::npos || comma == 0)
                break;
            curve[count++] = readEntry(line.substr(0, comma));
            line.remove_prefix(comma + 1);
        }
        return count < curve.size();
    });
    return count;
}

QString defaultCurvePath(const QString &programFolder, int rangeIndex, bool qa102)
{
    return programFolder + (qa102 ? QStringLiteral("QA102/") : QString()) + QStringLiteral("irCur") +
           QString::number(rangeIndex + 1) + QStringLiteral(".dat");
}

QString curveNameFromPath(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

QString loadCurveFile(FrameHeader &header, const QString &path, std::size_t count)
{
    count =
        count > std::numeric_limits<std::uint16_t>::max() ? std::numeric_limits<std::uint16_t>::max() : count;
    header.curveCount = static_cast<std::uint16_t>(count);
    header.CalibrationCurve.assign(count, 0);
    QFile in(path);
    if (in.open(QIODevice::ReadOnly)) {
        // A curve of 65535 entries is well under a megabyte of text; a larger
        // file cannot hold more entries that matter.
        constexpr qint64 kMaxText = 16 << 20;
        const QByteArray text = in.read(kMaxText);
        parseCurveText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                       header.CalibrationCurve);
    }
    return curveNameFromPath(path);
}

} // namespace tv::core
