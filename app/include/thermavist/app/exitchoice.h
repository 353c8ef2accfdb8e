#pragma once

#include "thermavist/core/settings.h"

#include <QString>

namespace tv::app {

// The values of Setting/OpenOption: what the next start opens.
inline constexpr const char *kOpenRecentFile = "image";
inline constexpr const char *kOpenNothing = "nothing";
inline constexpr const char *kOpenVideoDevice = "video";
inline constexpr int kOpenOptionMaxChars = 255;

// What the exit dialog asks: what to open next time, and whether to ask again.
struct ExitChoice {
    QString openOption = QString::fromLatin1(kOpenRecentFile); // "image", "nothing", "video"
    bool doNotAsk = false;
    bool operator==(const ExitChoice &) const = default;
};

// Whether leaving the program asks first (Setting/ExitOption in the settings file is 0).
bool exitAsks(const core::Settings &settings);

// The choice the dialog opens with; an OpenOption it does not know presets "image".
ExitChoice readExitChoice(const core::Settings &settings);

// Writes Setting/OpenOption and Setting/ExitOption ("0" or "1") to the settings file.
void writeExitChoice(core::Settings &settings, const ExitChoice &choice);

} // namespace tv::app
