/*
 * Keeps two parsed profile files in memory, the settings file and the profile, and routes every
 * call to one of them by Store. A file's text is parsed again only when its inode, size or
 * modification time differs from the stamp taken at the last load or save. Reads refresh first.
 * Writes go through update, and track keeps the last failure message.
 */
#include "thermavist/app/appsettings.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace tv::app {

ProfileFile::ProfileFile(QString path) : m_path(std::move(path))
{
    refresh();
}

// A file that cannot be stat'ed gives the empty stamp. The time is in nanoseconds: 2 s plus 5 ns
// gives 2000000005.
ProfileFile::Stamp ProfileFile::stampOnDisk() const
{
    struct stat st {};
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0)
        return {};
    return {static_cast<long long>(st.st_ino), static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

void ProfileFile::refresh() const
{
    const Stamp now = stampOnDisk();
    if (now == m_stamp)
        return;
    auto loaded = core::loadProfileFile(m_path);
    m_readable = loaded.ok();
    if (loaded) {
        m_profile = std::move(loaded).value();
    } else {
        // Keep what we had: an unreadable file must not turn into defaults
        // that the next write would then save over it.
        m_error = loaded.error();
    }
    // The stamp is taken even after a failed load, so an unreadable file is not parsed again until
    // it changes.
    m_stamp = now;
}

const core::PrivateProfile &ProfileFile::profile() const
{
    refresh();
    return m_profile;
}

bool ProfileFile::save()
{
    const core::Status status = core::saveProfileFile(m_path, m_profile);
    if (!status) {
        m_error = status.error();
        return false;
    }
    // Stamped again after the write, so the next refresh does not parse the file this object just
    // wrote. A failed save keeps the old stamp.
    m_stamp = stampOnDisk();
    return true;
}

AppSettings::AppSettings(const QString &settingsFile, const QString &profileFile)
    : m_file(settingsFile), m_profile(profileFile)
{}

const ProfileFile &AppSettings::file(core::Store store) const
{
    // Every Store other than File means the profile.
    return store == core::Store::File ? m_file : m_profile;
}

ProfileFile &AppSettings::file(core::Store store)
{
    return store == core::Store::File ? m_file : m_profile;
}

bool AppSettings::track(ProfileFile &f, bool ok)
{
    // A failure that carries no message leaves the earlier message in place; ok is returned
    // unchanged.
    if (!ok && !f.lastError().empty())
        m_error = f.lastError();
    return ok;
}

QString AppSettings::readString(core::Store store, const QString &section, const QString &key,
                                const QString &fallback) const
{
    return file(store).profile().readString(section, key, fallback);
}

void AppSettings::writeString(core::Store store, const QString &section, const QString &key,
                              const QString &value)
{
    ProfileFile &f = file(store);
    track(f, f.update([&](core::PrivateProfile &p) { return p.setValue(section, key, value); }));
}

QString AppSettings::readText(core::Store store, const QString &section, const QString &key,
                              const QString &fallback, int maxChars) const
{
    // Truncated to maxChars characters after the fallback has been applied.
    return readString(store, section, key, fallback).left(maxChars);
}

bool AppSettings::contains(core::Store store, const QString &section, const QString &key) const
{
    return file(store).profile().value(section, key).has_value();
}

bool AppSettings::removeKey(core::Store store, const QString &section, const QString &key)
{
    ProfileFile &f = file(store);
    return track(f, f.update([&](core::PrivateProfile &p) { return p.removeKey(section, key); }));
}

bool AppSettings::removeSection(core::Store store, const QString &section)
{
    ProfileFile &f = file(store);
    return track(f, f.update([&](core::PrivateProfile &p) { return p.removeSection(section); }));
}

QStringList AppSettings::sections(core::Store store) const
{
    return file(store).profile().sections();
}

bool AppSettings::seedSettingsFile(const QString &source)
{
    // Seeds only a settings file that does not exist yet, and only from a source that loads. The
    // seed then replaces the whole contents and is written through update.
    if (source.isEmpty() || QFileInfo::exists(m_file.path()))
        return false;
    auto loaded = core::loadProfileFile(source);
    if (!loaded)
        return false;
    const core::PrivateProfile seed = std::move(loaded).value();
    return track(m_file, m_file.update([&](core::PrivateProfile &p) {
        p = seed;
        return true;
    }));
}

} // namespace tv::app
