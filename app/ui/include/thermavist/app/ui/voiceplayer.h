#pragma once

// Plays an image's voice note: the note is written to a temporary WAV file,
// played without blocking, and the file is removed when playback ends, is
// stopped, fails or the player goes away.

#include "thermavist/core/result.h"

#include <QObject>
#include <QString>

class QSoundEffect;

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::app::ui {

class VoicePlayer : public QObject {
    Q_OBJECT

public:
    explicit VoicePlayer(QObject *parent = nullptr);
    ~VoicePlayer() override;

    // Starts the document's voice note, stopping one that plays; fails with
    // the reason when the image has none or its sound cannot be written.
    core::Status play(const core::COrvexMfDoc &document);
    void stop();
    // The temporary WAV file while a note plays or loads; empty otherwise.
    QString playingFile() const { return m_file; }

signals:
    // Playback ended, was stopped or failed; the temporary file is gone.
    void finished();
    // The sound system could not play the note.
    void failed(const QString &reason);

private:
    void release();

    QSoundEffect *m_effect = nullptr;
    QString m_file;
    bool m_started = false;
};

} // namespace tv::app::ui
