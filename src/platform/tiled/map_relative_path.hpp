// Paths inside a map file (external tilesets, images) are relative to the
// file that names them. The loader only follows those that stay inside the
// map's folder: a level must not reach for files elsewhere on the machine.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

struct MapRelativePath {
    enum class Problem { None, Empty, Absolute, Escapes };
    Problem problem = Problem::None;
    // Relative to the map's folder, lexically normal ("a/./b/../c" is "a/c").
    std::filesystem::path path;
};

// `written` as it appears in a file that lies in `fromDir`, itself a normal
// path relative to the map's folder ("" for the folder itself).
MapRelativePath resolveMapRelativePath(const std::filesystem::path& fromDir,
                                       std::string_view written);

// Whether `relative` (as resolveMapRelativePath gives it) still lies inside
// `folder` once every symbolic link on the way is followed: a link in the
// map's folder may point anywhere on the machine.
bool staysInsideFolder(const std::filesystem::path& folder, const std::filesystem::path& relative);

}  // namespace engine
