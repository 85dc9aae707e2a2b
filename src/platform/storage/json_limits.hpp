// What a JSON file must keep to before the game parses it, whatever the
// file is: nested at most kMaxNesting deep, no NUL byte (the parser would
// stop there and take the bytes before it for the whole file), and no more
// than a bounded amount of memory to hold once parsed. The text is measured
// in one pass that allocates nothing, so a hostile file is turned away at
// the cost of reading it, and a file that passes is parsed within about four
// times its size (the text and the parsed values together).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class JsonLimits {
  public:
    // Far above any file the game reads (its maps nest six levels deep).
    static constexpr int kMaxNesting = 64;
    // The parsed values of a small file may take this much whatever its
    // size; a larger file's may take three times its size.
    static constexpr std::size_t kMinMemoryBudget = std::size_t{32} << 20;

    // Empty when the text keeps to the limits; else what it breaks, as the
    // end of a sentence about the file: "is nested deeper than 64 levels".
    static std::string problemWith(std::string_view text);
    // About the most memory the parsed values of `text` take, in bytes.
    static std::size_t parsedBytes(std::string_view text);
};

}  // namespace engine
