// Where the game's files are found at run time: the folder named by
// VELMORA_ASSETS_DIR, else "assets" beside the executable (an installed or
// unpacked game), else the source tree's "assets" (a developer's build).
#pragma once

#include <filesystem>
#include <string>

namespace velmora {

inline constexpr const char* kAssetsDirVariable = "VELMORA_ASSETS_DIR";

// The search with its inputs given: `fromEnvironment` is the variable's value
// (null or empty when unset), `executable` the running program's path (empty
// when unknown). Only the folder beside the executable is checked for being
// there: the variable is the player's explicit choice, and the source tree is
// the last resort.
std::filesystem::path findAssetsDir(const char* fromEnvironment,
                                    const std::filesystem::path& executable,
                                    const std::filesystem::path& sourceDir);

// The search for this process. Not cached, so a changed variable takes effect.
std::filesystem::path assetsDir();

// The privacy-policy page the menus open: the address in the game's settings,
// or, when it names none, the page in the assets folder.
std::string privacyPolicyPage();

// "levels/level07.tmj" under the assets folder: two digits for the number.
std::filesystem::path levelMapPath(int number);

}  // namespace velmora
