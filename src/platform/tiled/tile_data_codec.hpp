// Decoding of the base64 and compressed tile data that Tiled writes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard base64 with "=" padding; whitespace is skipped. Nothing when the
// text holds any other character or ends in the middle of a byte.
std::optional<std::string> decodeBase64(std::string_view text);

struct InflateResult {
    enum class Status { Ok, Corrupt, TooLong, TrailingData };
    Status status = Status::Ok;
    std::string bytes;
};

// Inflates one zlib or gzip stream (told apart by its header). Stops with
// TooLong as soon as the output passes `limit` bytes, so a small file cannot
// make us fill memory.
InflateResult inflateTileData(std::string_view compressed, std::size_t limit);

}  // namespace engine
