/*
 * Turns the JSON text of a map into a TiledMap, or throws a TiledError naming the file, the thing
 * and the field. Small readers check a value's presence, kind and range before it is used, and a
 * parser object drives them in a fixed order: header, properties, tilesets, layers, object
 * references. The order matters, because gids are looked up in tilesets already read and
 * references need the ids of all objects. External tilesets are read from disk on the way, after
 * their paths are checked. The header-only entry leaves tilesets and layers out but shares the
 * header and property code.
 */
#include "platform/tiled/tiled_map_loader.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/storage/json_limits.hpp"
#include "platform/storage/storage.hpp"
#include "platform/tiled/map_relative_path.hpp"
#include "platform/tiled/tile_data_codec.hpp"
#include "platform/tiled/tiled_error.hpp"

namespace engine {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Limits that keep a broken or hostile file from filling memory or the stack;
// the game's levels stay far below them.
constexpr std::int64_t kMaxMapSide = 1 << 16;
// 4194304 tiles. The side limit alone would let far more through: 65536 x 64 is just accepted,
// 65536 x 65 is not.
constexpr std::int64_t kMaxMapTiles = 1 << 22;
constexpr std::int64_t kMaxTileSize = 1 << 16;
// The largest id that the four flag bits leave room for, 28 bits or 268435455. It fits an int, so
// an id checked against it can be cast.
constexpr std::int64_t kMaxGid = 0x0FFFFFFF;
// A gid as the file writes it, flags included, may use all 32 bits. The constant is 64 bits wide
// so that range checks compare it without wrapping.
constexpr std::int64_t kMaxWritten = 0xFFFFFFFF;
constexpr std::int64_t kMaxInt = std::numeric_limits<int>::max();
constexpr std::int64_t kMinInt = std::numeric_limits<int>::min();
// Bounds the recursion between readLayers and readLayer, which goes one step deeper for each
// nested group.
constexpr int kMaxGroupDepth = 16;
// Bounds the recursion between setPropertyValue and readClassMembers in the same way.
constexpr int kMaxClassDepth = 16;
// Applies to the map file and to each external tileset separately. readWholeFile spells the figure
// out in its message, so the two must be changed together.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
// Counts a map sets by listing things: each list is checked before it is read.
constexpr std::size_t kMaxLayers = 1024;
constexpr std::size_t kMaxObjectsPerLayer = 1 << 16;
constexpr std::size_t kMaxPointsPerPath = 1 << 12;
constexpr std::size_t kMaxProperties = 1024;
constexpr std::size_t kMaxTilesets = 256;
constexpr std::size_t kMaxTileEntries = 1 << 16;

// Where the parser is, for error lines: the file and what in it.
struct Where {
    // A view, not a copy: the name behind it must outlive every Where made from it.
    std::string_view file;
    // Starts as a position such as "layer #3" and is replaced by an id and name once those are
    // read, so that an early error still says where it is. Left empty, the error line names the
    // file alone.
    std::string owner;

    // Callers rely on this never returning: the code after a check uses the value as checked, and
    // functions such as inferredType end on this call without returning anything.
    [[noreturn]] void fail(std::string_view message) const {
        throw TiledError::at(file, owner, message);
    }
};

std::string field(std::string_view key) {
    return "field \"" + std::string(key) + "\"";
}

// Text from the file inside an error line: quoted, and cut short when long.
std::string quote(std::string_view text) {
    // Counted in bytes: a text of 60 is shown whole, while one of 61 is cut to its first 60 and
    // given the dots.
    constexpr std::size_t kShown = 60;
    if (text.size() > kShown) {
        return "\"" + std::string(text.substr(0, kShown)) + "...\"";
    }
    return "\"" + std::string(text) + "\"";
}

// A path the game was given, quoted whole: cut short, it would not say which file.
std::string quotePath(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

std::string numberText(double value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 16.5 stays "16.5", 1234567.5
    // becomes "1.23457e+06". The buffer is ample for the longest such text.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// What a JSON value is, in the words of the error lines.
std::string kindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "bool";
        // The JSON library stores whole numbers without a minus sign as unsigned and the others as
        // signed. That difference means nothing to someone fixing a map, so both are called int.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "int";
        case Json::value_t::number_float:
            return "float";
        case Json::value_t::string:
            return "string";
        case Json::value_t::array:
            return "array";
        case Json::value_t::object:
            return "object";
        case Json::value_t::binary:
        case Json::value_t::discarded:
            break;
    }
    return "unknown";
}

// Null means that the key is absent. A key written with the value null gives a pointer to a JSON
// null instead, which the type checks refuse, so "width": null is reported as the wrong kind and
// not as missing. The pointer looks into `object` and lasts only as long as it does.
const Json* member(const Json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The reference points into `object`, so the parsed document must stay alive while the result is
// in use.
const Json& required(const Json& object, std::string_view key, const Where& where) {
    const Json* value = member(object, key);
    if (value == nullptr) {
        where.fail(field(key) + " is missing");
    }
    return *value;
}

// A whole number within [min, max]; `label` names it in error lines.
std::int64_t integerIn(const Json& value, std::int64_t min, std::int64_t max, const Where& where,
                       const std::string& label) {
    // Does not return, because fail throws. `below` picks which of the two limits the message
    // names.
    auto outOfRange = [&](const std::string& shown, bool below) {
        where.fail(label +
                   (below ? " must be at least " + std::to_string(min)
                          : " must be at most " + std::to_string(max)) +
                   ", got " + shown);
    };
    // Asked before is_number_integer, which is true for unsigned values too: one above the signed
    // 64-bit range would turn negative if it were read as signed.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        // Compared as unsigned, so `max` must not be negative. A number that passes also fits a
        // signed 64-bit value, which makes the casts below exact.
        if (number > static_cast<std::uint64_t>(max)) {
            outOfRange(std::to_string(number), false);
        }
        if (static_cast<std::int64_t>(number) < min) {
            outOfRange(std::to_string(number), true);
        }
        return static_cast<std::int64_t>(number);
    }
    // Whole numbers written with a minus sign arrive here.
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number < min || number > max) {
            outOfRange(std::to_string(number), number < min);
        }
        return number;
    }
    if (!value.is_number_float()) {
        where.fail(label + " must be int, got " + kindOf(value));
    }
    // Some writers put whole numbers as 16.0; that is still a whole number.
    double number = value.get<double>();
    // Infinity equals its own floor, so it needs a test of its own. 16.0 goes on, 16.5 is refused.
    if (!std::isfinite(number) || number != std::floor(number)) {
        where.fail(label + " must be int, got " + numberText(number));
    }
    // The range is checked before the cast because converting a double outside the target type's
    // range is undefined.
    if (number < static_cast<double>(min) || number > static_cast<double>(max)) {
        outOfRange(numberText(number), number < static_cast<double>(min));
    }
    return static_cast<std::int64_t>(number);
}

// Every number of a map ends up in a float, so one that a float cannot hold
// is refused here rather than turned into infinity later.
double finiteNumber(const Json& value, const Where& where, const std::string& label) {
    if (!value.is_number()) {
        where.fail(label + " must be a number, got " + kindOf(value));
    }
    double number = value.get<double>();
    if (!std::isfinite(number)) {
        where.fail(label + " must be a finite number");
    }
    // The sign is dropped so that one comparison covers both ends: 1e39 and -1e39 are both
    // refused.
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        where.fail(label + " is beyond what a float holds, got " + numberText(number));
    }
    return number;
}

// A list from the file that may hold at most `max` entries.
void requireAtMost(const Json& list, std::size_t max, const Where& where,
                   const std::string& label) {
    // `max` itself is still allowed. For a JSON object size() counts its members, which is how
    // class values are held to the same limit.
    if (list.size() > max) {
        where.fail(label + " holds " + std::to_string(list.size()) + " entries, at most " +
                   std::to_string(max) + " are supported");
    }
}

