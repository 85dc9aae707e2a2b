#include "platform/storage/json_limits.hpp"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// What holding one parsed piece costs, allowing for the allocator and for
// lists that grow by doubling (while one grows, its old and new room are
// both held): a value in a list, a list or an object of its own, a member of
// an object (a tree node with its key), a string.
constexpr std::size_t kValueBytes = 48;
constexpr std::size_t kContainerBytes = 64;
constexpr std::size_t kMemberBytes = 96;
constexpr std::size_t kStringBytes = 48;
// A string this long leaves the small-string room and takes memory of its own.
constexpr std::size_t kShortString = 15;

struct Shape {
    int deepest = 0;
    bool nul = false;
    std::size_t parsedBytes = 0;
};

Shape shapeOf(std::string_view text) {
    Shape shape;
    int depth = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        switch (c) {
            case '\0':
                shape.nul = true;
                return shape;
            case '"': {
                const std::size_t start = i;
                for (++i; i < n && text[i] != '"'; ++i) {
                    if (text[i] == '\\') {
                        ++i;
                    } else if (text[i] == '\0') {
                        shape.nul = true;
                        return shape;
                    }
                }
                const std::size_t length = i - start;
                shape.parsedBytes += kStringBytes + (length > kShortString ? length + 1 : 0);
                break;
            }
            case '[':
            case '{':
                ++depth;
                shape.deepest = std::max(shape.deepest, depth);
                if (depth > JsonLimits::kMaxNesting) {
                    return shape;  // refused whatever follows
                }
                shape.parsedBytes += kContainerBytes + kValueBytes;
                break;
            case ']':
            case '}':
                --depth;
                break;
            case ',':
                shape.parsedBytes += kValueBytes;
                break;
            case ':':
                shape.parsedBytes += kMemberBytes;
                break;
            default:
                break;
        }
    }
    return shape;
}

}  // namespace

std::string JsonLimits::problemWith(std::string_view text) {
    const Shape shape = shapeOf(text);
    if (shape.nul) {
        return "holds a NUL byte, which no JSON text holds";
    }
    if (shape.deepest > kMaxNesting) {
        return "is nested deeper than " + std::to_string(kMaxNesting) + " levels";
    }
    const std::size_t budget = std::max(kMinMemoryBudget, 3 * text.size());
    if (shape.parsedBytes > budget) {
        return "holds too many values to read (about " + std::to_string(shape.parsedBytes >> 20) +
               " MiB once read, at most " + std::to_string(budget >> 20) + " MiB)";
    }
    return {};
}

std::size_t JsonLimits::parsedBytes(std::string_view text) {
    return shapeOf(text).parsedBytes;
}

}  // namespace engine
