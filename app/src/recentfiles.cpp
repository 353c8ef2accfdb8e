/*
 * Keeps the recently used file paths, newest first and at most kSize of them, and stores them in
 * the Profile store under "Recent File List" as File1, File2 and so on.
 */
#include "thermavist/app/recentfiles.h"

namespace tv::app {

namespace {
const QString kSection = QStringLiteral("Recent File List");
QString entryKey(int i)
{
    // Slots are 1-based on disk: entryKey(0) gives "File1".
    return QStringLiteral("File%1").arg(i + 1);
}
} // namespace

void RecentFiles::load(const core::Settings &settings)
{
    m_entries.clear();
    for (int i = 0; i < kSize; ++i) {
        const QString path = settings.readString(core::Store::Profile, kSection, entryKey(i), {});
        // Empty slots end the list, as they do when the list is shown in the menu.
        if (path.isEmpty())
            break;
        m_entries.append(path);
    }
}

void RecentFiles::save(core::Settings &settings) const
{
    // Every slot is written, and value(i) gives an empty string past the end of the list, so a
    // shorter list blanks the stale slots that load would otherwise read back.
    for (int i = 0; i < kSize; ++i)
        settings.writeString(core::Store::Profile, kSection, entryKey(i), m_entries.value(i));
}

void RecentFiles::add(const QString &path)
{
    if (path.isEmpty())
        return;
    // Removing the path first moves an existing entry to the front instead of listing it twice.
    m_entries.removeAll(path);
    m_entries.prepend(path);
    while (m_entries.size() > kSize)
        m_entries.removeLast();
}

void RecentFiles::remove(const QString &path)
{
    m_entries.removeAll(path);
}

} // namespace tv::app