// Checks one member's range and narrows it to int. `min` and `max` must lie within int, or the
// cast could change a number that passed the check. The fallback stands in for an absent key only
// and is not checked itself; without one the key is required.
int readInt(const Json& object, std::string_view key, const Where& where, std::int64_t min,
            std::int64_t max, std::optional<int> fallback = std::nullopt) {
    const Json* value = member(object, key);
    if (value == nullptr && fallback) {
        return *fallback;
    }
    if (value == nullptr) {
        where.fail(field(key) + " is missing");
    }
    return static_cast<int>(integerIn(*value, min, max, where, field(key)));
}

// Both limits are inclusive, and the optional arguments come in the order fallback, min, max. A
// call ending in 0.0, 0.0 therefore means 0 when the key is absent and at least 0 when it is
// there.
double readNumber(const Json& object, std::string_view key, const Where& where,
                  std::optional<double> fallback = std::nullopt,
                  std::optional<double> min = std::nullopt,
                  std::optional<double> max = std::nullopt) {
    const Json* value = member(object, key);
    if (value == nullptr && fallback) {
        return *fallback;
    }
    if (value == nullptr) {
        where.fail(field(key) + " is missing");
    }
    double number = finiteNumber(*value, where, field(key));
    if (min && number < *min) {
        where.fail(field(key) + " must be at least " + numberText(*min) + ", got " +
                   numberText(number));
    }
    if (max && number > *max) {
        where.fail(field(key) + " must be at most " + numberText(*max) + ", got " +
                   numberText(number));
    }
    return number;
}

// Takes JSON true and false alone: 1 or "true" is an error, not a truth value. Only an absent key
// gives the fallback.
bool readBool(const Json& object, std::string_view key, const Where& where, bool fallback) {
    const Json* value = member(object, key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        where.fail(field(key) + " must be bool, got " + kindOf(*value));
    }
    return value->get<bool>();
}

// Keeps an absent key (nothing) apart from an empty string, a difference that readTypeOrClass and
// the tileset "source" depend on. A value of another kind throws instead of counting as absent.
std::optional<std::string> readOptionalString(const Json& object, std::string_view key,
                                              const Where& where) {
    const Json* value = member(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        where.fail(field(key) + " must be string, got " + kindOf(*value));
    }
    return value->get<std::string>();
}

std::string readString(const Json& object, std::string_view key, const Where& where,
                       std::optional<std::string_view> fallback = std::nullopt) {
    std::optional<std::string> value = readOptionalString(object, key, where);
    // Only an absent key calls up the fallback; an empty string in the file is returned as it
    // stands.
    if (!value && fallback) {
        return std::string(*fallback);
    }
    if (!value) {
        where.fail(field(key) + " is missing");
    }
    return *value;
}

// Returns its argument so that a check and a binding fit in one statement. The reference is no
// longer-lived than the value passed in.
const Json& requireObject(const Json& value, const Where& where, std::string_view what) {
    if (!value.is_object()) {
        where.fail(std::string(what) + " must be a JSON object, got " + kindOf(value));
    }
    return value;
}

// For lists that must be there. Those that may be absent (properties, tilesets, tiles) are looked
// up with member, and their absence reads as an empty list.
const Json& readArray(const Json& object, std::string_view key, const Where& where) {
    const Json& value = required(object, key, where);
    if (!value.is_array()) {
        where.fail(field(key) + " must be an array, got " + kindOf(value));
    }
    return value;
}

// Tiled 1.9 writes an object's or tile's type as "class", 1.8 and 1.10 as
// "type"; a file with both must mean one thing.
std::string readTypeOrClass(const Json& object, const Where& where) {
    std::optional<std::string> type = readOptionalString(object, "type", where);
    std::optional<std::string> cls = readOptionalString(object, "class", where);
    // An empty string counts as written: "type" as "" beside "class" as "door" is a disagreement,
    // while two equal values pass.
    if (type && cls && *type != *cls) {
        where.fail("fields \"type\" (" + quote(*type) + ") and \"class\" (" + quote(*cls) +
                   ") disagree");
    }
    return type ? *type : cls.value_or("");
}

std::string withoutJsonPrefix(const char* what) {
    // nlohmann's messages start with "[json.exception.parse_error.101] ".
    std::string text = what;
    if (!text.empty() && text.front() == '[') {
        std::size_t end = text.find("] ");
        if (end != std::string::npos) {
            text.erase(0, end + 2);
        }
    }
    return text;
}

Json parseJson(std::string_view text, const Where& where) {
    // Asked before the parser sees the text, so that a text over the limits is never built into
    // JSON values. An empty answer means that there is no objection.
    if (std::string problem = JsonLimits::problemWith(text); !problem.empty()) {
        where.fail("the file " + problem);
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        where.fail("not valid JSON: " + withoutJsonPrefix(e.what()));
    }
}

// --- the header alone: the top-level members but the layers and tilesets

std::size_t skipSpace(std::string_view text, std::size_t at) {
    // Gives text.size() when only space is left, so callers test the result before reading there.
    // The cast is needed because isspace is undefined for negative values other than EOF, which
    // plain chars above 127 may be.
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) {
        ++at;
    }
    return at;
}

// Past the string that starts at `at` (a quote), or npos when it never ends.
std::size_t skipString(std::string_view text, std::size_t at) {
    for (++at; at < text.size(); ++at) {
        // Steps over the escaped character unseen, so that a quote after a backslash does not end
        // the string. A backslash as the last byte moves past the end of the text, and the result
        // is npos.
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at + 1;
        }
    }
    return std::string_view::npos;
}

// Past the value that starts at `at`, without reading it: brackets are
// counted and strings stepped over. npos when the text ends first.
std::size_t skipValue(std::string_view text, std::size_t at) {
    // One count serves both kinds of bracket, since the aim is only to find where the value ends;
    // the values that are kept go through the real parser afterwards. For [1,{"a":2}] the depth
    // runs 1, 2, 1, 0, and the comma inside is passed over because the depth is not 0 there.
    int depth = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            at = skipString(text, at);
            if (at == std::string_view::npos) {
                return at;
            }
        } else if (c == '{' || c == '[') {
            ++depth;
            ++at;
        } else if (c == '}' || c == ']') {
            if (depth == 0) {
                return at;  // the end of the object around the value
            }
            --depth;
            ++at;
        } else if (c == ',' && depth == 0) {
            // A number, true, false or null has no closing character, so it runs up to the comma,
            // taking any space before the comma along.
            return at;
        } else {
            ++at;
        }
        // `c` still holds the character this round began with. A string or a closing bracket that
        // leaves the depth at 0 completes the value, so the end is known without looking for a
        // comma.
        if (depth == 0 && (c == '"' || c == '}' || c == ']')) {
            return at;
        }
    }
    // The text ran out. A bare number may end there, an open bracket may not.
    return depth == 0 ? at : std::string_view::npos;
}

