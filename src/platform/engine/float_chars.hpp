// Floating-point numbers to and from text the way <charconv> does it: the
// shortest text that reads back as exactly the same number, in fixed or
// scientific form (whichever is shorter, fixed on a tie), and reading with
// no locale, no leading blanks and no plus sign. Replay files depend on that
// exact text. Standard libraries without floating-point charconv (the
// browser toolchain's) get the portable version, which gives the same text.
#pragma once

#include <charconv>

namespace engine {

class FloatChars {
  public:
    static std::to_chars_result toChars(char* first, char* last, float value);
    static std::to_chars_result toChars(char* first, char* last, double value);
    static std::from_chars_result fromChars(const char* first, const char* last, float& value);
    static std::from_chars_result fromChars(const char* first, const char* last, double& value);

    // Built on printf and strtod; used where the standard library has no
    // floating-point charconv, and compared with it by the tests.
    static std::to_chars_result portableToChars(char* first, char* last, float value);
    static std::to_chars_result portableToChars(char* first, char* last, double value);
    static std::from_chars_result portableFromChars(const char* first, const char* last,
                                                    float& value);
    static std::from_chars_result portableFromChars(const char* first, const char* last,
                                                    double& value);
};

}  // namespace engine
