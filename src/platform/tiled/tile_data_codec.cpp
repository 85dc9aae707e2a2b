/*
 * Holds two independent decoding steps, base64 text to bytes and compressed bytes to plain ones.
 * Each takes its whole input at once and reports bad data through its return value, so the caller
 * has to check it before using the bytes.
 */
#include "platform/tiled/tile_data_codec.hpp"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

constexpr int kNotBase64 = -1;
constexpr int kSkipped = -2;

// Built at compile time with an entry for every byte value, so a lookup needs no range check.
// Indexes are cast to unsigned char because a plain char may be negative.
constexpr std::array<int, 256> makeBase64Table() {
    std::array<int, 256> table{};
    for (int& entry : table) {
        entry = kNotBase64;
    }
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = i;
    }
    for (char c : {' ', '\t', '\n', '\r'}) {
        table[static_cast<unsigned char>(c)] = kSkipped;
    }
    return table;
}

constexpr std::array<int, 256> kBase64Table = makeBase64Table();

}  // namespace

std::optional<std::string> decodeBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    std::size_t symbols = 0;
    std::size_t padding = 0;
    for (char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        int value = kBase64Table[static_cast<unsigned char>(c)];
        if (value == kSkipped) {
            continue;
        }
        // Padding only ever ends the text.
        if (value == kNotBase64 || padding > 0) {
            return std::nullopt;
        }
        ++symbols;
        // Each symbol adds 6 bits, and a byte leaves as soon as 8 are waiting. For "TW" (19, 22)
        // the 12 bits are 010011010110: the top 8 give 0x4D, "M", and 4 stay for the next symbol.
        // Used bits are simply shifted out at the top of the buffer.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFFu));
        }
    }
    // One symbol alone cannot make a byte; padding, when present, must fill
    // the last group of four.
    std::size_t tail = symbols % 4;
    // "TQ==" passes with a tail of 2 and 2 paddings, and so does a bare "TQ". "TQ=" fails because
    // 3 does not fill a group, and a full group followed by "=" fails too.
    if (tail == 1 || padding > 2 || (padding > 0 && (tail + padding) % 4 != 0)) {
        return std::nullopt;
    }
    return out;
}

InflateResult inflateTileData(std::string_view compressed, std::size_t limit) {
    InflateResult result;
    // zlib counts its buffers in uInt. The limit must stay below the maximum, not just reach it,
    // because one more byte is added to it further down.
    if (compressed.size() > std::numeric_limits<uInt>::max() ||
        limit >= std::numeric_limits<uInt>::max()) {
        result.status = InflateResult::Status::TooLong;
        return result;
    }
    z_stream stream{};
    // 15 + 32: the largest window, and a zlib or a gzip header, whichever it is.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        result.status = InflateResult::Status::Corrupt;
        return result;
    }
    // One byte past the limit tells a stream that is too long from one that fits.
    result.bytes.resize(limit + 1);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(result.bytes.data());
    stream.avail_out = static_cast<uInt>(result.bytes.size());
    // All input and all output space are given at once, so a single call with Z_FINISH suffices;
    // anything but Z_STREAM_END means the stream did not complete.
    int status = inflate(&stream, Z_FINISH);
    std::size_t produced = result.bytes.size() - stream.avail_out;
    std::size_t unread = stream.avail_in;
    inflateEnd(&stream);
    // The bytes produced are kept whatever the status, so a result that is not Ok may still hold
    // partial output.
    result.bytes.resize(produced);
    // The length is tested first, since a stream cut off by the full buffer has not reached its
    // end either and would otherwise count as Corrupt.
    if (produced > limit) {
        result.status = InflateResult::Status::TooLong;
    } else if (status != Z_STREAM_END) {
        result.status = InflateResult::Status::Corrupt;
    } else if (unread != 0) {
        result.status = InflateResult::Status::TrailingData;
    }
    return result;
}

}  // namespace engine
