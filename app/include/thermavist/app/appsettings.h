#pragma once

#include "thermavist/core/privateprofile.h"
#include "thermavist/core/settings.h"

#include <QString>

#include <string>

namespace tv::app {

// One private-profile file on disk. Reads see changes other programs made to
// the file since the last read; every write goes straight to disk (atomically).
class ProfileFile {
public:
    explicit ProfileFile(QString path);

    const QString &path() const { return m_path; }
    const core::PrivateProfile &profile() const;
    // Applies `change` to the profile and saves; false when the change was
    // refused or the file could not be written (the change then holds for this
    // run only, and lastError() says why). A file that exists but cannot be
    // read is never written.
    template <typename Change> bool update(Change change);
    const std::string &lastError() const { return m_error; }

private:
    struct Stamp {
        long long inode = -1, size = -1, mtimeNs = -1;
        bool operator==(const Stamp &) const = default;
    };
    Stamp stampOnDisk() const;
    void refresh() const;
    bool save();

    QString m_path;
    mutable core::PrivateProfile m_profile;
    mutable Stamp m_stamp;
    mutable std::string m_error;
    mutable bool m_readable = true;
};

template <typename Change> bool ProfileFile::update(Change change)
{
    m_error.clear();
    refresh();
    if (!m_readable) {
        // Saving now would replace a file we could not read with our defaults.
        m_error = "not writing " + m_path.toStdString() + ", which could not be read";
        return false;
    }
    const QByteArray before = m_profile.serialize();
    if (!change(m_profile))
        return false;
    // Writing back an unchanged value leaves the file (and its time) alone.
    if (m_profile.serialize() == before && m_stamp.inode >= 0)
        return true;
    return save();
}

// The application's two stores behind the interface documents use: the
// settings file "Thermavist.ini" and the per-user profile.
class AppSettings : public core::Settings {
public:
    AppSettings(const QString &settingsFile, const QString &profileFile);

    QString readString(core::Store store, const QString &section, const QString &key,
                       const QString &fallback) const override;
    void writeString(core::Store store, const QString &section, const QString &key,
                     const QString &value) override;

    // Reads at most `maxChars` characters, as a fixed-size buffer would.
    QString readText(core::Store store, const QString &section, const QString &key, const QString &fallback,
                     int maxChars) const;
    bool contains(core::Store store, const QString &section, const QString &key) const;
    bool removeKey(core::Store store, const QString &section, const QString &key);
    bool removeSection(core::Store store, const QString &section);
    QStringList sections(core::Store store) const;

    // Starts the settings file from a copy of `source` when it does not exist yet.
    bool seedSettingsFile(const QString &source);

    const ProfileFile &file(core::Store store) const;
    // The last write failure of either store; empty when every write succeeded.
    const std::string &lastError() const { return m_error; }

private:
    ProfileFile &file(core::Store store);
    bool track(ProfileFile &f, bool ok);

    ProfileFile m_file;
    ProfileFile m_profile;
    std::string m_error;
};

} // namespace tv::app
