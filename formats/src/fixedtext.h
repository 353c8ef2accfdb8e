#pragma once

// printf-style number fields ("%d", "%6d", "%-4d", "%6.1f") appended to a
// string without printf's per-call parsing: the text exports write hundreds of
// thousands of them. std::to_chars rounds exactly as printf does.

#include <charconv>
#include <string>

namespace tv::formats {

inline void appendPadded(std::string &out, const char *first, const char *last, int width, bool left)
{
    const int length = static_cast<int>(last - first);
    const int padding = width > length ? width - length : 0;
    if (!left)
        out.append(static_cast<std::size_t>(padding), ' ');
    out.append(first, last);
    if (left)
        out.append(static_cast<std::size_t>(padding), ' ');
}

// "%d" (width 0), "%<width>d" or "%-<width>d".
inline void appendInteger(std::string &out, long long value, int width = 0, bool left = false)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    appendPadded(out, buffer, end, width, left);
}
inline void appendRight(std::string &out, long long value, int width)
{
    appendInteger(out, value, width, false);
}
inline void appendLeft(std::string &out, long long value, int width)
{
    appendInteger(out, value, width, true);
}

// "%<width>.<precision>f".
inline void appendFixed(std::string &out, double value, int precision, int width)
{
    char buffer[352]; // the longest double in fixed notation, with room to spare
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    appendPadded(out, buffer, result.ptr, width, false);
}

} // namespace tv::formats
