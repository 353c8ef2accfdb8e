#include "thermavist/core/settings.h"

namespace tv::core {

int parseProfileInt(const QString &text)
{
    // The platform skips every control character and blank before the sign,
    // and accumulates in 32 unsigned bits, wrapping at each digit.
    qsizetype i = 0;
    while (i < text.size() && text[i].unicode() <= u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    unsigned int bits = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        bits = bits * 10u + unsigned(text[i].unicode() - u'0');
    // So a colour written as "4278255360" reads back as the same 32 bits.
    return static_cast<int>(negative ? 0u - bits : bits);
}

int Settings::readInt(Store store, const QString &section, const QString &key, int fallback) const
{
    const QString sentinel = QStringLiteral("\x01absent");
    const QString text = readString(store, section, key, sentinel);
    return text == sentinel ? fallback : parseProfileInt(text);
}

void Settings::writeInt(Store store, const QString &section, const QString &key, int value)
{
    writeString(store, section, key, QString::number(value));
}

QString MemorySettings::slot(Store store, const QString &section, const QString &key)
{
    return QString::number(int(store)) + u'\n' + section.toLower() + u'\n' + key.toLower();
}

QString MemorySettings::readString(Store store, const QString &section, const QString &key,
                                   const QString &fallback) const
{
    return m_values.value(slot(store, section, key), fallback);
}

void MemorySettings::writeString(Store store, const QString &section, const QString &key,
                                 const QString &value)
{
    m_values.insert(slot(store, section, key), value);
}

} // namespace tv::core
