#pragma once

// Numbers as the program writes and reads them. They never follow the C
// library's locale (which Qt sets from the environment): text is always
// written with a decimal point, and a decimal comma appears only where the
// decimal-point flag asks for it, through withDecimalComma.

#include <QString>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace tv::core {

// printf's "%.<precision>f" as the C locale prints it: the same digits and the
// same rounding of the exact binary value.
std::string formatFixed(double value, int precision);
QString formatFixedText(double value, int precision);

// "%<width>.<precision>f", "%<width>d" and "%-<width>d" appended to a string,
// for exports that write hundreds of thousands of fields (inline for them).
void appendFixed(std::string &out, double value, int precision, int width = 0);
void appendInteger(std::string &out, long long value, int width = 0, bool leftAligned = false);

// Replaces every "." by "," when comma is set.
QString withDecimalComma(QString text, bool comma);

// A number typed by the user or given on the command line: the whole text,
// blanks around it allowed, is one finite decimal number; "," reads as the
// decimal point.
std::optional<double> parseNumber(std::string_view text);
std::optional<double> parseNumber(const QString &text);
inline std::optional<double> parseNumber(const char *text)
{
    return parseNumber(std::string_view(text));
}

// The leading number of a text as the C library's atof reads it in the C
// locale ("0.98abc" is 0.98); 0 when the text does not begin with a finite one.
double leadingNumber(std::string_view text);
double leadingNumber(const QString &text);
inline double leadingNumber(const char *text)
{
    return leadingNumber(std::string_view(text));
}

namespace detail {

inline void appendPadded(std::string &out, const char *first, const char *last, int width, bool leftAligned)
{
    const int length = static_cast<int>(last - first);
    const auto padding = static_cast<std::size_t>(width > length ? width - length : 0);
    if (!leftAligned)
        out.append(padding, ' ');
    out.append(first, last);
    if (leftAligned)
        out.append(padding, ' ');
}

} // namespace detail

inline void appendFixed(std::string &out, double value, int precision, int width)
{
    char buffer[352]; // the longest double in fixed notation, with room to spare
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                      precision < 0 ? 0 : (precision > 17 ? 17 : precision));
    detail::appendPadded(out, buffer, result.ptr, width, false);
}

inline void appendInteger(std::string &out, long long value, int width, bool leftAligned)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    detail::appendPadded(out, buffer, end, width, leftAligned);
}

} // namespace tv::core
