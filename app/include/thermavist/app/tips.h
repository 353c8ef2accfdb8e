#pragma once

#include "thermavist/core/settings.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tv::app {

inline constexpr const char *kTipsMissingText = "Tips file does not exist in the prescribed directory"; // 107
inline constexpr const char *kTipsTroubleText = "Trouble reading the tips file";                        // 108
inline constexpr const char *kTipsHeading = "Did you know...";                                          // 106

// The tips file name, looked up in the language folder at start-up and in the
// application folder from the Help menu.
inline constexpr const char *kTipsFileName = "Tips.txt";

// Whether the tip of the day is shown at start-up (profile Tip/StartUp is 0).
bool tipsAtStartUp(const core::Settings &settings);

// A modification time as the C library's ctime prints it, without the
// trailing line break ("Wed Jun 30 21:49:08 1993"), in local time.
QString ctimeText(const QDateTime &time);

// The next tip of a tips file's bytes from pos on: lines are read in pieces
// of at most 999 bytes; a piece that begins with a tab, a line break or ';'
// is skipped, and reading wraps around at the end. pos moves past the tip.
// nullopt when the bytes hold no tip at all.
std::optional<QString> nextTip(const QByteArray &bytes, qint64 &pos);

// The model of the tip-of-the-day dialog, reading tips as nextTip does. Where
// to continue is kept in the profile (section "Tip": FilePos and the file's
// TimeStamp; a changed file starts again from its first tip).
class TipOfTheDay {
public:
    TipOfTheDay(core::Settings &settings, QString path);

    // Opens the file and reads the first tip; false when the file cannot be read.
    bool open();
    // "&Next Tip"
    void next();
    // On closing: stores FilePos; closing with "&Close" also stores StartUp
    // (0 when the box is checked, 1 otherwise).
    void close(std::optional<bool> closeButtonWithShowTipsChecked);

    const QString &text() const { return m_text; }
    bool nextEnabled() const { return m_nextEnabled; }
    bool showTipsChecked() const { return m_showTipsChecked; }
    qint64 position() const { return m_pos; }

private:
    core::Settings &m_settings;
    QString m_path;
    QByteArray m_bytes;
    qint64 m_pos = 0;
    QString m_text;
    bool m_nextEnabled = false;
    bool m_showTipsChecked = false;
    bool m_open = false;
};

} // namespace tv::app
