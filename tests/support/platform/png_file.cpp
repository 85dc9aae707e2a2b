/*
 * Builds a PNG in memory: the pixels become rows of bytes, zlib packs them, and three chunks
 * (header, data, end) follow the signature. Each chunk carries its own length and checksum.
 */
#include "support/platform/png_file.hpp"

#include <zlib.h>

#include <cstdint>
#include <string_view>

namespace engine::testing {

namespace {

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// The length counts the data alone, while the checksum covers type and data. An empty IEND thus
// has length 0 but a checksum over its four letters.
void putChunk(std::string& out, std::string_view type, const std::string& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type) + data;
    out += body;
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string encodePng(const PixelImage& image) {
    std::string raw;
    for (int y = 0; y < image.height; ++y) {
        // Each row opens with its filter type, 0 for none, so a 2x1 picture gives 9 bytes.
        raw.push_back('\0');
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t argb = image.at(x, y);
            // Turns ARGB into RGBA order: 0x80FF4020 is written as FF 40 20 80.
            for (int shift : {16, 8, 0, 24}) {
                raw.push_back(static_cast<char>((argb >> shift) & 0xFF));
            }
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
    // The buffer had worst-case room; compress2 has put the real length in packedSize.
    packed.resize(packedSize);

    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(image.width));
    putBigEndian(header, static_cast<std::uint32_t>(image.height));
    header +=
        std::string("\x08\x06\x00\x00\x00", 5);  // depth 8, RGBA, deflate, no filter, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", "");
    return png;
}

}  // namespace engine::testing
