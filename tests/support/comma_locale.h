#pragma once

// Sets the C library's numeric locale to one that writes decimal commas, as Qt
// does from a German user's environment, and restores it afterwards.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace tv::test {

inline constexpr const char *kCommaLocale = "de_DE.UTF-8";

class CommaLocale {
public:
    CommaLocale() : m_previous(std::setlocale(LC_NUMERIC, nullptr))
    {
        m_active = std::setlocale(LC_NUMERIC, kCommaLocale) != nullptr;
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
    CommaLocale(const CommaLocale &) = delete;
    CommaLocale &operator=(const CommaLocale &) = delete;

    // False when the machine lacks the locale (scripts/setup-deps makes it).
    bool active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

} // namespace tv::test

// Fails the test, rather than passing it unseen, when the locale is missing.
#define TV_REQUIRE_COMMA_LOCALE(guard)                                                                       \
    ASSERT_TRUE((guard).active()) << tv::test::kCommaLocale << " is not installed; run scripts/setup-deps"
