#include "platform/engine/float_chars.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

template <class T>
T parseC(const char* text) {
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

std::to_chars_result copyOut(char* first, char* last, std::string_view text) {
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// The decimal digits of `value` (no sign, no trailing zero) and the power of
// ten of the first digit: the fewest digits that read back as `value`. The
// correctly rounded p-digit decimal is the nearest one, so the first p for
// which it reads back is the shortest possible text.
template <class T>
void shortestDigits(T value, std::string& digits, int& exponent) {
    char buffer[64];
    for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        if (parseC<T>(buffer) == value) {
            break;
        }
    }
    // buffer holds "d.ddde+XX" (or "de+XX"), without the sign: value is positive here.
    const char* e = std::strchr(buffer, 'e');
    digits.clear();
    for (const char* c = buffer; c != e; ++c) {
        if (*c != '.') {
            digits += *c;
        }
    }
    exponent = std::atoi(e + 1);
}

std::string scientificText(const std::string& digits, int exponent) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) {
        text += '.';
        text.append(digits, 1);
    }
    text += exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) {
        text += '0';
    }
    text += std::to_string(magnitude);
    return text;
}

// A whole number in fixed form is written out exactly, every digit, as
// printf's %f does (it has as many digits as the rounded form).
template <class T>
std::string fixedText(T value, const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    if (exponent >= count - 1) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
        return buffer;
    }
    return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<std::size_t>(exponent + 1));
}

template <class T>
std::to_chars_result writeShortest(char* first, char* last, T value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        return copyOut(first, last, sign + "nan");
    }
    if (std::isinf(value)) {
        return copyOut(first, last, sign + "inf");
    }
    if (value == 0) {
        return copyOut(first, last, sign + "0");
    }
    std::string digits;
    int exponent = 0;
    shortestDigits(std::fabs(value), digits, exponent);
    std::string fixed = fixedText(std::fabs(value), digits, exponent);
    std::string scientific = scientificText(digits, exponent);
    return copyOut(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWithWord(const char* p, const char* last, std::string_view word) {
    if (static_cast<std::size_t>(last - p) < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = p[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

// Where the number that `first` starts with ends, in charconv's general
// format: [-] digits [. digits] [e [+-] digits], or inf, infinity, nan.
// Returns `first` when no number starts there.
const char* numberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') {
        ++p;
    }
    for (std::string_view word : {"infinity", "inf", "nan"}) {
        if (startsWithWord(p, last, word)) {
            return p + word.size();
        }
    }
    const char* mantissa = p;
    while (p != last && isDigit(*p)) {
        ++p;
    }
    bool anyDigit = p != mantissa;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && isDigit(*p)) {
            ++p;
        }
        anyDigit = anyDigit || p != fraction;
    }
    if (!anyDigit) {
        return first;
    }
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) {
            ++q;
        }
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) {
                ++q;
            }
            p = q;
        }
    }
    return p;
}

template <class T>
std::from_chars_result readNumber(const char* first, const char* last, T& value) {
    const char* end = numberEnd(first, last);
    if (end == first) {
        return {first, std::errc::invalid_argument};
    }
    const std::string text(first, end);
    errno = 0;
    T parsed = parseC<T>(text.c_str());
    // strtod also says ERANGE for a tiny number it can still hold (subnormal);
    // only what became zero or infinity is out of range.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) {
        return {end, std::errc::result_out_of_range};
    }
    value = parsed;
    return {end, std::errc()};
}

}  // namespace

std::to_chars_result FloatChars::portableToChars(char* first, char* last, float value) {
    return writeShortest(first, last, value);
}

std::to_chars_result FloatChars::portableToChars(char* first, char* last, double value) {
    return writeShortest(first, last, value);
}

std::from_chars_result FloatChars::portableFromChars(const char* first, const char* last,
                                                     float& value) {
    return readNumber(first, last, value);
}

std::from_chars_result FloatChars::portableFromChars(const char* first, const char* last,
                                                     double& value) {
    return readNumber(first, last, value);
}

#if defined(__cpp_lib_to_chars)

std::to_chars_result FloatChars::toChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

std::to_chars_result FloatChars::toChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}

std::from_chars_result FloatChars::fromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result FloatChars::fromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

#else

std::to_chars_result FloatChars::toChars(char* first, char* last, float value) {
    return portableToChars(first, last, value);
}

std::to_chars_result FloatChars::toChars(char* first, char* last, double value) {
    return portableToChars(first, last, value);
}

std::from_chars_result FloatChars::fromChars(const char* first, const char* last, float& value) {
    return portableFromChars(first, last, value);
}

std::from_chars_result FloatChars::fromChars(const char* first, const char* last, double& value) {
    return portableFromChars(first, last, value);
}

#endif

}  // namespace engine
