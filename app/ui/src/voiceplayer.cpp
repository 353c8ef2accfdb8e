/*
 * Plays an image's voice note by writing its samples to a temporary WAV file and playing that file
 * through a QSoundEffect. play releases any current note only after the new note has passed its
 * checks. release deletes the effect, removes the file and emits finished, whether playback ended,
 * failed or was stopped. m_started records that playback really began, so a "not playing" change
 * before that does not release the note.
 */
#include "thermavist/app/ui/voiceplayer.h"

#include "thermavist/core/document.h"
#include "thermavist/formats/wav.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

namespace tv::app::ui {

VoicePlayer::VoicePlayer(QObject *parent) : QObject(parent)
{}

VoicePlayer::~VoicePlayer()
{
    // The destructor stops the effect and removes the file but does not emit finished.
    if (m_effect)
        m_effect->stop();
    if (!m_file.isEmpty())
        QFile::remove(m_file);
}

core::Status VoicePlayer::play(const core::COrvexMfDoc &document)
{
    if (!document.hasVoice())
        return core::Status::failure("The image has no voice note.");
    const auto format = formats::WaveFormat::decode(document.voice().format);
    if (!format)
        return core::Status::failure("The voice note has no valid sound format.");
    // The previous note is released only once the new one has a valid format.
    stop();
    const auto written = formats::writeTemporaryWav(*format, document.voice().samples);
    if (!written)
        return core::Status::failure(written.error());
    m_file = written.value();
    // A fresh effect for every note: a source change on a playing one is not
    // guaranteed to stop it first.
    m_effect = new QSoundEffect(this);
    connect(m_effect, &QSoundEffect::statusChanged, this, [this] {
        if (m_effect && m_effect->status() == QSoundEffect::Error) {
            const QString reason = tr("The voice note could not be played.");
            // Released first, so finished comes before failed and the player is already idle when
            // failed is emitted.
            release();
            emit failed(reason);
        }
    });
    connect(m_effect, &QSoundEffect::playingChanged, this, [this] {
        if (!m_effect)
            return;
        if (m_effect->isPlaying())
            m_started = true;
        else if (m_started)
            release();
    });
    m_effect->setSource(QUrl::fromLocalFile(m_file));
    m_effect->play();
    return {};
}

void VoicePlayer::stop()
{
    if (m_effect || !m_file.isEmpty())
        release();
}

void VoicePlayer::release()
{
    if (m_effect) {
        QSoundEffect *effect = m_effect;
        // m_effect is cleared and the signals are disconnected before stop, so stopping does not
        // re-enter the playingChanged handler.
        m_effect = nullptr;
        effect->disconnect(this);
        effect->stop();
        effect->deleteLater();
    }
    if (!m_file.isEmpty())
        QFile::remove(m_file);
    m_file.clear();
    m_started = false;
    emit finished();
}

} // namespace tv::app::ui