// The map's top-level object with its "layers" and "tilesets" left out, as
// text; nothing when the text is not shaped as expected (the full parse then
// says what is wrong).
std::optional<std::string> withoutLayers(std::string_view text) {
    std::size_t at = skipSpace(text, 0);
    if (at >= text.size() || text[at] != '{') {
        return std::nullopt;
    }
    // Members are copied as they are written, so {"width":2,"layers":[],"height":3} becomes
    // {"width":2,"height":3}.
    std::string kept = "{";
    ++at;
    for (;;) {
        at = skipSpace(text, at);
        if (at < text.size() && text[at] == '}') {
            kept += '}';
            return kept;
        }
        if (at >= text.size() || text[at] != '"') {
            return std::nullopt;
        }
        const std::size_t keyStart = at;
        at = skipString(text, at);
        if (at == std::string_view::npos) {
            return std::nullopt;
        }
        // The key keeps its quotes, since skipString steps past the closing one. That is why the
        // comparison below has quotes in it and the key can be copied unchanged.
        const std::string_view key = text.substr(keyStart, at - keyStart);
        at = skipSpace(text, at);
        if (at >= text.size() || text[at] != ':') {
            return std::nullopt;
        }
        const std::size_t valueStart = skipSpace(text, at + 1);
        at = skipValue(text, valueStart);
        // A value must be followed by a comma or a closing brace, so one that reaches the end of
        // the text means that the object was never closed.
        if (at == std::string_view::npos || at >= text.size()) {
            return std::nullopt;
        }
        // Sees top-level keys only: a "layers" deeper in another value was passed over together
        // with that value.
        if (key != "\"layers\"" && key != "\"tilesets\"") {
            // Longer than the opening brace means that a member is already kept, so a comma is
            // due. Testing `kept` rather than the position in the file avoids a stray comma when
            // "layers" comes first.
            if (kept.size() > 1) {
                kept += ',';
            }
            kept.append(key).append(":").append(text.substr(valueStart, at - valueStart));
        }
        at = skipSpace(text, at);
        if (at < text.size() && text[at] == ',') {
            ++at;
        }
    }
}

Json parseMapHeader(std::string_view text, const Where& where) {
    if (std::string problem = JsonLimits::problemWith(text); !problem.empty()) {
        where.fail("the file " + problem);
    }
    // The two lists are cut out as text, so their contents never become JSON values. When the cut
    // or the parse of the remainder fails, the full parse runs instead, and the positions in its
    // error then refer to the real file.
    if (std::optional<std::string> header = withoutLayers(text)) {
        try {
            return Json::parse(*header);
        } catch (const Json::exception&) {
            // Read it whole below, for the parser's own account of what is wrong.
        }
    }
    return parseJson(text, where);
}

// A file's text, or why it cannot be had.
struct FileText {
    // Exactly one of the two is filled. An empty file gives an empty text, which is not the same
    // as no text.
    std::optional<std::string> text;
    std::string problem;
};

// Only a regular file is read, and no more than kMaxFileBytes of it: a pipe
// or a device in the map's folder neither stalls the game nor fills its memory.
FileText readWholeFile(const fs::path& path) {
    // Covers the outcomes that are not told apart here: nothing returned, for a file over the
    // limit, and an exception with any other wording than the one recognised below.
    constexpr const char* kUnreadable = "missing, unreadable or over 64 MiB";
    try {
        FileText file;
        file.text = Storage::readAllText(path.string(), kMaxFileBytes);
        if (!file.text) {
            file.problem = kUnreadable;
        }
        return file;
    } catch (const std::exception& e) {
        const std::string what = e.what();
        // "cannot read <path>: a named pipe, not a regular file": the folder is left out.
        const std::size_t kind = what.find(": a ");
        if (what.starts_with("cannot read ") && kind != std::string::npos &&
            what.ends_with("not a regular file")) {
            // Skips the colon and the space, leaving "a named pipe, not a regular file". If
            // Storage words its message differently, the general text below is used, so a change
            // there loses detail but breaks nothing.
            return {std::nullopt, what.substr(kind + 2)};
        }
        return {std::nullopt, kUnreadable};
    }
}

