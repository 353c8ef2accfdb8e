/*
 * Parses and formats decimal numbers for display and input fields. parseNumber is strict: after
 * trimming, the whole text must be one finite number, and a comma counts as the decimal point.
 * leadingNumber is lenient: it reads a number at the start, ignores what follows and gives 0 on
 * failure. formatFixed and formatFixedText produce a fixed number of decimals, and
 * withDecimalComma turns the points in such text into commas.
 */
#include "thermavist/core/numbers.h"

#include <charconv>
#include <cmath>

namespace tv::core {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// from_chars reads neither a leading '+' nor hexadecimal without being told;
// both are left out here, as in the number fields the program reads.
std::from_chars_result readDecimal(std::string_view text, double &value)
{
    const char *first = text.data();
    const char *last = text.data() + text.size();
    // Only one '+' is skipped, and only when a character other than '-' follows it. "+5" reads as
    // 5, while "+-1" and a lone "+" are left for from_chars to reject.
    if (first != last && *first == '+' && first + 1 != last && first[1] != '-')
        ++first;
    return std::from_chars(first, last, value, std::chars_format::general);
}

} // namespace

std::string formatFixed(double value, int precision)
{
    std::string out;
    appendFixed(out, value, precision);
    return out;
}

QString formatFixedText(double value, int precision)
{
    return QString::fromStdString(formatFixed(value, precision));
}

QString withDecimalComma(QString text, bool comma)
{
    // Every point in the text is replaced, not only the first.
    if (comma)
        text.replace(u'.', u',');
    return text;
}

std::optional<double> parseNumber(std::string_view text)
{
    std::string copy(trimmed(text));
    // Every comma becomes a point, so "3,5" reads as 3.5, but "1,000.5" becomes "1.000.5" and is
    // rejected.
    for (char &c : copy) {
        if (c == ',')
            c = '.';
    }
    double value = 0.0;
    const auto [end, error] = readDecimal(copy, value);
    // Text that is empty, has trailing characters ("3.5x"), or reads as infinity or NaN ("inf")
    // gives nullopt.
    if (error != std::errc() || end != copy.data() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseNumber(const QString &text)
{
    const std::string utf8 = text.toStdString();
    return parseNumber(std::string_view(utf8));
}

// Only leading blanks are skipped and commas are not converted, so "12.5 C" gives 12.5, "3,5"
// gives 3, and "abc" or "" give 0.
double leadingNumber(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = readDecimal(text, value);
    return error == std::errc() && std::isfinite(value) ? value : 0.0;
}

double leadingNumber(const QString &text)
{
    const std::string utf8 = text.toStdString();
    return leadingNumber(std::string_view(utf8));
}

} // namespace tv::core
