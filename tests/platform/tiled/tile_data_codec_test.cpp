// Base64 and inflate as the tile data needs them, including what a broken or
// hostile file can throw at them.
#include "platform/tiled/tile_data_codec.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::decodeBase64;
using engine::InflateResult;
using engine::inflateTileData;
using Status = InflateResult::Status;

// A row that leaves out .valid is a refusal row, since valid defaults to false, and its bytes are
// then not compared. The expected bytes are a C string that ends at the first NUL, so a row cannot
// expect a zero byte.
struct Base64Case {
    const char* text;
    bool valid = false;
    const char* bytes;
};

class DecodeBase64Test : public testing::TestWithParam<Base64Case> {};

TEST_P(DecodeBase64Test, DecodesStandardBase64AndRejectsTheRest) {
    const Base64Case& c = GetParam();
    auto bytes = decodeBase64(c.text);
    // Stops the case on a mismatch, so the dereference below is reached only with a value present.
    ASSERT_EQ(bytes.has_value(), c.valid) << '"' << c.text << '"';
    if (c.valid) {
        EXPECT_EQ(*bytes, c.bytes) << '"' << c.text << '"';
    }
}

// Padding may be left out whole but not in part: QUJDRA is six characters, 36 bits, giving four
// bytes, while QQ= is refused for its one missing sign. A lone Q carries six bits, too few for a
// byte. Whitespace is skipped, and the URL alphabet's - and _ are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecodeBase64Test,
    testing::Values(Base64Case{.text = "", .valid = true, .bytes = ""},
                    Base64Case{.text = "QQ==", .valid = true, .bytes = "A"},
                    Base64Case{.text = "QUI=", .valid = true, .bytes = "AB"},
                    Base64Case{.text = "QUJD", .valid = true, .bytes = "ABC"},
                    Base64Case{.text = "QUJDRA", .valid = true, .bytes = "ABCD"},
                    Base64Case{.text = " QU\nJD\r\n", .valid = true, .bytes = "ABC"},
                    Base64Case{.text = "QQ=", .bytes = ""}, Base64Case{.text = "Q", .bytes = ""},
                    Base64Case{.text = "QUJD=", .bytes = ""},
                    Base64Case{.text = "QQ==QQ==", .bytes = ""},
                    Base64Case{.text = "QU*D", .bytes = ""},
                    Base64Case{.text = "QUJD-_", .bytes = ""}));

// Generated once with Python:
//   base64.b64encode(zlib.compress(b"ABCD" * 3))  and the same with gzip.compress(..., mtime=0)
const std::string kZlibAbcd3 = *decodeBase64("eJxzdHJ2cYRiABRAAx8=");
const std::string kGzipAbcd3 = *decodeBase64("H4sIAAAAAAACA3N0cnZxhGIAp6yLQAwAAAA=");
// base64.b64encode(zlib.compress(bytes(4000))): four thousand zero bytes in 27.
const std::string kZlibZeros4000 = *decodeBase64("eJztwTEBAAAAwqD1T20MH6AAAACAtwEPoAAB");

TEST(InflateTileDataTest, InflatesZlibAndGzipAlike) {
    for (const std::string& stream : {kZlibAbcd3, kGzipAbcd3}) {
        // The limit is exactly the output's length, 3 x 4 bytes, so reaching it is still Ok. The
        // call gets no hint of the wrapper and must tell zlib from gzip by the stream itself.
        InflateResult result = inflateTileData(stream, 12);
        EXPECT_EQ(result.status, Status::Ok);
        EXPECT_EQ(result.bytes, "ABCDABCDABCD");
    }
}

TEST(InflateTileDataTest, StopsAtTheLimitInsteadOfFillingMemory) {
    EXPECT_EQ(inflateTileData(kZlibZeros4000, 4000).status, Status::Ok);
    InflateResult result = inflateTileData(kZlibZeros4000, 100);
    EXPECT_EQ(result.status, Status::TooLong);
    // The result may run one byte past the limit of 100, but no further.
    EXPECT_LE(result.bytes.size(), 101u);
}

TEST(InflateTileDataTest, RefusesBrokenStreams) {
    EXPECT_EQ(inflateTileData("", 12).status, Status::Corrupt);
    // The first byte, 0x41, has 1 in its low four bits where a zlib header has 8 for deflate.
    EXPECT_EQ(inflateTileData("ABCDABCDABCD", 12).status, Status::Corrupt);
    // A zlib stream ends in a four-byte checksum. Cutting three bytes leaves the compressed data
    // whole, so this shows that a stream must reach its very end to count as Ok.
    EXPECT_EQ(inflateTileData(kZlibAbcd3.substr(0, kZlibAbcd3.size() - 3), 12).status,
              Status::Corrupt);
    // Bytes after a complete stream have a status of their own, so a caller can tell them from
    // damage inside it.
    EXPECT_EQ(inflateTileData(kZlibAbcd3 + "junk", 12).status, Status::TrailingData);
}

}  // namespace
