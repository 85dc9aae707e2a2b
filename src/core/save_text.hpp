// The text rules shared by the save files: how an integer is read and how
// ";"-separated lists are taken apart and put together.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class SaveText {
  public:
    static constexpr char kSeparator = ';';

    // An optional sign and decimal digits, with optional white space before
    // and after, within 32 signed bits; anything else does not parse.
    static std::optional<int> parseInt(std::string_view text);
    // parseInt, or `fallback` when the text does not parse; `problem`, when
    // still empty, then says which text it was.
    static int parseIntOr(std::string_view text, int fallback, std::string& problem);
    // A piece of a file as a log line shows it: quoted, printable characters
    // only, cut short when long.
    static std::string quoted(std::string_view text);
    // k separators give k + 1 entries, empty ones included; "" is one empty entry.
    static std::vector<std::string> split(std::string_view text);
    // The non-empty pieces only.
    static std::vector<std::string> splitDroppingEmpty(std::string_view text);
    static std::string join(const std::vector<std::string>& entries);
};

}  // namespace velmora
