/*
 * Converts between the text of save files and the numbers and entry lists held in them. It keeps
 * no state and reports unusable text through its return values or a problem string. Entries are
 * split and joined unchanged, so callers can rewrite one and leave its neighbours as they were.
 */
#include "core/save_text.hpp"

#include <cstdint>
#include <limits>

namespace velmora {

namespace {

bool isWhiteSpace(char c) {
    // The range from tab to carriage return also takes in line breaks, so "12\n" still parses as
    // 12.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::optional<int> SaveText::parseInt(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulated as a magnitude, so that the most negative value fits too.
    const std::int64_t limit = negative
                                   ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                   : static_cast<std::int64_t>(std::numeric_limits<int>::max());
    // The limit is checked after each digit, so the 64-bit sum cannot overflow however long the
    // text is. "2147483648" fails on its last digit, while "-2147483648" passes.
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int SaveText::parseIntOr(std::string_view text, int fallback, std::string& problem) {
    std::optional<int> value = parseInt(text);
    if (value) {
        return *value;
    }
    // Only the first problem is kept when several values share one string.
    if (problem.empty()) {
        problem = quoted(text) + " is not a whole number of 32 bits";
    }
    return fallback;
}

std::string SaveText::quoted(std::string_view text) {
    constexpr std::size_t kShown = 24;
    std::string shown = "'";
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        // Control characters and bytes outside ASCII become '?', one per byte, which keeps the log
        // message on one line.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        shown += (c >= ' ' && c < 127) ? static_cast<char>(c) : '?';
    }
    if (text.size() > kShown) {
        shown += "...";
    }
    shown += '\'';
    return shown;
}

std::vector<std::string> SaveText::split(std::string_view text) {
    std::vector<std::string> entries;
    for (;;) {
        // Empty entries count: "1;;2" gives "1", "" and "2", and an empty text gives one empty
        // entry, so the result is never an empty list.
        std::size_t at = text.find(kSeparator);
        entries.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return entries;
        }
        text.remove_prefix(at + 1);
    }
}

std::vector<std::string> SaveText::splitDroppingEmpty(std::string_view text) {
    std::vector<std::string> pieces;
    for (std::string& entry : split(text)) {
        if (!entry.empty()) {
            pieces.push_back(std::move(entry));
        }
    }
    return pieces;
}

std::string SaveText::join(const std::vector<std::string>& entries) {
    std::string text;
    // Separators go only between entries, so split gets the same list back, provided it was not
    // empty and no entry contains a separator.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            text += kSeparator;
        }
        text += entries[i];
    }
    return text;
}

}  // namespace velmora
