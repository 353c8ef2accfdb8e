#pragma once

#include <QHash>
#include <QString>

namespace tv::core {

// Where a setting lives: the settings file in the application folder, or the
// per-user profile.
enum class Store { File, Profile };

// How documents and algorithms read and write settings. The application object
// implements it over its two stores; nothing below app/ touches a settings file.
// Section and key lookups are case-insensitive.
class Settings {
public:
    virtual ~Settings() = default;

    virtual QString readString(Store store, const QString &section, const QString &key,
                               const QString &fallback) const = 0;
    virtual void writeString(Store store, const QString &section, const QString &key,
                             const QString &value) = 0;

    // Integers are read the way private-profile files are: optional sign, then
    // leading decimal digits; no digits gives `fallback` only when the key is absent.
    int readInt(Store store, const QString &section, const QString &key, int fallback) const;
    void writeInt(Store store, const QString &section, const QString &key, int value);
};

// Reads the leading integer of a settings value ("  -12abc" -> -12, "abc" -> 0).
int parseProfileInt(const QString &text);

// Settings held in memory, for tests and for documents opened without an
// application (the command-line tool starts from defaults).
class MemorySettings : public Settings {
public:
    QString readString(Store store, const QString &section, const QString &key,
                       const QString &fallback) const override;
    void writeString(Store store, const QString &section, const QString &key, const QString &value) override;

private:
    static QString slot(Store store, const QString &section, const QString &key);
    QHash<QString, QString> m_values;
};

} // namespace tv::core
