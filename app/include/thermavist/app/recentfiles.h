#pragma once

#include "thermavist/core/settings.h"

#include <QStringList>

namespace tv::app {

// The most-recent-file list, kept in the profile section "Recent File List"
// as File1 (newest) to File4.
class RecentFiles {
public:
    static constexpr int kSize = 4;

    void load(const core::Settings &settings);
    void save(core::Settings &settings) const;

    // Puts the path first, dropping an older entry for the same path and the
    // oldest one past four.
    void add(const QString &path);
    void remove(const QString &path);
    const QStringList &entries() const { return m_entries; }
    QString first() const { return m_entries.value(0); }

private:
    QStringList m_entries;
};

} // namespace tv::app
