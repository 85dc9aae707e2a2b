// Number text: the portable writer and reader give exactly what the standard
// library's charconv gives, so a replay written in a browser reads the same
// on the desktop and back.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/engine/float_chars.hpp"

namespace {

using engine::FloatChars;

// Compares the portable number writer and reader with std::to_chars and std::from_chars, which
// serve as the reference. For writing, a large set of values goes through both writers and the
// texts must be equal. For reading, both readers get the same text and must agree on the error,
// the stopping point and the value. A final round trip uses the portable pair alone. The helpers
// are templates so that float and double share the same checks.
template <class T>
std::string standardText(T value) {
    // The shortest text of a double needs at most 24 characters, so 64 leaves ample room.
    std::array<char, 64> text{};
    auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(ec, std::errc());
    return std::string(text.data(), end);
}

template <class T>
std::string portableText(T value) {
    std::array<char, 64> text{};
    auto [end, ec] = FloatChars::portableToChars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(ec, std::errc());
    // No terminating zero is written, so the returned end pointer alone tells the length.
    return std::string(text.data(), end);
}

template <class T>
std::vector<T> interestingValues() {
    using L = std::numeric_limits<T>;
    // The powers of ten lie around the change of notation: 10000 is as short as 1e+04 and stays
    // plain, while 100000 is longer than 1e+05 and is written that way.
    std::vector<T> values = {
        T(0),         -T(0),         T(1),          T(-1),       T(0.5),   T(640.5),
        T(1280),      T(1) / T(3),   T(2) / T(3),   T(0.1),      T(1e-4),  T(1e-5),
        T(1234.5678), T(10000),      T(100000),     T(123456),   T(1e15),  T(1e16),
        T(1e21),      T(9.5e-3),     L::max(),      L::lowest(), L::min(), L::denorm_min(),
        L::epsilon(), L::infinity(), -L::infinity()};
    // Random bit patterns cover every exponent; a fixed seed keeps the run repeatable.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        T value;
        if constexpr (sizeof(T) == 4) {
            auto bits = static_cast<std::uint32_t>(random());
            std::memcpy(&value, &bits, sizeof value);
        } else {
            std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
        }
        // NaN is left out because it never equals itself, so the round trip could not compare it.
        if (!std::isnan(value)) {
            values.push_back(value);
        }
    }
    // Pointer positions as the replays hold them: a quarter pixel apart.
    for (int i = -40; i <= 5200; ++i) {
        // Runs from -10 to 1300. Quarters are exact in binary, so the division rounds nothing.
        values.push_back(static_cast<T>(i) / T(4));
    }
    return values;
}

template <class T>
void expectSameTextAsTheStandardLibrary() {
    int differences = 0;
    for (T value : interestingValues<T>()) {
        const std::string expected = standardText(value);
        const std::string got = portableText(value);
        // The count goes up only on a mismatch. The first ten are printed, the rest only counted,
        // so a broken writer does not flood the output.
        if (got != expected && ++differences <= 10) {
            ADD_FAILURE() << "value " << expected << " written as " << got;
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(FloatChars, WritesFloatsAsTheStandardLibraryDoes) {
    expectSameTextAsTheStandardLibrary<float>();
}

TEST(FloatChars, WritesDoublesAsTheStandardLibraryDoes) {
    expectSameTextAsTheStandardLibrary<double>();
}

TEST(FloatChars, ATooSmallBufferIsRefusedWithoutWritingPastIt) {
    std::array<char, 4> text{'x', 'x', 'x', 'x'};
    // 1234.5 needs six characters but only three are offered. The fourth element lies just past
    // the end and shows a write beyond it.
    auto [end, ec] = FloatChars::portableToChars(text.data(), text.data() + 3, 1234.5f);
    EXPECT_EQ(ec, std::errc::value_too_large);
    EXPECT_EQ(end, text.data() + 3);
    EXPECT_EQ(text[3], 'x');
}

struct ReadCase {
    std::string_view text;
};

class FloatCharsReading : public ::testing::TestWithParam<ReadCase> {};

template <class T>
void expectSameReading(std::string_view text) {
    // Both start from a number that none of the texts holds, so a reader that reports success
    // without storing a value is caught.
    T expected = T(-7);
    T got = T(-7);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto standard = std::from_chars(first, last, expected);
    auto portable = FloatChars::portableFromChars(first, last, got);
    EXPECT_EQ(portable.ec, standard.ec) << "'" << text << "'";
    // Compares how much was consumed: "12,40" stops after 2 characters, and "1e+" after 1, because
    // an exponent without digits is not part of the number.
    EXPECT_EQ(portable.ptr - first, standard.ptr - first) << "'" << text << "'";
    if (standard.ec == std::errc() && !std::isnan(expected)) {
        EXPECT_EQ(got, expected) << "'" << text << "'";
        // 0 and -0 compare equal, so only the sign bit tells whether "-0" kept its sign.
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << "'" << text << "'";
    }
}

TEST_P(FloatCharsReading, StopsAndFailsWhereTheStandardLibraryDoes) {
    expectSameReading<float>(GetParam().text);
    // The same text can end differently by type: 1e39 is out of range for a float but an ordinary
    // double.
    expectSameReading<double>(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FloatCharsReading,
    ::testing::Values(ReadCase{"0"}, ReadCase{"-0"}, ReadCase{"640.5"}, ReadCase{"0.33333334"},
                      ReadCase{"1e+05"}, ReadCase{"1E-5"}, ReadCase{".5"}, ReadCase{"5."},
                      ReadCase{"-.25"}, ReadCase{"12,40"}, ReadCase{"1e"}, ReadCase{"1e+"},
                      ReadCase{"3.5x"}, ReadCase{"inf"}, ReadCase{"-Infinity"}, ReadCase{"nan"},
                      ReadCase{""}, ReadCase{"-"}, ReadCase{"."}, ReadCase{"+1"}, ReadCase{" 1"},
                      ReadCase{"0x10"}, ReadCase{"abc"}, ReadCase{"00012.50"},
                      ReadCase{"0.000000000000000000000000000001"}, ReadCase{"1e-40"},
                      ReadCase{"0.7e-45"}, ReadCase{"1e39"}, ReadCase{"1e-400"},
                      ReadCase{"-1e400"}));

TEST(FloatChars, WhatIsWrittenReadsBackAsTheSameNumber) {
    for (float value : interestingValues<float>()) {
        std::string text = portableText(value);
        float back = 0.0f;
        auto [end, ec] =
            FloatChars::portableFromChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(ec, std::errc()) << text;
        // The reader must use up the whole text. Stopping early could still give a plausible
        // number.
        EXPECT_EQ(end, text.data() + text.size()) << text;
        // Exact equality, not a tolerance: the shortest text must still single out the one float
        // it came from. Infinities are among the values too.
        EXPECT_EQ(back, value) << text;
    }
}

}  // namespace
