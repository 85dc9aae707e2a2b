// A message sent by name to every component of an object, the way the UI
// tells a button it is hovered ("OnHover" with a bool) or clicked ("OnClick").
#pragma once

#include <string>
#include <variant>

namespace engine {

using MessageValue = std::variant<std::monostate, bool, int, float, std::string>;

inline bool messageBool(const MessageValue& v, bool fallback = false) {
    if (const bool* b = std::get_if<bool>(&v)) {
        return *b;
    }
    return fallback;
}

}  // namespace engine
