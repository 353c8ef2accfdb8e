#include "thermavist/app/tips.h"

#include <QFile>
#include <QFileInfo>

#include <ctime>

namespace tv::app {

namespace {

using core::Store;
const QString kSection = QStringLiteral("Tip");
constexpr qint64 kMaxPiece = 999;                // what a 1000-character line buffer holds
constexpr qint64 kMaxTipsFile = 8 * 1024 * 1024; // a tips file is a few kilobytes

bool skipped(char first)
{
    // '\r' counts as a line break: a CRLF file read in text mode shows "\n" there.
    return first == '\t' || first == '\n' || first == '\r' || first == ';';
}

} // namespace

bool tipsAtStartUp(const core::Settings &settings)
{
    return settings.readInt(Store::Profile, kSection, QStringLiteral("StartUp"), 0) == 0;
}

QString ctimeText(const QDateTime &time)
{
    const std::time_t t = static_cast<std::time_t>(time.toSecsSinceEpoch());
    char buffer[64] = {};
    if (!::ctime_r(&t, buffer))
        return {};
    return QString::fromLatin1(buffer).trimmed();
}

TipOfTheDay::TipOfTheDay(core::Settings &settings, QString path)
    : m_settings(settings), m_path(std::move(path))
{
    m_showTipsChecked = tipsAtStartUp(m_settings);
}

bool TipOfTheDay::open()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxTipsFile) {
        m_text = QString::fromLatin1(kTipsMissingText);
        m_nextEnabled = false;
        return false;
    }
    m_bytes = file.readAll();
    m_open = true;

    const QString stamp = ctimeText(QFileInfo(file).lastModified());
    const QString stored = m_settings.readString(Store::Profile, kSection, QStringLiteral("TimeStamp"), {});
    if (stamp != stored) {
        m_settings.writeString(Store::Profile, kSection, QStringLiteral("TimeStamp"), stamp);
        m_pos = 0;
    } else {
        m_pos = m_settings.readInt(Store::Profile, kSection, QStringLiteral("FilePos"), 0);
        if (m_pos < 0 || m_pos > m_bytes.size())
            m_pos = m_bytes.size(); // reads as the end of the file, which wraps
    }
    m_nextEnabled = true;
    next();
    return true;
}

std::optional<QString> nextTip(const QByteArray &bytes, qint64 &pos)
{
    if (pos < 0)
        pos = bytes.size();
    // A file without a single tip would keep us wrapping for ever; one full
    // pass past the start is enough to know.
    int wraps = 0;
    while (wraps < 2) {
        if (pos >= bytes.size()) {
            pos = 0;
            ++wraps;
            continue;
        }
        qint64 end = pos;
        while (end < bytes.size() && end - pos < kMaxPiece && bytes[end] != '\n')
            ++end;
        if (end < bytes.size() && end - pos < kMaxPiece)
            ++end; // the line break belongs to the piece
        QByteArray piece = bytes.mid(pos, end - pos);
        pos = end;
        if (skipped(piece.front()))
            continue;
        while (piece.endsWith('\n') || piece.endsWith('\r'))
            piece.chop(1);
        return QString::fromUtf8(piece);
    }
    return std::nullopt;
}

void TipOfTheDay::next()
{
    if (!m_open || !m_nextEnabled)
        return;
    if (const std::optional<QString> tip = nextTip(m_bytes, m_pos)) {
        m_text = *tip;
        return;
    }
    m_text = QString::fromLatin1(kTipsTroubleText);
    m_nextEnabled = false;
}

void TipOfTheDay::close(std::optional<bool> closeButtonWithShowTipsChecked)
{
    if (m_open)
        m_settings.writeInt(Store::Profile, kSection, QStringLiteral("FilePos"), int(m_pos));
    if (closeButtonWithShowTipsChecked)
        m_settings.writeInt(Store::Profile, kSection, QStringLiteral("StartUp"),
                            *closeButtonWithShowTipsChecked ? 0 : 1);
}

} // namespace tv::app