std::string lowercase(std::string text) {
    // Works byte by byte, which is enough to recognise an extension such as ".TSX". The lambda
    // takes unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// What a group layer hands down to the layers inside it.
struct GroupState {
    // The defaults below are neutral, factors of 1 and offsets of 0, so the top-level call with
    // GroupState{} leaves a layer's own values as written. readCommon fills this struct by
    // position, so the order of the members must match it.
    std::string path;
    bool visible = true;
    double opacity = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double parallaxX = 1.0;
    double parallaxY = 1.0;
};

// Builds one map and then gives it away: both entry points move the map out, and neither clears
// the object ids or the layer count, so a parser is good for a single call. It keeps the file name
// as a view, so the string behind that must outlive it.
class MapParser {
  public:
    MapParser(const fs::path& baseDir, std::string_view file) : fileName(file) {
        map.fileName = std::string(file);
        // Set before any parsing, because tileset and image paths are checked against this folder
        // on the way.
        map.directory = baseDir;
    }

    TiledMap parse(std::string_view text) {
        // No owner yet: an error in the JSON itself concerns the file, later ones concern the map.
        Where where{fileName, ""};
        Json root = parseJson(text, where);
        where.owner = "map";
        requireObject(root, where, "the file");
        readHeader(root, where);
        map.properties = readProperties(root, where);
        // Must come before the layers, which look up every tile's gid in the finished tileset
        // list.
        readTilesets(root, where);
        readLayers(readArray(root, "layers", where), GroupState{}, 0);
        // Comes last because a property may point at an object in a later layer, whose id is not
        // known any earlier.
        checkObjectReferences();
        return std::move(map);
    }

    // Gives a map whose tilesets and layers are empty. Properties that point at objects keep their
    // ids unchecked here, since no object has been read to compare them with.
    TiledMap parseHeader(std::string_view text) {
        Where where{fileName, ""};
        Json root = parseMapHeader(text, where);
        where.owner = "map";
        requireObject(root, where, "the file");
        readHeader(root, where);
        map.properties = readProperties(root, where);
        return std::move(map);
    }

  private:
    void readHeader(const Json& root, const Where& where) {
        // A file without "type" is accepted. Only a wrong one is refused, such as a tileset file
        // given as a map.
        if (auto type = readOptionalString(root, "type", where); type && *type != "map") {
            where.fail(field("type") + " is " + quote(*type) + ", expected \"map\"");
        }
        std::string orientation = readString(root, "orientation", where);
        if (orientation != "orthogonal") {
            where.fail(field("orientation") + " is " + quote(orientation) +
                       "; only orthogonal maps are supported");
        }
        if (readBool(root, "infinite", where, false)) {
            where.fail(
                "the map is infinite; only fixed-size maps are supported (untick \"Infinite\" in "
                "the map's properties)");
        }
        map.width = readInt(root, "width", where, 1, kMaxMapSide);
        map.height = readInt(root, "height", where, 1, kMaxMapSide);
        map.tileWidth = readInt(root, "tilewidth", where, 1, kMaxTileSize);
        map.tileHeight = readInt(root, "tileheight", where, 1, kMaxTileSize);
        // Widened before multiplying: two sides of 65536 make 4294967296, which a 32-bit int
        // cannot hold.
        std::int64_t tiles = std::int64_t{map.width} * map.height;
        if (tiles > kMaxMapTiles) {
            where.fail("the map has " + std::to_string(tiles) + " tiles, at most " +
                       std::to_string(kMaxMapTiles) + " are supported");
        }
        map.className = readString(root, "class", where, "");
        // An absent colour leaves backgroundColor empty, while a text that is there but cannot be
        // parsed is an error. An empty backgroundColor therefore always means that the map set
        // none.
        if (auto colour = readOptionalString(root, "backgroundcolor", where)) {
            map.backgroundColor = TiledColor::parse(*colour);
            if (!map.backgroundColor) {
                where.fail(field("backgroundcolor") +
                           " must be a color \"#RRGGBB\" or \"#AARRGGBB\", got " + quote(*colour));
            }
        }
    }

    // ---- properties

    std::vector<TiledProperty> readProperties(const Json& owner, const Where& where) {
        std::vector<TiledProperty> properties;
        const Json* list = member(owner, "properties");
        // Tiled things without properties simply have no such key, so absence is an empty list and
        // not an error.
        if (list == nullptr) {
            return properties;
        }
        if (!list->is_array()) {
            where.fail(field("properties") +
                       " must be an array (as Tiled 1.2 and later write it), got " + kindOf(*list));
        }
        requireAtMost(*list, kMaxProperties, where, field("properties"));
        for (std::size_t i = 0; i < list->size(); ++i) {
            TiledProperty property = readProperty((*list)[i], where, i);
            // Names are unique within one owner, so looking one up has a single answer. The search
            // covers only the properties read so far, which is why it runs before the new one is
            // added.
            if (findTiledProperty(properties, property.name) != nullptr) {
                where.fail("property " + quote(property.name) + " appears twice");
            }
            properties.push_back(std::move(property));
        }
        return properties;
    }

    // Reads the name first, because every later error line is labelled with it, then the type,
    // because it decides how the value is read. Until the name is known, an error gives the
    // position, counted from 1.
    TiledProperty readProperty(const Json& entry, const Where& where, std::size_t index) {
        requireObject(entry, where, "property #" + std::to_string(index + 1));
        TiledProperty property;
        const Json* name = member(entry, "name");
        // The order of the tests matters: the text is only borrowed as a string once the value is
        // known to be one.
        if (name == nullptr || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            where.fail("property #" + std::to_string(index + 1) + " has no name");
        }
        property.name = name->get<std::string>();
        std::string label = "property " + quote(property.name);
        // A property that gives no "type" is read as a string.
        std::string typeName = "string";
        if (const Json* type = member(entry, "type")) {
            if (!type->is_string()) {
                where.fail(label + ": " + field("type") + " must be string, got " + kindOf(*type));
            }
            typeName = type->get<std::string>();
        }
        // Kept as text for whoever uses the map; it has no influence on how the value is read
        // here.
        if (const Json* custom = member(entry, "propertytype")) {
            if (!custom->is_string()) {
                where.fail(label + ": " + field("propertytype") + " must be string, got " +
                           kindOf(*custom));
            }
            property.propertyType = custom->get<std::string>();
        }
        const Json* value = member(entry, "value");
        if (value == nullptr) {
            where.fail(label + " has no value");
        }
        setPropertyValue(property, typeName, *value, where, label, 0);
        return property;
    }

    // Sets property.type and the matching alternative of property.value together. The two must
    // stay in step: checkReferences, for one, takes the int out without asking once the type is
    // Object. A class value comes back here for each of its members, through readClassMembers.
    // `label` is the whole name used in error lines, quotes included.
    void setPropertyValue(TiledProperty& property, const std::string& typeName, const Json& value,
                          const Where& where, const std::string& label, int depth) {
        // Does not return, because fail throws; the assignments after each check rely on that.
        auto mustBe = [&](std::string_view wanted) {
            where.fail(label + " must be " + std::string(wanted) + ", got " + kindOf(value));
        };
        if (typeName == "string" || typeName == "file") {
            property.type =
                typeName == "string" ? TiledPropertyType::String : TiledPropertyType::File;
            if (!value.is_string()) {
                mustBe(typeName);
            }
            property.value = value.get<std::string>();
        } else if (typeName == "int") {
            property.type = TiledPropertyType::Int;
            property.value = static_cast<int>(integerIn(value, kMinInt, kMaxInt, where, label));
        } else if (typeName == "float") {
            property.type = TiledPropertyType::Float;
            if (!value.is_number()) {
                mustBe("float");
            }
            // A whole number is fine for a float property: 3 is stored as 3.0.
            property.value = finiteNumber(value, where, label);
        } else if (typeName == "bool") {
            property.type = TiledPropertyType::Bool;
            if (!value.is_boolean()) {
                mustBe("bool");
            }
            property.value = value.get<bool>();
        } else if (typeName == "color") {
            property.type = TiledPropertyType::Color;
            setColour(property, value, where, label);
        } else if (typeName == "object") {
            property.type = TiledPropertyType::Object;
            // Tested ahead of integerIn so that the message asks for an object id rather than an
            // int.
            if (!value.is_number()) {
                mustBe("an object id");
            }
            // 0 is allowed and stands for no object. Whether another id exists cannot be known
            // yet, so checkObjectReferences looks at it after the last layer.
            property.value = static_cast<int>(integerIn(value, 0, kMaxInt, where, label));
        } else if (typeName == "class") {
            property.type = TiledPropertyType::Class;
            if (!value.is_object()) {
                mustBe("an object of members");
            }
            property.value = readClassMembers(value, where, label, depth + 1);
        } else {
            where.fail(label + " has unknown type " + quote(typeName));
        }
    }

    void setColour(TiledProperty& property, const Json& value, const Where& where,
                   const std::string& label) {
        if (!value.is_string()) {
            where.fail(label + " must be color, got " + kindOf(value));
        }
        const std::string& text = value.get_ref<const std::string&>();
        // Tiled writes "" for a colour property that was never set.
        if (text.empty()) {
            // The type says Color while the value is empty, so code that reads colour properties
            // must allow for a missing one.
            property.value = std::monostate{};
            return;
        }
        std::optional<TiledColor> colour = TiledColor::parse(text);
        if (!colour) {
            where.fail(label + " must be a color \"#RRGGBB\" or \"#AARRGGBB\", got " + quote(text));
        }
        property.value = *colour;
    }

    TiledClassValue readClassMembers(const Json& value, const Where& where,
                                     const std::string& label, int depth) {
        // The outermost class arrives with depth 1, so 16 levels are read and the 17th is refused
        // before its members are touched.
        if (depth > kMaxClassDepth) {
            where.fail(label + " nests classes more than " + std::to_string(kMaxClassDepth) +
                       " deep");
        }
        requireAtMost(value, kMaxProperties, where, label);
        TiledClassValue members;
        for (const auto& [name, memberValue] : value.items()) {
            TiledProperty memberProperty;
            memberProperty.name = name;
            // Takes the closing quote off the label and puts it back behind the member's name:
            // property "stone" with member "speed" becomes property "stone.speed". This needs
            // every label passed in to end in a quote.
            std::string memberLabel = label.substr(0, label.size() - 1) + "." + name + "\"";
            // The depth is passed on unchanged; setPropertyValue adds the one when the member
            // turns out to be a class itself.
            setPropertyValue(memberProperty, inferredType(memberValue, where, memberLabel),
                             memberValue, where, memberLabel, depth);
            members.members.push_back(std::move(memberProperty));
        }
        return members;
    }

    // The map file does not say a class member's type; its JSON value does.
    static std::string inferredType(const Json& value, const Where& where,
                                    const std::string& label) {
        // A colour or file member comes out as a string and an object reference as an int, since
        // the value is all there is to go by. Null and arrays match nothing and are refused at the
        // end.
        if (value.is_string()) {
            return "string";
        }
        if (value.is_boolean()) {
            return "bool";
        }
        // The way the number is written decides: 2 makes an int member, 2.0 a float one.
        if (value.is_number_integer()) {
            return "int";
        }
        if (value.is_number_float()) {
            return "float";
        }
        if (value.is_object()) {
            return "class";
        }
        where.fail(label + " is " + kindOf(value) + ", which no property type holds");
    }

    // ---- tilesets

    void readTilesets(const Json& root, const Where& where) {
        const Json* list = member(root, "tilesets");
        if (list == nullptr) {
            return;
        }
        if (!list->is_array()) {
            where.fail(field("tilesets") + " must be an array, got " + kindOf(*list));
        }
        requireAtMost(*list, kMaxTilesets, where, field("tilesets"));
        for (std::size_t i = 0; i < list->size(); ++i) {
            TiledTileset tileset = readTilesetEntry((*list)[i], i);
            // Compares the tileset with the last one in the list, so it must run before this one
            // is added. A file that lists its tilesets out of order is refused here, which is what
            // keeps the list ascending without a sort.
            checkGidRange(tileset);
            map.tilesets.push_back(std::move(tileset));
        }
    }

    // An entry either holds the whole tileset or names an external file in "source". In both cases
    // firstgid is taken from the map's entry, because it says where this map places the tileset;
    // the rest comes from whichever holds the body.
    TiledTileset readTilesetEntry(const Json& entry, std::size_t index) {
        Where where{fileName, "tileset #" + std::to_string(index + 1)};
        requireObject(entry, where, "the entry");
        TiledTileset tileset;
        std::optional<std::string> source = readOptionalString(entry, "source", where);
        if (source) {
            where.owner = "tileset " + quote(*source);
        } else if (auto name = readOptionalString(entry, "name", where)) {
            where.owner = "tileset " + quote(*name);
        }
        tileset.firstGid = readInt(entry, "firstgid", where, 1, kMaxGid);
        if (!source) {
            // The empty folder means that the image paths of an embedded tileset start from the
            // map's own folder.
            readTilesetBody(entry, where, fs::path(), tileset);
            return tileset;
        }
        tileset.source = *source;
        // Checked before the file is read, so a name that leads out of the map's folder is refused
        // without reading what it points at. The result is relative to that folder, hence the join
        // with map.directory below.
        fs::path path = resolve(fs::path(), *source, where, field("source"));
        if (lowercase(path.extension().string()) == ".tsx") {
            where.fail(
                "XML tilesets (.tsx) are not supported; export the tileset as JSON (.tsj) in "
                "Tiled");
        }
        FileText file = readWholeFile(map.directory / path);
        if (!file.text) {
            // Named as the map names it: the folder the game runs from is nobody's business.
            where.fail("cannot read the tileset file " + quote(path.generic_string()) + " (" +
                       file.problem + ")");
        }
        // Errors inside the tileset file still carry the map's name as the file, with the
        // tileset's source as the owner.
        Json body = parseJson(*file.text, where);
        requireObject(body, where, "the tileset file");
        if (auto type = readOptionalString(body, "type", where); type && *type != "tileset") {
            where.fail(field("type") + " is " + quote(*type) + ", expected \"tileset\"");
        }
        // Image paths in an external tileset start from that file's folder: "sets/a.tsj" naming
        // "a.png" gives "sets/a.png", and naming "../a.png" gives "a.png".
        readTilesetBody(body, where, path.parent_path(), tileset);
        return tileset;
    }

    // Serves embedded and external tilesets alike. `fromDir` is the folder of the file that holds
    // `body`, itself relative to the map's folder.
    void readTilesetBody(const Json& body, const Where& where, const fs::path& fromDir,
                         TiledTileset& tileset) {
        tileset.name = readString(body, "name", where, "");
        tileset.className = readString(body, "class", where, "");
        tileset.tileWidth = readInt(body, "tilewidth", where, 1, kMaxTileSize);
        tileset.tileHeight = readInt(body, "tileheight", where, 1, kMaxTileSize);
        tileset.tileCount = readInt(body, "tilecount", where, 0, kMaxGid);
        // 0 is let through for the tile count and the columns, so code that divides by the columns
        // has to allow for it.
        tileset.columns = readInt(body, "columns", where, 0, kMaxGid);
        tileset.margin = readInt(body, "margin", where, 0, kMaxTileSize, 0);
        tileset.spacing = readInt(body, "spacing", where, 0, kMaxTileSize, 0);
        tileset.image = readString(body, "image", where, "");
        // The image's size is required only when there is an image. Without one the path stays
        // empty and the sizes keep their defaults.
        if (!tileset.image.empty()) {
            tileset.imagePath = resolve(fromDir, tileset.image, where, field("image"));
            tileset.imageWidth = readInt(body, "imagewidth", where, 1, kMaxInt);
            tileset.imageHeight = readInt(body, "imageheight", where, 1, kMaxInt);
        }
        tileset.properties = readProperties(body, where);
        // Runs after the image and the tile count are set, because the range check on tile ids
        // depends on both.
        readTiles(body, where, fromDir, tileset);
    }

    void readTiles(const Json& body, const Where& where, const fs::path& fromDir,
                   TiledTileset& tileset) {
        const Json* list = member(body, "tiles");
        if (list == nullptr) {
            return;
        }
        if (!list->is_array()) {
            where.fail(field("tiles") + " must be an array, got " + kindOf(*list));
        }
        requireAtMost(*list, kMaxTileEntries, where, field("tiles"));
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            // Each tile gets a Where of its own, built from the tileset's, which stays unchanged
            // for the error after the loop. It counts by position until the id is known.
            Where inTile{fileName, where.owner + " tile #" + std::to_string(i + 1)};
            requireObject(entry, inTile, "the entry");
            TiledTile tile;
            tile.id = readInt(entry, "id", inTile, 0, kMaxGid);
            inTile.owner = where.owner + " tile " + std::to_string(tile.id);
            // In a tileset cut from one image the ids run from 0 to the count less one: with 4
            // tiles, id 4 is refused. A tileset made of separate images may have gaps in its ids,
            // so an id there can lie above the count.
            if (!tileset.image.empty() && tile.id >= tileset.tileCount) {
                inTile.fail(field("id") + " must be below the tileset's tilecount " +
                            std::to_string(tileset.tileCount));
            }
            tile.type = readTypeOrClass(entry, inTile);
            tile.image = readString(entry, "image", inTile, "");
            if (!tile.image.empty()) {
                tile.imagePath = resolve(fromDir, tile.image, inTile, field("image"));
                tile.imageWidth = readInt(entry, "imagewidth", inTile, 1, kMaxInt);
                tile.imageHeight = readInt(entry, "imageheight", inTile, 1, kMaxInt);
            }
            tile.properties = readProperties(entry, inTile);
            tileset.tiles.push_back(std::move(tile));
        }
        // Sorting puts equal ids side by side, which is what adjacent_find needs to see a tile
        // listed twice. The tiles stay in this order, by id and not as the file had them.
        std::sort(tileset.tiles.begin(), tileset.tiles.end(),
                  [](const TiledTile& a, const TiledTile& b) { return a.id < b.id; });
        auto twin =
            std::adjacent_find(tileset.tiles.begin(), tileset.tiles.end(),
                               [](const TiledTile& a, const TiledTile& b) { return a.id == b.id; });
        if (twin != tileset.tiles.end()) {
            where.fail("tile " + std::to_string(twin->id) + " appears twice");
        }
    }

    // A tileset holds the gids from firstGid to firstGid + gidSpan() - 1. That range must stay
    // clear of the flag bits and begin after the range of the tileset before it, so that a gid
    // belongs to one tileset at most.
    void checkGidRange(const TiledTileset& tileset) {
        Where where{fileName, tileset.describe()};
        // Widened first so that the sum cannot overflow an int.
        std::int64_t last = std::int64_t{tileset.firstGid} + tileset.gidSpan() - 1;
        if (last > kMaxGid) {
            where.fail("its tiles run past gid " + std::to_string(kMaxGid));
        }
        if (map.tilesets.empty()) {
            return;
        }
        // Looking at the last one is enough, because each earlier tileset was held to the same
        // rule when it was added. One with firstgid 1 and a span of 4 holds gids 1 to 4, so the
        // next must start at 5 or later.
        const TiledTileset& before = map.tilesets.back();
        std::int64_t beforeEnd = std::int64_t{before.firstGid} + before.gidSpan();
        if (tileset.firstGid < beforeEnd) {
            where.fail(field("firstgid") + " " + std::to_string(tileset.firstGid) + " overlaps " +
                       before.describe() + ", which holds gids " + std::to_string(before.firstGid) +
                       " to " + std::to_string(beforeEnd - 1));
        }
    }

    // ---- paths

    fs::path resolve(const fs::path& fromDir, std::string_view written, const Where& where,
                     const std::string& label) {
        // The check on the text comes first because the link check joins its result to the map's
        // folder, and an absolute path would replace the folder in that join.
        MapRelativePath resolved = resolveMapRelativePath(fromDir, written);
        switch (resolved.problem) {
            case MapRelativePath::Problem::None:
                // The path stays inside on paper; a symbolic link on the way
                // may still lead out.
                if (!staysInsideFolder(map.directory, resolved.path)) {
                    where.fail(label + " " + quote(written) +
                               " leads out of the map's folder through a symbolic link");
                }
                return resolved.path;
            // Each of these cases ends in fail, which throws, so none runs on into the next.
            case MapRelativePath::Problem::Empty:
                where.fail(label + " is empty");
            case MapRelativePath::Problem::Absolute:
                where.fail(label + " " + quote(written) +
                           " is an absolute path; use a path relative to the map");
            case MapRelativePath::Problem::Escapes:
                where.fail(label + " " + quote(written) + " leads out of the map's folder");
        }
        where.fail(label + " cannot be resolved");
    }

    // ---- layers

    void readLayers(const Json& list, const GroupState& group, int depth) {
        // Entries are taken in file order, and a group's children are read at the point where the
        // group stands. That is how the flat list keeps the drawing order.
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Counted across the groups: nesting does not make room for more.
            if (++layersSeen > kMaxLayers) {
                Where{fileName, "map"}.fail("the map has more than " + std::to_string(kMaxLayers) +
                                            " layers, at most that many are supported");
            }
            readLayer(list[i], group, depth, i);
        }
    }

    // Reads one entry. A tile, object or image layer is added to map.layers; a group is not, and
    // only hands its state down to its children. The group's own fields are still read, so a
    // mistake in them is reported.
    void readLayer(const Json& entry, const GroupState& group, int depth, std::size_t index) {
        // Names the entry by its place, counted from 1 within its own list, until its id and name
        // are read.
        std::string position = "layer #" + std::to_string(index + 1);
        if (!group.path.empty()) {
            position += " in group " + quote(group.path);
        }
        Where where{fileName, position};
        requireObject(entry, where, "the entry");
        TiledLayer layer;
        layer.id = readInt(entry, "id", where, 0, kMaxInt, 0);
        layer.name = readString(entry, "name", where, "");
        where.owner = layer.describe();
        std::string type = readString(entry, "type", where);
        GroupState inner = readCommon(entry, where, group, layer);
        if (type == "group") {
            // Top-level entries have depth 0, so a group at depth 15 is the sixteenth level and
            // still fine, while one at depth 16 is refused.
            if (depth + 1 > kMaxGroupDepth) {
                where.fail("groups are nested more than " + std::to_string(kMaxGroupDepth) +
                           " deep");
            }
            // Only a group adds its name, so this is done here and not in readCommon, which passes
            // the parent's path on: "b" inside "a" gives "a/b".
            inner.path = group.path.empty() ? layer.name : group.path + "/" + layer.name;
            readLayers(readArray(entry, "layers", where), inner, depth + 1);
            return;
        }
        if (type == "tilelayer") {
            layer.kind = TiledLayerKind::Tiles;
            readTileData(entry, where, layer);
        } else if (type == "objectgroup") {
            layer.kind = TiledLayerKind::Objects;
            readObjects(entry, where, layer);
        } else if (type == "imagelayer") {
            layer.kind = TiledLayerKind::Image;
            layer.image = readString(entry, "image", where, "");
            if (!layer.image.empty()) {
                layer.imagePath = resolve(fs::path(), layer.image, where, field("image"));
            }
            layer.repeatX = readBool(entry, "repeatx", where, false);
            layer.repeatY = readBool(entry, "repeaty", where, false);
        } else {
            where.fail(field("type") + " is " + quote(type) +
                       ", expected tilelayer, objectgroup, imagelayer or group");
        }
        map.layers.push_back(std::move(layer));
    }

    // Reads what every layer has and folds in the enclosing groups; gives
    // what this layer hands down if it is a group itself.
    GroupState readCommon(const Json& entry, const Where& where, const GroupState& group,
                          TiledLayer& layer) {
        layer.className = readString(entry, "class", where, "");
        layer.group = group.path;
        layer.visible = group.visible && readBool(entry, "visible", where, true);
        // Opacity and parallax multiply, offsets add: 0.5 inside a group at 0.5 ends at 0.25, and
        // an offset of 8 inside one of 16 ends at 24. The group's values already include those of
        // its own parents, so one step is enough at any depth.
        layer.opacity = group.opacity * readNumber(entry, "opacity", where, 1.0, 0.0, 1.0);
        layer.offsetX = group.offsetX + readNumber(entry, "offsetx", where, 0.0);
        layer.offsetY = group.offsetY + readNumber(entry, "offsety", where, 0.0);
        layer.parallaxX = group.parallaxX * readNumber(entry, "parallaxx", where, 1.0);
        layer.parallaxY = group.parallaxY * readNumber(entry, "parallaxy", where, 1.0);
        layer.properties = readProperties(entry, where);
        // Filled by position, in the order of GroupState's members. The path is still the
        // parent's; readLayer replaces it when this layer is a group.
        return {group.path,    layer.visible,   layer.opacity,  layer.offsetX,
                layer.offsetY, layer.parallaxX, layer.parallaxY};
    }

    // ---- tile data

    void readTileData(const Json& entry, const Where& where, TiledLayer& layer) {
        if (member(entry, "chunks") != nullptr) {
            where.fail(field("chunks") + " belongs to infinite maps, and this map is fixed-size");
        }
        layer.width = readInt(entry, "width", where, 1, kMaxMapSide);
        layer.height = readInt(entry, "height", where, 1, kMaxMapSide);
        // Holding the layer to the map's size also puts it under kMaxMapTiles, which bounds the
        // products and allocations that follow.
        if (layer.width != map.width) {
            where.fail(field("width") + " is " + std::to_string(layer.width) + ", but the map is " +
                       std::to_string(map.width) + " tiles wide");
        }
        if (layer.height != map.height) {
            where.fail(field("height") + " is " + std::to_string(layer.height) +
                       ", but the map is " + std::to_string(map.height) + " tiles high");
        }
        // A layer that names no encoding holds a plain array, called csv here. An absent
        // compression reads as the empty string, meaning none.
        std::string encoding = readString(entry, "encoding", where, "csv");
        std::string compression = readString(entry, "compression", where, "");
        const Json& data = required(entry, "data", where);
        std::vector<std::uint32_t> written;
        if (encoding == "csv") {
            if (!compression.empty()) {
                where.fail(field("compression") + " is " + quote(compression) +
                           ", but csv data is never compressed");
            }
            written = readCsv(data, where, layer);
        } else if (encoding == "base64") {
            written = readBase64(data, compression, where, layer);
        } else {
            where.fail(field("encoding") + " is " + quote(encoding) + ", expected csv or base64");
        }
        // Both encodings deliver the ids as written, flags still in them, so the splitting and the
        // tileset lookup are done once for both.
        splitAndCheckGids(written, where, layer);
    }

    std::string sizeText(const TiledLayer& layer) const {
        // For a layer of 20 x 15 this gives "300 (20 x 15)".
        return std::to_string(std::size_t(layer.width) * layer.height) + " (" +
               std::to_string(layer.width) + " x " + std::to_string(layer.height) + ")";
    }

    std::vector<std::uint32_t> readCsv(const Json& data, const Where& where,
                                       const TiledLayer& layer) {
        if (!data.is_array()) {
            where.fail(field("data") + " must be an array for csv data, got " + kindOf(data));
        }
        std::size_t expected = std::size_t(layer.width) * layer.height;
        // Compared before the vector is allocated, and it lets the loop below index `data` without
        // a further bounds check.
        if (data.size() != expected) {
            where.fail(field("data") + " holds " + std::to_string(data.size()) +
                       " tiles, expected " + sizeText(layer));
        }
        std::vector<std::uint32_t> written(expected);
        for (std::size_t i = 0; i < expected; ++i) {
            const Json& value = data[i];
            // The ordinary case skips the label, which would otherwise be built as a new string
            // for every tile, up to 4194304 times. Anything else goes to integerIn, which still
            // accepts 5.0 and otherwise reports the position.
            if (value.is_number_unsigned() && value.get<std::uint64_t>() <= kMaxWritten) {
                written[i] = static_cast<std::uint32_t>(value.get<std::uint64_t>());
                continue;
            }
            // Tiles run row by row, so in a layer 20 wide index 45 is column 5, row 2.
            std::string label = field("data") + " at column " + std::to_string(i % layer.width) +
                                ", row " + std::to_string(i / layer.width);
            written[i] = static_cast<std::uint32_t>(integerIn(value, 0, kMaxWritten, where, label));
        }
        return written;
    }

    std::vector<std::uint32_t> readBase64(const Json& data, const std::string& compression,
                                          const Where& where, const TiledLayer& layer) {
        if (!data.is_string()) {
            where.fail(field("data") + " must be a string for base64 data, got " + kindOf(data));
        }
        // Tested ahead of the general check so that the message can say what to do about it.
        if (compression == "zstd") {
            where.fail(field("compression") +
                       " is \"zstd\", which the game cannot read; save the map with zlib or gzip "
                       "compression, or none");
        }
        if (!compression.empty() && compression != "zlib" && compression != "gzip") {
            where.fail(field("compression") + " is " + quote(compression) +
                       ", expected zlib, gzip or none");
        }
        std::optional<std::string> bytes = decodeBase64(data.get_ref<const std::string&>());
        if (!bytes) {
            where.fail(field("data") + " is not valid base64");
        }
        std::size_t expected = std::size_t(layer.width) * layer.height;
        if (!compression.empty()) {
            // Four bytes a tile, so a 20 x 15 layer may inflate to 1200 bytes and no more.
            bytes = inflated(*bytes, compression, expected * 4, where, layer);
        }
        // Must come before the division below, which drops a remainder: 1203 bytes would otherwise
        // pass for 300 tiles.
        if (bytes->size() % 4 != 0) {
            where.fail(field("data") + " holds " + std::to_string(bytes->size()) +
                       " bytes, which is no whole number of 4-byte tiles");
        }
        if (bytes->size() / 4 != expected) {
            where.fail(field("data") + " holds " + std::to_string(bytes->size() / 4) +
                       " tiles, expected " + sizeText(layer));
        }
        std::vector<std::uint32_t> written(expected);
        // Read as unsigned bytes, because a signed char above 127 would spread its sign over the
        // higher bits. The bytes 01 00 00 80 give 0x80000001, which is tile 1 with the horizontal
        // flip.
        const auto* raw = reinterpret_cast<const unsigned char*>(bytes->data());
        for (std::size_t i = 0; i < expected; ++i) {
            // Little-endian, whatever the machine.
            written[i] = std::uint32_t{raw[4 * i]} | std::uint32_t{raw[4 * i + 1]} << 8 |
                         std::uint32_t{raw[4 * i + 2]} << 16 | std::uint32_t{raw[4 * i + 3]} << 24;
        }
        return written;
    }

    std::string inflated(const std::string& bytes, const std::string& compression,
                         std::size_t limit, const Where& where, const TiledLayer& layer) {
        // `compression` only words the errors and is not handed to the decoder. Output that is too
        // short comes back as Ok and is caught by the size checks in readBase64.
        InflateResult result = inflateTileData(bytes, limit);
        switch (result.status) {
            case InflateResult::Status::Ok:
                break;
            case InflateResult::Status::Corrupt:
                where.fail(field("data") + " is not valid " + compression + " data");
            case InflateResult::Status::TooLong:
                where.fail(field("data") + " holds more than " + sizeText(layer) + " tiles");
            case InflateResult::Status::TrailingData:
                where.fail(field("data") + " has bytes after the end of its " + compression +
                           " stream");
        }
        return std::move(result.bytes);
    }

    // Splits each written id into gid and flips, two lists with the same index, and makes sure
    // that every gid other than 0 belongs to a tileset.
    void splitAndCheckGids(const std::vector<std::uint32_t>& written, const Where& where,
                           TiledLayer& layer) {
        layer.gids.resize(written.size());
        layer.flips.resize(written.size());
        // The tileset found last is tried before the full lookup, which saves a search as long as
        // neighbouring tiles share one. It points into map.tilesets, which no longer changes once
        // layers are being read.
        const TiledTileset* last = nullptr;
        for (std::size_t i = 0; i < written.size(); ++i) {
            TiledGid split = splitTiledGid(written[i]);
            layer.gids[i] = split.gid;
            layer.flips[i] = split.flips;
            // A gid of 0 is an empty cell and needs no tileset. It leaves `last` alone, so gaps
            // between tiles do not cost a new lookup.
            if (split.gid == 0 || (last != nullptr && last->contains(split.gid))) {
                continue;
            }
            last = map.tilesetFor(split.gid);
            if (last == nullptr) {
                where.fail("the tile at column " + std::to_string(i % layer.width) + ", row " +
                           std::to_string(i / layer.width) + " has gid " +
                           std::to_string(split.gid) + ", which is in no tileset");
            }
        }
    }

    // ---- objects

    void readObjects(const Json& entry, const Where& where, TiledLayer& layer) {
        const Json& list = readArray(entry, "objects", where);
        requireAtMost(list, kMaxObjectsPerLayer, where, field("objects"));
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The layer is named only while the object is known by position; readObject then puts
            // the object's own id and name in its place.
            Where inObject{fileName, where.owner + " object #" + std::to_string(i + 1)};
            layer.objects.push_back(readObject(list[i], inObject));
        }
    }

    // Takes `where` by reference to rename its owner, so every error after the id and name are
    // read points at the object itself.
    TiledObject readObject(const Json& entry, Where& where) {
        requireObject(entry, where, "the entry");
        TiledObject object;
        // Starts at 1 because 0 is how an object property says that it points at nothing.
        object.id = readInt(entry, "id", where, 1, kMaxInt);
        object.name = readString(entry, "name", where, "");
        where.owner = object.describe();
        // The set covers the whole map, not one layer, because properties refer to objects by id
        // alone. insert reports false when the id is already there.
        if (!objectIds.insert(object.id).second) {
            where.fail("id " + std::to_string(object.id) + " is used by another object too");
        }
        // Asked before the position and size, so that the message is about the template and not
        // about a field left to it.
        if (member(entry, "template") != nullptr) {
            where.fail(field("template") +
                       " is set, and object templates are not supported; detach the template in "
                       "Tiled");
        }
        object.type = readTypeOrClass(entry, where);
        object.x = readNumber(entry, "x", where);
        object.y = readNumber(entry, "y", where);
        object.width = readNumber(entry, "width", where, 0.0, 0.0);
        object.height = readNumber(entry, "height", where, 0.0, 0.0);
        object.rotation = readNumber(entry, "rotation", where, 0.0);
        object.visible = readBool(entry, "visible", where, true);
        // Needs the width and height read above, since a tile object is refused without them.
        readShape(entry, where, object);
        object.properties = readProperties(entry, where);
        return object;
    }

    void readShape(const Json& entry, const Where& where, TiledObject& object) {
        // Collects the keys that are set before reading any shape, so that a clash can be reported
        // by naming two of them. With none set, the object keeps the shape it was built with.
        std::vector<std::string> set;
        if (member(entry, "gid") != nullptr) {
            set.push_back("gid");
            object.shape = TiledObjectShape::Tile;
        }
        // This and "point" are flags, so false counts as not set. The other keys count by being
        // there at all.
        if (readBool(entry, "ellipse", where, false)) {
            set.push_back("ellipse");
            object.shape = TiledObjectShape::Ellipse;
        }
        if (readBool(entry, "point", where, false)) {
            set.push_back("point");
            object.shape = TiledObjectShape::Point;
        }
        for (const char* key : {"polygon", "polyline", "text"}) {
            if (member(entry, key) != nullptr) {
                set.push_back(key);
            }
        }
        if (set.size() > 1) {
            where.fail("fields \"" + set[0] + "\" and \"" + set[1] + "\" cannot both be set");
        }
        if (set.empty()) {
            return;
        }
        if (set[0] == "gid") {
            readTileObject(entry, where, object);
        } else if (set[0] == "polygon" || set[0] == "polyline") {
            object.shape =
                set[0] == "polygon" ? TiledObjectShape::Polygon : TiledObjectShape::Polyline;
            object.points = readPoints(entry, set[0], where);
        } else if (set[0] == "text") {
            object.shape = TiledObjectShape::Text;
            // The key is known to be present, since `set` holds it, so the pointer can be followed
            // without a test.
            const Json& text = requireObject(*member(entry, "text"), where, field("text"));
            object.text = readString(text, "text", where, "");
        }
    }

    void readTileObject(const Json& entry, const Where& where, TiledObject& object) {
        // readShape calls this only after it has seen "gid", so the lookup cannot give null. The
        // range allows all 32 bits, because the flags are still in the number.
        auto written = static_cast<std::uint32_t>(
            integerIn(*member(entry, "gid"), 0, kMaxWritten, where, field("gid")));
        TiledGid split = splitTiledGid(written);
        object.gid = split.gid;
        object.flips = split.flips;
        // Tested after the split, since a written 0x80000000 is not 0 and yet holds a flag and no
        // tile.
        if (object.gid == 0) {
            where.fail(field("gid") + " names no tile");
        }
        if (map.tilesetFor(object.gid) == nullptr) {
            where.fail(field("gid") + " is " + std::to_string(object.gid) +
                       ", which is in no tileset");
        }
        // Negative sizes were refused when they were read, so comparing with 0 is enough. Absent
        // ones have become 0 and are caught here too.
        if (object.width == 0.0 || object.height == 0.0) {
            where.fail("a tile object needs a width and a height above 0");
        }
    }

    std::vector<TiledPoint> readPoints(const Json& entry, const std::string& key,
                                       const Where& where) {
        const Json& list = readArray(entry, key, where);
        // No more than one point is demanded, for a polygon as well, so code that uses the points
        // cannot count on three.
        if (list.empty()) {
            where.fail(field(key) + " has no points");
        }
        requireAtMost(list, kMaxPointsPerPath, where, field(key));
        std::vector<TiledPoint> points;
        points.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Gives names such as "polygon[2].x" in the error lines, so that a bad number can be
            // found in a long list.
            std::string label = key + "[" + std::to_string(i) + "]";
            const Json& point = requireObject(list[i], where, field(label));
            points.push_back({pointCoordinate(point, label + ".x", "x", where),
                              pointCoordinate(point, label + ".y", "y", where)});
        }
        return points;
    }

    // Does the work of readNumber with two names: `key` is looked up in the point, `label` is what
    // the error line shows.
    static double pointCoordinate(const Json& point, const std::string& label, std::string_view key,
                                  const Where& where) {
        const Json* value = member(point, key);
        if (value == nullptr) {
            where.fail(field(label) + " is missing");
        }
        return finiteNumber(*value, where, field(label));
    }

    // ---- object references

    void checkObjectReferences() const {
        // Runs on the finished map, so the owners are named again from the layers and objects as
        // stored.
        checkReferences(map.properties, Where{fileName, "map"});
        for (const TiledLayer& layer : map.layers) {
            checkReferences(layer.properties, Where{fileName, layer.describe()});
            for (const TiledObject& object : layer.objects) {
                checkReferences(object.properties, Where{fileName, object.describe()});
            }
        }
    }

    void checkReferences(const std::vector<TiledProperty>& properties, const Where& where) const {
        for (const TiledProperty& property : properties) {
            if (const auto* members = property.get<TiledClassValue>()) {
                // Class members are properties too and may hold further classes. The depth limit
                // applied while reading also bounds this recursion.
                checkReferences(members->members, where);
            }
            if (property.type != TiledPropertyType::Object) {
                continue;
            }
            // Safe to follow without a test: setPropertyValue stores an int whenever it sets the
            // type to Object.
            int id = *property.get<int>();
            if (id != 0 && objectIds.count(id) == 0) {
                where.fail("property " + quote(property.name) + " points at object " +
                           std::to_string(id) + ", which is not in the map");
            }
        }
    }

    std::string_view fileName;
    // Half built while parsing runs. resolve reads its directory, and the gid checks read the
    // tilesets collected so far.
    TiledMap map;
    // Filled by readObject over all layers, which uses it to refuse an id taken twice;
    // checkReferences then asks it whether an id exists.
    std::set<int> objectIds;
    // Counts every entry, groups included, so it can be larger than the number of layers in the
    // map.
    std::size_t layersSeen = 0;
};

}  // namespace

