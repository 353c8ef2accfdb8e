#pragma once

#include <QString>

namespace tv::app::ui {

// The path with `suffix` added unless it already ends with it (in any case).
inline QString withSuffix(const QString &path, const QString &suffix)
{
    return path.endsWith(suffix, Qt::CaseInsensitive) ? path : path + suffix;
}

} // namespace tv::app::ui
