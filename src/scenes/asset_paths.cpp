/*
 * Resolves run-time file locations: the level map path and the fallback privacy page are built on
 * assetsDir, which runs the search again on each call with this process's environment and
 * executable path.
 */
#include "scenes/asset_paths.hpp"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "core/game_settings.hpp"

namespace velmora {

namespace {

namespace fs = std::filesystem;

// Linux names the running program in /proc; elsewhere, or when /proc is not
// mounted, the folder beside the executable is simply not searched.
fs::path executablePath() {
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : path;
}

}  // namespace

fs::path findAssetsDir(const char* fromEnvironment, const fs::path& executable,
                       const fs::path& sourceDir) {
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    if (!executable.empty()) {
        fs::path beside = executable.parent_path() / "assets";
        // With an error code passed, a folder that cannot be examined counts as absent instead of
        // throwing.
        std::error_code error;
        if (fs::is_directory(beside, error)) {
            return beside;
        }
    }
    return sourceDir / "assets";
}

fs::path assetsDir() {
    return findAssetsDir(std::getenv(kAssetsDirVariable), executablePath(), VELMORA_SOURCE_DIR);
}

std::string privacyPolicyPage() {
    const std::string address = GameSettings::kPrivacyPolicyUrl;
    if (!address.empty()) {
        return address;
    }
    return (assetsDir() / GameSettings::kPrivacyPolicyPage).string();
}

fs::path levelMapPath(int number) {
    char name[32];
    // %02d pads to two digits but does not cut: 7 gives level07.tmj and 123 gives level123.tmj.
    std::snprintf(name, sizeof name, "level%02d.tmj", number);
    return assetsDir() / "levels" / name;
}

}  // namespace velmora