// The map's text is already in memory, but `baseDir` is still used on disk: external tilesets are
// read from it and image paths are checked inside it.
TiledMap parseTiledMap(std::string_view json, const std::filesystem::path& baseDir,
                       std::string_view fileName) {
    try {
        return MapParser(baseDir, fileName).parse(json);
    } catch (const Json::exception& e) {
        // Every read above checks its type first; this only keeps a slip
        // from escaping as anything but a refusal.
        throw TiledError::at(fileName, "", "cannot be read: " + withoutJsonPrefix(e.what()));
    }
}

namespace {
std::string readMapFile(const std::filesystem::path& file) {
    FileText text = readWholeFile(file);
    // An empty file has a text and gets past this test; it is left to the parsing to refuse.
    if (!text.text) {
        throw TiledError::at(file.filename().string(), "",
                             "cannot read the file " + quotePath(file) + " (" + text.problem + ")");
    }
    return std::move(*text.text);
}
}  // namespace

TiledMap loadTiledMap(const std::filesystem::path& file) {
    // The file name is a temporary that lives until the call returns. That is long enough for the
    // views taken of it, because the map keeps a copy of its own.
    return parseTiledMap(readMapFile(file), file.parent_path(), file.filename().string());
}

TiledMap loadTiledMapHeader(const std::filesystem::path& file) {
    // Held in a variable because the parser only keeps a view of it, and the handler below needs
    // it as well.
    const std::string fileName = file.filename().string();
    // The file is read whole even though only its header is parsed. This stands outside the try
    // because a failed read already throws a TiledError.
    const std::string text = readMapFile(file);
    try {
        return MapParser(file.parent_path(), fileName).parseHeader(text);
    } catch (const Json::exception& e) {
        throw TiledError::at(fileName, "", "cannot be read: " + withoutJsonPrefix(e.what()));
    }
}

}  // namespace engine
