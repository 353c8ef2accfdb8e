#pragma once

#include <string_view>

namespace tv::core {

// Calls `take(line)` for every line of text, without its "\n" or "\r\n", until
// it returns false. A last line without a line break is a line too.
template <typename Take> void forEachLine(std::string_view text, Take take)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Files that went through a Windows editor end their lines with "\r\n".
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!take(line))
            return;
    }
}

} // namespace tv::core
