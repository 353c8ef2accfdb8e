/*
 * Reads and writes an ExitChoice as two keys of the Setting section in the file store. OpenOption
 * is accepted on reading only when it matches one of three known values. ExitOption is read as a
 * number, where 0, also the default for a missing key, makes exitAsks true.
 */
#include "thermavist/app/exitchoice.h"

namespace tv::app {

namespace {
using core::Store;
const QString kSetting = QStringLiteral("Setting");
const QString kOpenOption = QStringLiteral("OpenOption");
const QString kExitOption = QStringLiteral("ExitOption");
} // namespace

bool exitAsks(const core::Settings &settings)
{
    return settings.readInt(Store::File, kSetting, kExitOption, 0) == 0;
}

ExitChoice readExitChoice(const core::Settings &settings)
{
    ExitChoice choice;
    // The value was read into a fixed buffer; a longer one is cut, and then names no option.
    const QString stored =
        settings.readString(Store::File, kSetting, kOpenOption, choice.openOption).left(kOpenOptionMaxChars);
    // An unknown or cut value leaves the default already held in choice.openOption.
    for (const char *known : {kOpenRecentFile, kOpenNothing, kOpenVideoDevice})
        if (stored == QLatin1String(known))
            choice.openOption = stored;
    choice.doNotAsk = !exitAsks(settings);
    return choice;
}

void writeExitChoice(core::Settings &settings, const ExitChoice &choice)
{
    settings.writeString(Store::File, kSetting, kOpenOption, choice.openOption);
    settings.writeString(Store::File, kSetting, kExitOption,
                         choice.doNotAsk ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace tv::app
