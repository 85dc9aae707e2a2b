// What a JSON file must keep to before it is parsed: no NUL byte, at most
// 64 levels of nesting, and a bounded memory once parsed; and the bound is
// kept: the parser never takes more than the measure says.
#include "platform/storage/json_limits.hpp"

#include <gtest/gtest.h>
#include <malloc.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
namespace {

std::string nested(int depth, const std::string& inside = "0") {
    return std::string(static_cast<std::size_t>(depth), '[') + inside +
           std::string(static_cast<std::size_t>(depth), ']');
}

std::string listOf(const std::string& entry, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + entry.size() + 2);
    text += '[';
    while (text.size() < bytes) {
        text.append(entry).append(1, ',');
    }
    return text.append(entry).append(1, ']');
}

TEST(JsonLimitsTest, NestingIsHeldToItsLimit) {
    EXPECT_EQ(JsonLimits::problemWith(nested(JsonLimits::kMaxNesting)), "");
    EXPECT_EQ(JsonLimits::problemWith(nested(JsonLimits::kMaxNesting + 1)),
              "is nested deeper than 64 levels");
    EXPECT_EQ(JsonLimits::problemWith(std::string(60 << 20, '[')),
              "is nested deeper than 64 levels");
    // Brackets inside a string are text, not nesting.
    EXPECT_EQ(JsonLimits::problemWith("{\"a\":\"" + std::string(1000, '[') + "\"}"), "");
    EXPECT_EQ(JsonLimits::problemWith("{\"a\\\"[[[\":" + nested(63) + "}"), "");
}

TEST(JsonLimitsTest, ANulByteAnywhereIsRefused) {
    for (const std::string& text : {std::string("{\"1\":0.5}\0more", 14),
                                    std::string("{\"a\":\"x\0y\"}", 11), std::string("\0", 1)}) {
        EXPECT_EQ(JsonLimits::problemWith(text), "holds a NUL byte, which no JSON text holds");
    }
    EXPECT_EQ(JsonLimits::problemWith("{\"a\":\"\\u0000\"}"), "") << "an escaped NUL is text";
}

// A small file may take its fixed budget whatever its shape; a large one
// about three times its size, whichever values it lists.
TEST(JsonLimitsTest, ManySmallValuesInALargeFileAreRefused) {
    EXPECT_EQ(JsonLimits::problemWith(listOf("0", 1 << 20)), "");
    EXPECT_NE(JsonLimits::problemWith(listOf("0", 8 << 20)), "");
    EXPECT_NE(JsonLimits::problemWith(listOf("[]", 8 << 20)), "");
    EXPECT_NE(JsonLimits::problemWith(listOf("{\"a\":1}", 8 << 20)), "");
    // One long string costs about its own size.
    EXPECT_EQ(JsonLimits::problemWith("[\"" + std::string(40 << 20, 'x') + "\"]"), "");
}

// The measure is worth its name only if the parser stays under it.
TEST(JsonLimitsTest, TheParserTakesNoMoreThanTheMeasure) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own books";
#else
    const std::vector<std::string> shapes = {
        listOf("0", 1 << 20),
        listOf("[]", 1 << 20),
        listOf("{}", 1 << 20),
        listOf("{\"a\":1,\"b\":[2]}", 1 << 20),
        listOf("\"a string longer than the small room\"", 1 << 20),
        listOf(nested(60), 1 << 20),
        listOf("{\"key that is long enough to allocate\":\"and a value like it, as well\"}",
               1 << 20),
    };
    for (const std::string& text : shapes) {
        const std::size_t before = ::mallinfo2().uordblks;
        {
            const nlohmann::json parsed = nlohmann::json::parse(text);
            const std::size_t held = ::mallinfo2().uordblks - before;
            EXPECT_LE(held, JsonLimits::parsedBytes(text)) << text.substr(0, 60);
        }
    }
#endif
}

}  // namespace
}  // namespace engine
