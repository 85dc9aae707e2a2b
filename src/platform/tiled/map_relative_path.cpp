/*
 * Turns a path written in a map file into one relative to the map's folder. The first step works
 * on the text alone: it refuses empty and absolute paths, then stacks the parts of the starting
 * folder and of the written path, popping one for each "..". The second asks the file system
 * whether that result, with its links followed, still lies in the folder.
 */
#include "platform/tiled/map_relative_path.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

bool looksAbsolute(std::string_view written) {
    // Needs a text that is not empty, which the caller has checked: front() of an empty view is
    // undefined.
    if (written.front() == '/' || written.front() == '\\') {
        return true;
    }
    // A Windows drive ("C:/levels") is no relative path either, even on Linux.
    return written.size() >= 2 && std::isalpha(static_cast<unsigned char>(written[0])) &&
           written[1] == ':';
}

}  // namespace

MapRelativePath resolveMapRelativePath(const std::filesystem::path& fromDir,
                                       std::string_view written) {
    if (written.empty()) {
        return {MapRelativePath::Problem::Empty, {}};
    }
    if (looksAbsolute(written)) {
        return {MapRelativePath::Problem::Absolute, {}};
    }
    std::vector<std::filesystem::path> parts;
    auto push = [&parts](const std::filesystem::path& part) {
        if (part.empty() || part == ".") {
            return true;
        }
        if (part == "..") {
            // Nothing left to pop means the path climbs above the map's folder: from "sets",
            // "../a.png" gives "a.png", while "../../a.png" stops here.
            if (parts.empty()) {
                return false;
            }
            parts.pop_back();
            return true;
        }
        parts.push_back(part);
        return true;
    };
    for (const auto& part : fromDir) {
        if (!push(part)) {
            return {MapRelativePath::Problem::Escapes, {}};
        }
    }
    for (const auto& part : std::filesystem::path(std::string(written))) {
        if (!push(part)) {
            return {MapRelativePath::Problem::Escapes, {}};
        }
    }
    std::filesystem::path path;
    for (const auto& part : parts) {
        path /= part;
    }
    return {MapRelativePath::Problem::None, path};
}

bool staysInsideFolder(const std::filesystem::path& folder, const std::filesystem::path& relative) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec) {
        return false;
    }
    // Parts that do not exist are accepted, so a missing file is judged by where it would lie.
    const fs::path target = fs::weakly_canonical(base / relative, ec);
    if (ec) {
        return false;
    }
    // Compared part by part: "/maps-other" does not lie inside "/maps".
    const auto [inBase, inTarget] =
        std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    // Every part of the folder must be matched, except an empty last one, which a trailing
    // separator leaves.
    return inBase == base.end() || (std::next(inBase) == base.end() && inBase->empty());
}

}  // namespace engine
