// Tips files of any content, read from any stored position: every tip is a
// piece of the file that is no longer than a line buffer holds and does not
// begin as a skipped line, and the position always stays inside the file.
#include "thermavist/app/tips.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), static_cast<qsizetype>(size - 2));
    qint64 pos = static_cast<std::int16_t>(data[0] | (data[1] << 8)); // as a damaged profile may hold it
    for (int i = 0; i < 8; ++i) {
        const std::optional<QString> tip = tv::app::nextTip(bytes, pos);
        if (pos < 0 || pos > bytes.size())
            std::abort();
        if (!tip)
            return 0;
        if (tip->toUtf8().size() > 999 * 3 || tip->startsWith(u'\t') || tip->startsWith(u';'))
            std::abort();
    }
    return 0;
}
