/*
 * Starts a benchmark from reset game state, with storage pointed at a fresh temporary folder and
 * audio at the null device; the destructor resets the state again and deletes that folder.
 */
#include "bench_saves.hpp"

#include <stdlib.h>

#include <cstdio>
#include <string>
#include <system_error>

#include "platform/audio/audio_device.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"
#include "scenes/asset_paths.hpp"
#include "scenes/reset_all.hpp"

namespace bench {

BenchSaves::BenchSaves() {
    velmora::resetAll();
    engine::Log::setLevel(engine::LogLevel::Warning);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so the path is read from pattern
    // afterwards.
    if (::mkdtemp(pattern.data()) != nullptr) {
        dataDir_ = pattern;
        engine::Storage::setDataDirectory(dataDir_.string());
    }
    engine::AudioDevice::useNull();
}

BenchSaves::~BenchSaves() {
    velmora::resetAll();
    if (!dataDir_.empty()) {
        // With an error code, a file that can't be removed does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

std::filesystem::path proofRunPath(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.replay", level);
    return velmora::assetsDir() / "replays" / name;
}

}  // namespace bench
