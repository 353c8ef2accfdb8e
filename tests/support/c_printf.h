#pragma once

// printf in the C locale, whatever locale a test has set: the oracle that
// number texts are compared with.

#include <QString>

#include <clocale>
#include <cstdarg>
#include <cstdio>

#include <locale.h>

namespace tv::test {

inline QString cPrintf(const char *format, ...) __attribute__((format(printf, 1, 2)));

inline QString cPrintf(const char *format, ...)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const locale_t previous = uselocale(cLocale);
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    uselocale(previous);
    return n < 0 ? QString() : QString::fromUtf8(buffer, n < int(sizeof buffer) ? n : int(sizeof buffer) - 1);
}

} // namespace tv::test
