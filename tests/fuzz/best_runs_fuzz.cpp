// best_runs.json from whatever bytes: reading never fails and gives shares
// within 0..1; what was read saves and reads back the same; a file that
// could not be used whole (one that breaks the JSON limits among them: a NUL
// byte, nesting past 64 levels) keeps its bytes beside it once it is saved
// over.
#include <cstdint>
#include <optional>
#include <string>

#include "core/best_runs.hpp"
#include "core/level_manager.hpp"
#include "fuzz_sandbox.hpp"
#include "platform/storage/json_limits.hpp"
#include "platform/storage/storage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::BestRuns;
    using velmora::fuzz::FuzzSandbox;
    FuzzSandbox::fresh();
    const std::string text(velmora::fuzz::bytesOf(data, size));
    FuzzSandbox::writeFile(BestRuns::kFileName, text);

    BestRuns loaded = BestRuns::load();
    for (int level = 1; level <= velmora::LevelManager::TotalLevelCount; ++level) {
        const float best = loaded.best(level);
        FuzzSandbox::require(best >= 0.0f && best <= 1.0f, "a best outside 0..1");
    }
    FuzzSandbox::require(loaded.save(), "the best runs could not be saved");
    const std::string aside = engine::Storage::damagedPathFor(BestRuns::path());
    const bool keptAside = engine::Storage::exists(aside);
    if (keptAside) {
        FuzzSandbox::require(engine::Storage::readAllText(aside) == text,
                             "best_runs.json.damaged is not the file as it was");
    }
    if (!text.empty() && !engine::JsonLimits::problemWith(text).empty()) {
        FuzzSandbox::require(keptAside, "a file past the JSON limits was taken as whole");
        FuzzSandbox::require(!BestRuns::fromText(text), "a file past the JSON limits was read");
    }
    FuzzSandbox::require(BestRuns::load() == loaded, "the best runs read back differently");

    if (std::optional<BestRuns> parsed = BestRuns::fromText(text)) {
        FuzzSandbox::require(BestRuns::fromText(parsed->toText()) == parsed,
                             "the best runs' text does not read back the same");
    }
    return 0;
}
