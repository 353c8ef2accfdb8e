/*
 * Header-only helpers for the camera-link tests: they time waits on the steady clock, look for
 * text inside error messages, build repeatable byte patterns, and view those patterns as
 * QByteArrayView. They also write settings files atomically and fail the calling test if the write
 * does not succeed.
 */
#pragma once

// Small helpers shared by the camera-link tests.

#include "thermavist/core/atomicfile.h"

#include <QByteArrayView>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tv::test {

using Clock = std::chrono::steady_clock;

inline long long msSince(Clock::time_point start)
{
    // Uses the steady clock, so changes to the wall clock cannot shorten or stretch the timeout
    // checks built on this.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

inline bool contains(const std::string &text, const char *part)
{
    return text.find(part) != std::string::npos;
}

inline std::vector<std::uint8_t> pattern(std::size_t size, unsigned seed)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 7 + seed) & 0xFF);
    return bytes;
}

inline QByteArrayView view(const std::vector<std::uint8_t> &bytes)
{
    return {reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

inline void writeText(const QString &path, const char *text)
{
    // A failed write marks the test failed and returns from this helper only. The caller keeps
    // running.
    ASSERT_TRUE(tv::core::writeFileAtomically(path, QByteArray(text)).ok());
}

} // namespace tv::test
